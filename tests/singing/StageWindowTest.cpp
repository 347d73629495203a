// A stage display over a window of the window system: its frames reach the
// screen.
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/MessageLoop.h"
#include "platform/display/Display.h"
#include "platform/ui/Window.h"
#include "singing/DisplayNone.h"
#include "singing/StageWindow.h"

namespace {

class StageOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    MainLoop().Reset();
    TDisplay::ResetHeadless("1024x768");
    ResetWindowSystem();
  }
  void TearDown() override {
    ResetWindowSystem();
    MainLoop().Reset();
  }
  static void Pump() {
    for (int i = 0; i < 8; ++i) MainLoop().ProcessMessages();
  }
  static COLORREF ScreenPixel(int x, int y) {
    TDisplay& d = Display();
    const TRect b = d.DesktopBounds();
    const uint8_t* p = d.DesktopPixels() + std::ptrdiff_t(y - b.Top) * d.DesktopStride() +
                       (x - b.Left) * 4;
    return RGB(p[2], p[1], p[0]);
  }
};

TEST_F(StageOnScreen, FramesShowInTheWindowsClientArea) {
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
  EXPECT_EQ(ScreenPixel(100 + 50, 50 + 10), RGB(0, 0, 0));
  const COLORREF note = ScreenPixel(100 + 50, 50 + 90);
  EXPECT_EQ(GetRValue(note), 0);
  EXPECT_NEAR(GetGValue(note), 128, 2);

  DestroyWindow(panel);
  EXPECT_EQ(window.ClientRect(), TRect{});
  Sleep(40);
  display.Render();  // into a window that is gone: nothing happens
}

}  // namespace
