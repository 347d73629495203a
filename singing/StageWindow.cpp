/*
 * Implements both stage windows: one forwards to a real window's client area and context, the
 * other serves a bitmap's size and canvas.
 */
#include "singing/StageWindow.h"

#include "platform/gfx/Canvas.h"
#include "platform/ui/Window.h"

TRect THwndStageWindow::ClientRect() {
  TRect client;
  // A failed query, as for a destroyed window, yields an empty rectangle.
  if (!GetClientRect(window_, &client)) return TRect{};
  return client;
}

HDC THwndStageWindow::GetDC() { return ::GetDC(window_); }

void THwndStageWindow::ReleaseDC(HDC dc) { ::ReleaseDC(window_, dc); }

TBitmapStageWindow::TBitmapStageWindow(int width, int height) {
  picture_.SetPixelFormat(pf32bit);
  picture_.SetSize(width, height);
}

TRect TBitmapStageWindow::ClientRect() { return Rect(0, 0, picture_.Width(), picture_.Height()); }

HDC TBitmapStageWindow::GetDC() {
  // Counted once per context handed out, so Presents reports frames copied in.
  ++presents_;
  return picture_.Canvas()->Handle();
}

void TBitmapStageWindow::ReleaseDC(HDC) {}

void TBitmapStageWindow::SetClientSize(int width, int height) { picture_.SetSize(width, height); }
