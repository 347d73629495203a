// What the window tests share: a fresh headless desktop and window system
// for each test, a loop pump, and the desktop's pixels.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/automation/InputInjection.h"
#include "platform/core/MessageLoop.h"
#include "platform/display/Display.h"
#include "platform/gfx/GdiObjects.h"
#include "platform/ui/Window.h"
#include "tests/platform/gfx/PixelTest.h"

class WindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    MainLoop().Reset();
    TDisplay::ResetHeadless(MonitorSpec());
    ResetWindowSystem();
    Pump();
  }
  void TearDown() override {
    ResetWindowSystem();
    Pump();
    MainLoop().Reset();
  }
  virtual std::string MonitorSpec() const { return "1024x768"; }

  // Lets every posted paint and composition run.
  static void Pump() {
    for (int i = 0; i < 8; ++i) MainLoop().ProcessMessages();
  }

  // The desktop pixel at a point, as a colour (0x00BBGGRR).
  static COLORREF ScreenPixel(int x, int y) {
    TDisplay& d = Display();
    const TRect b = d.DesktopBounds();
    const uint8_t* p = d.DesktopPixels() + std::ptrdiff_t(y - b.Top) * d.DesktopStride() + (x - b.Left) * 4;
    return RGB(p[2], p[1], p[0]);
  }

  static COLORREF Desktop() { return GetSysColor(COLOR_BACKGROUND); }
};

// A window procedure that fills its client area with the colour kept in
// GWL_USERDATA and otherwise does what windows do by default.
inline LRESULT FillingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    TRect client;
    GetClientRect(hwnd, &client);
    HBRUSH brush = CreateSolidBrush(COLORREF(GetWindowLongA(hwnd, GWL_USERDATA)));
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

inline HWND FilledWindow(HWND parent, TRect r, COLORREF color, const char* name = "Filled") {
  const DWORD style = (parent != 0 ? WS_CHILD : WS_POPUP) | WS_VISIBLE;
  HWND h = CreateWindowExA(0, name, name, style, r.Left, r.Top, r.Width(), r.Height(), parent,
                           FillingProc);
  SetWindowLongA(h, GWL_USERDATA, LONG_PTR(color));
  InvalidateRect(h, nullptr, true);
  return h;
}
