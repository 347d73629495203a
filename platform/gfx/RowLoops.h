// The inner loops of the common blits, four pixels at a time: copies through
// a mask and transparent copies are what the skinned controls draw every
// button with, so they run at close to memory speed. Each gives the same
// pixels as the general row path (ReadRow, Rop3Row, WriteRow) would.
#pragma once

#include <cstdint>

namespace gdi {

// The raster operations the loops know: SRCCOPY, SRCAND, SRCPAINT, SRCINVERT.
bool IsRowLoopRop(uint8_t rop);

// d = rop(s, d) on 32-bit pixels; the unused top byte of d becomes 0.
void CombineRow(uint8_t rop, const uint32_t* s, uint32_t* d, int n);

// The operations SelectMaskRow knows: those above and DSTCOPY (0xAA).
bool IsSelectRop(uint8_t rop);

// d = fore(s, d) where the mask bit is 1 and back(s, d) where it is 0, the n
// bits from the top bit of bits[0]: one pass for what would otherwise be a
// blit through the mask, a copy and a second blit.
void SelectMaskRow(uint8_t fore, uint8_t back, const uint32_t* s, const uint8_t* bits, uint32_t* d, int n);

// d = rop(s, d) where s is n bits of a mask starting at the top bit of
// bits[0]: a 0 bit stands for zero, a 1 bit for one.
void CombineMaskRow(uint8_t rop, const uint8_t* bits, uint32_t zero, uint32_t one, uint32_t* d, int n);

// Sets n bits of a mask, from the top bit of bits[0], to whether each pixel
// of s is key (the bits of the last byte past n keep their value).
void KeyMaskRow(const uint32_t* s, uint32_t key, uint8_t* bits, int n);

// Copies the pixels of s that are not key over d. False (d untouched) when
// every pixel is key; otherwise the top byte of every pixel of d becomes 0.
bool TransparentRow(const uint32_t* s, uint32_t key, uint32_t* d, int n);

}  // namespace gdi
