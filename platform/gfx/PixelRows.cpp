/*
 * Converts row segments between each bitmap depth and 0x00RRGGBB words, and combines those words
 * by raster operation. ReadRow, WriteRow and FillRow handle 32-, 24- and 1-bit rows. On 1-bit
 * rows, pixels run from the most significant bit, and whole bytes are handled at once between a
 * leading and a trailing partial byte. Mix, MixRow and Rop3Row combine pen, source and destination
 * words, and ScratchRow lends per-thread buffers for the rows being worked on.
 */
#include "platform/gfx/PixelRows.h"

#include <cstring>
#include <vector>

namespace gdi {

void ReadRow(const GdiBitmap& b, int x, int y, int n, uint32_t* out, MonoColors mono) {
  const uint8_t* row = b.Row(y);
  switch (b.bpp) {
    case 32:
      std::memcpy(out, row + std::size_t(x) * 4, std::size_t(n) * 4);
      // The fourth byte of a 32-bit pixel is cleared so it never leaks into the working form.
      for (int i = 0; i < n; ++i) out[i] &= 0xFFFFFF;
      break;
    case 24: {
      const uint8_t* p = row + std::size_t(x) * 3;
      for (int i = 0; i < n; ++i, p += 3) out[i] = p[0] | p[1] << 8 | uint32_t(p[2]) << 16;
      break;
    }
    case 1: {
      int i = 0;
      // Example with x = 5, n = 20: bits 5 to 7 of byte 0 are read one at a time (i = 0 to 2),
      // bytes 1 and 2 whole (i = 3 to 18), then i = 19 alone from byte 3.
      for (; i < n && ((x + i) & 7); ++i) {
        const int bx = x + i;
        // Bit 7 of a byte is its leftmost pixel.
        out[i] = (row[bx >> 3] & (0x80 >> (bx & 7))) ? mono.one : mono.zero;
      }
      // Whole bytes at a time.
      for (; i + 8 <= n; i += 8) {
        const uint8_t bits = row[(x + i) >> 3];
        for (int k = 0; k < 8; ++k) out[i + k] = (bits & (0x80 >> k)) ? mono.one : mono.zero;
      }
      for (; i < n; ++i) {
        const int bx = x + i;
        out[i] = (row[bx >> 3] & (0x80 >> (bx & 7))) ? mono.one : mono.zero;
      }
      break;
    }
  }
}

void WriteRow(GdiBitmap& b, int x, int y, int n, const uint32_t* in) {
  uint8_t* row = b.Row(y);
  switch (b.bpp) {
    case 32: {
      uint32_t* p = reinterpret_cast<uint32_t*>(row) + x;
      for (int i = 0; i < n; ++i) p[i] = in[i] & 0xFFFFFF;
      break;
    }
    case 24: {
      uint8_t* p = row + std::size_t(x) * 3;
      for (int i = 0; i < n; ++i, p += 3) {
        p[0] = uint8_t(in[i]);
        p[1] = uint8_t(in[i] >> 8);
        p[2] = uint8_t(in[i] >> 16);
      }
      break;
    }
    case 1: {
      auto put = [&](int i) {
        const int bx = x + i;
        const uint8_t bit = uint8_t(0x80 >> (bx & 7));
        if (ToMonoPixel(in[i]))
          row[bx >> 3] |= bit;
        else
          row[bx >> 3] &= uint8_t(~bit);
      };
      int i = 0;
      // Partial bytes keep their neighbours' bits by setting or clearing a single bit. The whole
      // bytes in between lie entirely inside the segment and are overwritten.
      for (; i < n && ((x + i) & 7); ++i) put(i);
      for (; i + 8 <= n; i += 8) {
        uint8_t bits = 0;
        for (int k = 0; k < 8; ++k)
          if (ToMonoPixel(in[i + k])) bits |= uint8_t(0x80 >> k);
        row[(x + i) >> 3] = bits;
      }
      for (; i < n; ++i) put(i);
      break;
    }
  }
}

void FillRow(GdiBitmap& b, int x, int y, int n, uint32_t pixel) {
  uint8_t* row = b.Row(y);
  pixel &= 0xFFFFFF;
  switch (b.bpp) {
    case 32: {
      uint32_t* p = reinterpret_cast<uint32_t*>(row) + x;
      for (int i = 0; i < n; ++i) p[i] = pixel;
      break;
    }
    case 24: {
      uint8_t* p = row + std::size_t(x) * 3;
      uint8_t c0 = uint8_t(pixel), c1 = uint8_t(pixel >> 8), c2 = uint8_t(pixel >> 16);
      // A grey colour has three equal bytes, so the whole run can be filled by one memset.
      if (c0 == c1 && c1 == c2) {
        std::memset(p, c0, std::size_t(n) * 3);
        break;
      }
      for (int i = 0; i < n; ++i, p += 3) {
        p[0] = c0;
        p[1] = c1;
        p[2] = c2;
      }
      break;
    }
    case 1: {
      bool white = ToMonoPixel(pixel) != 0;
      int i = 0;
      for (; i < n && ((x + i) & 7); ++i) {
        int bx = x + i;
        uint8_t bit = uint8_t(0x80 >> (bx & 7));
        row[bx >> 3] = white ? (row[bx >> 3] | bit) : (row[bx >> 3] & uint8_t(~bit));
      }
      // Whole bytes between the partial ends get 0xFF or 0x00 in one memset.
      int whole = (n - i) / 8;
      if (whole > 0) {
        std::memset(row + ((x + i) >> 3), white ? 0xFF : 0x00, std::size_t(whole));
        i += whole * 8;
      }
      for (; i < n; ++i) {
        int bx = x + i;
        uint8_t bit = uint8_t(0x80 >> (bx & 7));
        row[bx >> 3] = white ? (row[bx >> 3] | bit) : (row[bx >> 3] & uint8_t(~bit));
      }
      break;
    }
  }
}

uint32_t ReadPixel(const GdiBitmap& b, int x, int y) {
  uint32_t p;
  // Uses the default MonoColors, so a mask pixel reads as 0 or 0xFFFFFF.
  ReadRow(b, x, y, 1, &p);
  return p;
}

void WritePixel(GdiBitmap& b, int x, int y, uint32_t pixel) { WriteRow(b, x, y, 1, &pixel); }

uint32_t* ScratchRow(int slot, int n) {
  thread_local std::vector<uint32_t> rows[8];
  // Slots wrap, so slot 9 shares the buffer of slot 1. A pointer stays valid until the same slot
  // grows on the same thread, so two rows in use at once need two slots.
  std::vector<uint32_t>& r = rows[slot & 7];
  // The 64 spare words let small later growths reuse the same allocation.
  if (r.size() < std::size_t(n)) r.resize(std::size_t(n) + 64);
  return r.data();
}

uint32_t Mix(int rop2, uint32_t p, uint32_t d) {
  uint32_t r;
  switch (rop2) {
    case R2_BLACK: r = 0; break;
    case R2_NOTMERGEPEN: r = ~(p | d); break;
    case R2_MASKNOTPEN: r = ~p & d; break;
    case R2_NOTCOPYPEN: r = ~p; break;
    case R2_MASKPENNOT: r = p & ~d; break;
    case R2_NOT: r = ~d; break;
    case R2_XORPEN: r = p ^ d; break;
    case R2_NOTMASKPEN: r = ~(p & d); break;
    case R2_MASKPEN: r = p & d; break;
    case R2_NOTXORPEN: r = ~(p ^ d); break;
    case R2_NOP: r = d; break;
    case R2_MERGENOTPEN: r = ~p | d; break;
    case R2_MERGEPENNOT: r = p | ~d; break;
    case R2_MERGEPEN: r = p | d; break;
    case R2_WHITE: r = ~0u; break;
    default: r = p; break;  // R2_COPYPEN
  }
  // The NOT forms set the top byte; masking brings the result back to 0x00RRGGBB.
  return r & 0xFFFFFF;
}

void MixRow(int rop2, uint32_t pen, uint32_t* row, int n) {
  switch (rop2) {
    // Three common modes skip the per-pixel switch; all other modes go through Mix.
    case R2_COPYPEN:
      for (int i = 0; i < n; ++i) row[i] = pen;
      return;
    case R2_NOT:
      for (int i = 0; i < n; ++i) row[i] = ~row[i] & 0xFFFFFF;
      return;
    case R2_XORPEN:
      for (int i = 0; i < n; ++i) row[i] ^= pen;
      return;
    default:
      for (int i = 0; i < n; ++i) row[i] = Mix(rop2, pen, row[i]);
  }
}

namespace {

// The general form: every set bit of the truth table adds its minterm.
void GenericRop3(uint8_t rop, const uint32_t* p, const uint32_t* s, uint32_t* d, int n) {
  for (int i = 0; i < n; ++i) {
    // A missing pattern or source reads as 0, which only matters to operations that use it.
    uint32_t P = p ? p[i] : 0, S = s ? s[i] : 0, D = d[i], r = 0;
    for (int t = 0; t < 8; ++t) {
      // Bit t of rop is the result when P is bit 2 of t, S is bit 1 and D is bit 0. For example,
      // 0xCC sets bits 2, 3, 6 and 7, exactly the cases with S set, so 0xCC means S.
      if (!(rop & (1 << t))) continue;
      uint32_t term = ((t & 4) ? P : ~P) & ((t & 2) ? S : ~S) & ((t & 1) ? D : ~D);
      r |= term;
    }
    d[i] = r & 0xFFFFFF;
  }
}

}  // namespace

void Rop3Row(uint8_t rop, const uint32_t* p, const uint32_t* s, uint32_t* d, int n) {
  // Frequent operations are done directly. Besides the named ones, 0x44 is S & ~D and 0xBB is ~S |
  // D; any other code goes through the truth table.
  switch (rop) {
    case 0xCC: std::memcpy(d, s, std::size_t(n) * 4); return;                  // S
    case 0x88: for (int i = 0; i < n; ++i) d[i] &= s[i]; return;                // S & D
    case 0xEE: for (int i = 0; i < n; ++i) d[i] |= s[i]; return;                // S | D
    case 0x66: for (int i = 0; i < n; ++i) d[i] ^= s[i]; return;                // S ^ D
    case 0x44: for (int i = 0; i < n; ++i) d[i] = s[i] & ~d[i] & 0xFFFFFF; return;
    case 0x33: for (int i = 0; i < n; ++i) d[i] = ~s[i] & 0xFFFFFF; return;
    case 0x55: for (int i = 0; i < n; ++i) d[i] = ~d[i] & 0xFFFFFF; return;
    case 0x00: for (int i = 0; i < n; ++i) d[i] = 0; return;
    case 0xFF: for (int i = 0; i < n; ++i) d[i] = 0xFFFFFF; return;
    case 0xF0: std::memcpy(d, p, std::size_t(n) * 4); return;                  // P
    case 0x5A: for (int i = 0; i < n; ++i) d[i] ^= p[i]; return;                // P ^ D
    case 0xC0: for (int i = 0; i < n; ++i) d[i] = p[i] & s[i]; return;          // P & S
    case 0xBB: for (int i = 0; i < n; ++i) d[i] = (~s[i] | d[i]) & 0xFFFFFF; return;
    default: GenericRop3(rop, p, s, d, n);
  }
}

}  // namespace gdi
