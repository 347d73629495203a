// Any bytes as rectangle-list region data (the form the controls store their
// shapes in): a region is made or refused; a made one gives its data back
// and can be combined and filled.
#include <cstdint>
#include <vector>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Gdi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> copy(data, data + size);  // aligned, owned bytes
  HRGN rgn = ExtCreateRegion(nullptr, uint32_t(size), reinterpret_cast<const RGNDATA*>(copy.data()));
  if (!rgn) return 0;
  std::vector<uint8_t> back(GetRegionData(rgn, 0, nullptr));
  if (GetRegionData(rgn, uint32_t(back.size()), reinterpret_cast<RGNDATA*>(back.data())) != back.size())
    __builtin_trap();
  HRGN ellipse = CreateEllipticRgn(-5, -5, 40, 30);
  CombineRgn(ellipse, ellipse, rgn, RGN_XOR);
  TBitmap bmp;
  bmp.SetSize(32, 32);
  HBRUSH brush = CreateSolidBrush(0x123456);
  FillRgn(bmp.Canvas()->Handle(), ellipse, brush);
  FrameRgn(bmp.Canvas()->Handle(), rgn, brush, 2, 1);
  DeleteObject(brush);
  DeleteObject(ellipse);
  DeleteObject(rgn);
  return 0;
}
