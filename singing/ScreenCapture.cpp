#include "singing/ScreenCapture.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/ui/Window.h"

void CaptureScreen(TBitmap* bitmap, int left, int top, int width, int height) {
  if (!bitmap) return;
  bitmap->SetSize(width, height);
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  // The bitmap's own context holds it already: a second context could not
  // take it.
  if (screen && !bitmap->Empty())
    BitBlt(bitmap->Canvas()->Handle(), 0, 0, width, height, screen, left, top, SRCCOPY);
  if (screen) DeleteDC(screen);
}
