// Any bytes as a JPEG file: a picture or EJPEG, never a crash or a leak.
#include <cstdint>

#include "platform/gfx/Canvas.h"
#include "platform/gfx/GfxErrors.h"
#include "platform/gfx/Jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TMemoryStream in;
  in.WriteBuffer(data, int64_t(size));
  in.SetPosition(0);
  TJPEGImage jpeg;
  try {
    jpeg.LoadFromStream(in);
  } catch (const EJPEG&) {
    return 0;
  }
  TBitmap small;
  small.SetSize(5, 4);
  small.Canvas()->StretchDraw(Rect(0, 0, 5, 4), &jpeg);
  return 0;
}
