// Any bytes as the stored shape of a skinned dialog: the count and data are
// read or refused with a read error; data that makes a region is written
// back and must read again as the same region.
#include <cstdint>
#include <vector>

#include "skinctl/RegionData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TMemoryStream in;
  in.WriteBuffer(data, int64_t(size));
  in.SetPosition(0);
  std::vector<uint8_t> bytes;
  try {
    bytes = ReadRegionProperty(in);
  } catch (const EReadError&) {
    return 0;
  }
  if (bytes.size() > size) __builtin_trap();  // never more than was there
  HRGN shape = bytes.empty() ? nullptr
                             : ExtCreateRegion(nullptr, uint32_t(bytes.size()), reinterpret_cast<const RGNDATA*>(bytes.data()));
  TMemoryStream out;
  WriteRegionProperty(out, shape);
  out.SetPosition(0);
  const std::vector<uint8_t> again = ReadRegionProperty(out);
  if (shape) {
    HRGN back = ExtCreateRegion(nullptr, uint32_t(again.size()), reinterpret_cast<const RGNDATA*>(again.data()));
    if (!back || !EqualRgn(shape, back)) __builtin_trap();
    DeleteObject(back);
    DeleteObject(shape);
  } else if (!again.empty()) {
    __builtin_trap();
  }
  return 0;
}
