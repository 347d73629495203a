#include "singing/StageWindow.h"

#include "platform/gfx/Canvas.h"

TBitmapStageWindow::TBitmapStageWindow(int width, int height) {
  picture_.SetPixelFormat(pf32bit);
  picture_.SetSize(width, height);
}

TRect TBitmapStageWindow::ClientRect() { return Rect(0, 0, picture_.Width(), picture_.Height()); }

HDC TBitmapStageWindow::GetDC() {
  ++presents_;
  return picture_.Canvas()->Handle();
}

void TBitmapStageWindow::ReleaseDC(HDC) {}

void TBitmapStageWindow::SetClientSize(int width, int height) { picture_.SetSize(width, height); }
