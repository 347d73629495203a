// Any bytes as a BMP file: either a picture (which must then save and draw)
// or EInvalidGraphic, never a crash.
#include <cstdint>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/GfxErrors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TMemoryStream in;
  in.WriteBuffer(data, int64_t(size));
  in.SetPosition(0);
  TBitmap bmp;
  try {
    bmp.LoadFromStream(in);
  } catch (const EInvalidGraphic&) {
    return 0;
  }
  TMemoryStream out;
  bmp.SaveToStream(out);
  TBitmap small;
  small.SetSize(7, 5);
  small.Canvas()->StretchDraw(Rect(0, 0, 7, 5), &bmp);
  return 0;
}
