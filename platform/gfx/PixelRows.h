// Row access to bitmaps in one working form: every pixel as a 0x00RRGGBB
// word, whatever the bitmap's depth. Blits, fills and text read a row
// segment into a scratch row, work on it and write it back, so the drawing
// code is written once for masks, 24-bit and 32-bit bitmaps.
#pragma once

#include <cstdint>

#include "platform/gfx/GdiObjects.h"

namespace gdi {

// The words mask bits 0 and 1 become when read.
struct MonoColors {
  uint32_t zero = 0;
  uint32_t one = 0xFFFFFF;
};

void ReadRow(const GdiBitmap& b, int x, int y, int n, uint32_t* out, MonoColors mono = {});
// Writing to a mask keeps, per pixel, black or white, whichever is nearer.
void WriteRow(GdiBitmap& b, int x, int y, int n, const uint32_t* in);
void FillRow(GdiBitmap& b, int x, int y, int n, uint32_t pixel);

uint32_t ReadPixel(const GdiBitmap& b, int x, int y);
void WritePixel(GdiBitmap& b, int x, int y, uint32_t pixel);

// Scratch rows of at least n words, one per slot (0..7), reused between calls
// of the same thread so that drawing allocates nothing per row.
uint32_t* ScratchRow(int slot, int n);

// The pen mixing modes (R2_*) on one word and on a row.
uint32_t Mix(int rop2, uint32_t pen, uint32_t screen);
void MixRow(int rop2, uint32_t pen, uint32_t* row, int n);

// Ternary raster operation (the truth-table byte) on rows: d = f(p, s, d).
// p and s may be nullptr when the operation does not use them.
void Rop3Row(uint8_t rop, const uint32_t* p, const uint32_t* s, uint32_t* d, int n);
inline bool RopUsesSource(uint8_t rop) { return ((rop >> 2) ^ rop) & 0x33; }
inline bool RopUsesPattern(uint8_t rop) { return ((rop >> 4) ^ rop) & 0x0F; }
inline bool RopUsesDest(uint8_t rop) { return ((rop >> 1) ^ rop) & 0x55; }

}  // namespace gdi
