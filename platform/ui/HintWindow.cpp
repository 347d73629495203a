/*
 * Creates and paints the hint popup. ShowHintWindow measures the text with the hint font on a
 * scratch memory context and pads it by 8 by 4 pixels. It then clamps the position so the whole
 * window lies on the desktop and creates a topmost, non-activating popup, which it shows without
 * activating. HintProc paints it with the info-background fill, a black frame and the window text
 * on one vertically centred line. Each font and brush is created for one use and deleted after it.
 */
#include "platform/ui/HintWindow.h"

#include <algorithm>
#include <cstdio>

#include "platform/display/Display.h"

namespace {

HFONT HintFont() {
  LOGFONT lf;
  lf.lfHeight = -11;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "Tahoma");
  return CreateFontIndirect(&lf);
}

LRESULT HintProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NCHITTEST:
      // Answering transparent makes the router's hit test move on to the window beneath, so the
      // hint never receives pointer input.
      return HTTRANSPARENT;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      TRect r;
      GetClientRect(hwnd, &r);
      HBRUSH back = CreateSolidBrush(GetSysColor(COLOR_INFOBK));
      FillRect(dc, &r, back);
      DeleteObject(back);
      FrameRect(dc, &r, GetStockBrush(BLACK_BRUSH));
      HFONT font = HintFont();
      HFONT old = SelectObject(dc, font);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
      const std::string text = GetWindowTextString(hwnd);
      // The inset of 3 and 1 pixels, against the 8 by 4 padding added in ShowHintWindow, leaves
      // one more pixel of room on each side of the measured text.
      InflateRect(r, -3, -1);
      DrawTextA(dc, text.c_str(), int(text.size()), &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      // The previous font is selected back before the created one is deleted, so the context never
      // keeps a deleted font selected.
      SelectObject(dc, old);
      DeleteObject(font);
      EndPaint(hwnd, &ps);
      return 0;
    }
    default:
      return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

HWND ShowHintWindow(const std::string& text, TPoint at) {
  // Measured on a scratch context with the hint's font.
  HDC measure = CreateCompatibleDC(nullptr);
  HFONT font = HintFont();
  HFONT old = SelectObject(measure, font);
  TRect r{0, 0, 0, 0};
  // With DT_CALCRECT nothing is drawn; r only receives the extent of the single-line text.
  DrawTextA(measure, text.c_str(), int(text.size()), &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(measure, old);
  DeleteObject(font);
  DeleteDC(measure);
  const int w = r.Width() + 8, h = r.Height() + 4;
  const TRect desktop = Display().DesktopBounds();
  // The right edge is kept on the desktop first, then the left edge wins if the hint is wider than
  // the desktop: with a desktop from 0 to 1024, w 100 and X 990, X becomes 924.
  at.X = std::max(desktop.Left, std::min(at.X, desktop.Right - w));
  at.Y = std::max(desktop.Top, std::min(at.Y, desktop.Bottom - h));
  HWND hint = CreateWindowExA(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, "THintWindow",
                              text.c_str(), WS_POPUP, at.X, at.Y, w, h, 0, HintProc);
  ShowWindow(hint, SW_SHOWNA);
  return hint;
}
