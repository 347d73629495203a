// Bitmap helpers that no control of the program calls: the running blur of
// one bitmap into another, the rows of a bitmap in and out at its own depth,
// and a growable set of bits.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/Bitmap.h"

// For each pixel of source, rows from the top, columns from the left: the
// pixel mixed (MiddleColor) in turn with every neighbour within the radius
// that lies inside, written to dest (which must be as large). Pending
// messages run after each pixel.
void Blur(TBitmap* source, TBitmap* dest, uint16_t radius);

// Fill info's header for the bitmap at its own depth (an image size of 0
// becomes whole 32-bit rows times the height), then read or write all its
// rows. There are no palettes here: palette is ignored. True when the
// transfer succeeded; a handle that is no bitmap raises EInvalidGraphic
// "Invalid Bitmap".
bool GetDIB(HBITMAP bitmap, void* palette, BITMAPINFO& info, void* bits);
bool SetDIB(HBITMAP bitmap, void* palette, BITMAPINFO& info, const void* bits);

// A growable set of bits of at most INT_MAX bits; a negative index, or one
// past the largest set, changes nothing and reads false.
class TBits {
 public:
  int Size() const { return int(size_); }
  void SetSize(int bits);
  void SetBit(int index, bool value);
  bool GetBit(int index) const;
  // The lowest clear bit below the size, or the size when all are set.
  int OpenBit() const;

 private:
  uint32_t size_ = 0;
  std::vector<uint32_t> words_;
};
