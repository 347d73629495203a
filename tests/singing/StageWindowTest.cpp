// A stage display over a window of the window system: its frames reach the
// screen.
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/ui/Window.h"
#include "singing/DisplayNone.h"
#include "singing/StageWindow.h"
#include "tests/singing/HeadlessScreen.h"

namespace {

using StageOnScreen = stagetest::HeadlessScreen;

TEST_F(StageOnScreen, FramesShowInTheWindowsClientArea) {
  TDrivenClockScope clock;
  HWND panel = CreateWindowExA(0, "StagePanel", "", WS_POPUP | WS_VISIBLE, 100, 50, 200, 100, 0,
                               DefWindowProcA);
  ASSERT_NE(panel, HWND(0));
  Pump();
  THwndStageWindow window(panel);
  EXPECT_EQ(window.ClientRect(), Rect(0, 0, 200, 100));
  CDisplayNone display;
  ASSERT_TRUE(display.Attach(&window, window.ClientRect(), ""));
  display.SetWindow(60, 64, 0, 1000);  // rows 20 pixels high
  display.AddNote(0, 1000, 60);         // the bottom row
  display.SetStartTick(GetTickCount() + 5000);  // the song has not begun: no cursor
  ASSERT_TRUE(display.Render());
  Pump();
  EXPECT_EQ(ScreenRgb(100 + 50, 50 + 10), 0u);
  const uint32_t note = ScreenRgb(100 + 50, 50 + 90);
  EXPECT_EQ(note >> 16, 0u);
  EXPECT_NEAR(int(note >> 8 & 0xFF), 128, 2);

  DestroyWindow(panel);
  EXPECT_EQ(window.ClientRect(), TRect{});
  Sleep(40);  // the next frame is due
  EXPECT_TRUE(display.Render());  // into a window that is gone: nothing happens
}

}  // namespace
