/*
 * Reads BMP files into gdi bitmaps and writes bitmaps back out. ReadBmp gets the headers and
 * palette through ReadHeaders and checks that enough pixel data follows. It then expands RLE4/RLE8
 * runs into palette indexes with DecodeRle, or turns each stored row into 0x00RRGGBB words with
 * DecodeRow, and writes them into a new bitmap with WriteRow. A 1-bit black-and-white file stays a
 * 1-bit mask, a 32-bit file stays 32 bits, and every other file becomes 24 bits. WriteBmp writes
 * an uncompressed bottom-up file with a 40-byte info header. Invalid input throws EInvalidGraphic
 * through Fail.
 */
#include "platform/gfx/BmpFormat.h"

#include <bit>
#include <cstring>
#include <vector>

#include "platform/gfx/GfxErrors.h"
#include "platform/gfx/PixelRows.h"

namespace gdi {

namespace {

// Larger pictures than any screen of the program are refused before memory
// is spent on them.
constexpr int64_t kMaxPixels = int64_t(1) << 25;

[[noreturn]] void Fail(const char* what) { throw EInvalidGraphic(std::string("Bitmap image is not valid: ") + what); }

// BMP fields are little-endian: U16 of the bytes 0x34 0x12 gives 0x1234, and Put16 and Put32 write
// in the same order.
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
void Put16(uint8_t* p, uint32_t v) { p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); }
void Put32(uint8_t* p, uint32_t v) { Put16(p, v); Put16(p + 2, v >> 16); }

struct Header {
  int width = 0;
  int height = 0;  // rows, always positive
  bool bottomUp = true;
  int bpp = 0;
  uint32_t compression = BI_RGB;
  uint32_t masks[3] = {0, 0, 0};
  std::vector<uint32_t> palette;  // 0x00RRGGBB
};

// A channel of a bit-field pixel scaled to 0..255.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t max = 0;
  // With mask 0x7C00, shift is 10 and max 31, so a field of 31 reads 255 and a field of 16 reads
  // 16·255/31 = 131. A zero mask always reads 0.
  explicit Channel(uint32_t m) : mask(m) {
    if (m) {
      shift = std::countr_zero(m);
      max = m >> shift;
    }
  }
  uint32_t Get(uint32_t v) const { return max ? ((v & mask) >> shift) * 255 / max : 0; }
};

void ReadAll(TStream& s, void* to, int64_t n) {
  if (s.Read(to, n) != n) Fail("the file ends early");
}

// Leaves the stream after the palette. pixelsAt gets the offset stored at byte 10, counted from
// start, or the current position when that offset is 0.
Header ReadHeaders(TStream& s, int64_t start, int64_t& pixelsAt) {
  uint8_t file[14];
  ReadAll(s, file, 14);
  if (file[0] != 'B' || file[1] != 'M') Fail("no BM signature");
  const uint32_t offBits = U32(file + 10);
  uint8_t info[124] = {};
  ReadAll(s, info, 4);
  const uint32_t size = U32(info);
  // 12 bytes is the core header, and any other size must lie in 40..4096. Only the first 124 bytes
  // are kept; the rest are skipped.
  if (size != 12 && (size < 40 || size > 4096)) Fail("unknown header");
  ReadAll(s, info + 4, int64_t(std::min<uint32_t>(size, 124)) - 4);
  if (size > 124) s.Seek(size - 124, TSeekOrigin::soCurrent);
  Header h;
  uint32_t colours = 0;
  int entrySize = 4;
  if (size == 12) {
    h.width = U16(info + 4);
    h.height = int16_t(U16(info + 6));
    h.bpp = U16(info + 10);
    entrySize = 3;
  } else {
    h.width = int32_t(U32(info + 4));
    int32_t height = int32_t(U32(info + 8));
    // INT32_MIN is refused because its negation does not fit an int.
    if (height == INT32_MIN) Fail("bad height");
    h.bottomUp = height > 0;
    h.height = height < 0 ? -height : height;
    h.bpp = U16(info + 14);
    h.compression = U32(info + 16);
    colours = U32(info + 32);
    if (h.compression == BI_BITFIELDS) {
      // With a 40-byte header the three masks follow it in the stream, so they are read into the
      // place where a longer header holds them.
      if (size < 52) ReadAll(s, info + 40, 12);
      for (int i = 0; i < 3; ++i) h.masks[i] = U32(info + 40 + 4 * i);
    }
  }
  if (h.width <= 0 || h.height <= 0) Fail("empty picture");
  // The cap is 2^25 pixels: 8192×4096 passes and 8192×4097 fails.
  if (int64_t(h.width) * h.height > kMaxPixels) Fail("picture too large");
  const bool known = (h.compression == BI_RGB &&
                      (h.bpp == 1 || h.bpp == 4 || h.bpp == 8 || h.bpp == 16 || h.bpp == 24 ||
                       h.bpp == 32)) ||
                     (h.compression == BI_RLE8 && h.bpp == 8) ||
                     (h.compression == BI_RLE4 && h.bpp == 4) ||
                     (h.compression == BI_BITFIELDS && (h.bpp == 16 || h.bpp == 32));
  if (!known) Fail("unsupported depth or compression");
  // DecodeRle counts rows from the bottom, so top-down compressed files are refused.
  if ((h.compression == BI_RLE8 || h.compression == BI_RLE4) && !h.bottomUp)
    Fail("compressed rows must be bottom-up");
  if (h.bpp <= 8) {
    const uint32_t full = 1u << h.bpp;
    // A count of 0, or one above what the depth allows, means a full palette. An 8-bit file
    // listing 16 colours gets 256 entries, 240 of them black, so every byte indexes inside the
    // table.
    if (colours == 0 || colours > full) colours = full;
    h.palette.assign(full, 0);
    std::vector<uint8_t> raw(std::size_t(colours) * entrySize);
    ReadAll(s, raw.data(), int64_t(raw.size()));
    for (uint32_t i = 0; i < colours; ++i) {
      const uint8_t* e = raw.data() + std::size_t(i) * entrySize;
      h.palette[i] = e[0] | e[1] << 8 | uint32_t(e[2]) << 16;
    }
  }
  pixelsAt = offBits ? start + offBits : s.Position();
  return h;
}

// RLE4 and RLE8: indexes per pixel, bottom-up rows. Pixels the stream skips
// keep index 0.
std::vector<uint8_t> DecodeRle(const Header& h, const std::vector<uint8_t>& in) {
  std::vector<uint8_t> out(std::size_t(h.width) * h.height, 0);
  const bool four = h.compression == BI_RLE4;
  int x = 0, y = 0;  // y counts rows from the bottom
  std::size_t i = 0;
  auto put = [&](uint8_t index) {
    // Pixels past the row or the picture are dropped while x still advances, so an overshooting
    // run does not wrap into the next row.
    if (x < h.width && y < h.height) out[std::size_t(y) * h.width + x] = index;
    ++x;
  };
  while (i + 1 < in.size() && y < h.height) {
    const uint8_t count = in[i], value = in[i + 1];
    i += 2;
    if (count > 0) {
      for (int k = 0; k < count; ++k)
        put(four ? ((k & 1) ? value & 0x0F : value >> 4) : value);
    } else if (value == 0) {
      x = 0;
      ++y;
    } else if (value == 1) {
      break;
    } else if (value == 2) {
      if (i + 1 >= in.size()) break;
      x += in[i];
      y += in[i + 1];
      i += 2;
    } else {
      // A literal RLE4 run of 5 pixels takes 3 bytes and, padded to even, advances i by 4. A
      // truncated run ends decoding and leaves the rest at index 0.
      const std::size_t bytes = four ? (value + 1) / 2 : value;
      if (i + bytes > in.size()) break;
      for (int k = 0; k < value; ++k)
        put(four ? ((k & 1) ? in[i + k / 2] & 0x0F : in[i + k / 2] >> 4) : in[i + k]);
      i += (bytes + 1) & ~std::size_t(1);  // runs are padded to 16 bits
    }
  }
  return out;
}

bool IsBlackAndWhite(const Header& h) {
  // A two-colour file in any other colours is expanded to 24 bits. Entries 0 and 1 always exist
  // because the palette is filled to 2^bpp.
  return h.bpp == 1 && h.palette[0] == 0 && h.palette[1] == 0xFFFFFF;
}

// Row r of the file (in file order) as working pixels.
void DecodeRow(const Header& h, const uint8_t* p, uint32_t* out) {
  switch (h.bpp) {
    case 1:
      // 1-bit rows are read most significant bit first, and 4-bit rows high nibble first.
      for (int x = 0; x < h.width; ++x) out[x] = h.palette[(p[x >> 3] >> (7 - (x & 7))) & 1];
      break;
    case 4:
      for (int x = 0; x < h.width; ++x)
        out[x] = h.palette[(x & 1) ? p[x >> 1] & 0x0F : p[x >> 1] >> 4];
      break;
    case 8:
      for (int x = 0; x < h.width; ++x) out[x] = h.palette[p[x]];
      break;
    case 16: {
      const bool fields = h.compression == BI_BITFIELDS;
      const Channel r(fields ? h.masks[0] : 0x7C00), g(fields ? h.masks[1] : 0x03E0),
          b(fields ? h.masks[2] : 0x001F);
      for (int x = 0; x < h.width; ++x) {
        uint32_t v = U16(p + 2 * x);
        out[x] = b.Get(v) | g.Get(v) << 8 | r.Get(v) << 16;
      }
      break;
    }
    case 24:
      for (int x = 0; x < h.width; ++x, p += 3) out[x] = p[0] | p[1] << 8 | uint32_t(p[2]) << 16;
      break;
    case 32:
      if (h.compression == BI_BITFIELDS) {
        const Channel r(h.masks[0]), g(h.masks[1]), b(h.masks[2]);
        for (int x = 0; x < h.width; ++x) {
          uint32_t v = U32(p + 4 * x);
          out[x] = b.Get(v) | g.Get(v) << 8 | r.Get(v) << 16;
        }
      } else {
        for (int x = 0; x < h.width; ++x, p += 4)
          out[x] = p[0] | p[1] << 8 | uint32_t(p[2]) << 16;
      }
      break;
  }
}

}  // namespace

std::shared_ptr<GdiBitmap> ReadBmp(TStream& s) {
  const int64_t start = s.Position();
  int64_t pixelsAt = 0;
  const Header h = ReadHeaders(s, start, pixelsAt);
  const int64_t available = s.Size() - pixelsAt;
  const bool rle = h.compression == BI_RLE8 || h.compression == BI_RLE4;
  const int64_t stride = GdiBitmap::StrideFor(h.width, h.bpp);
  const int64_t needed = rle ? 0 : stride * h.height;
  // Uncompressed data must be complete, stride·height bytes. RLE data is taken as far as it goes,
  // up to kMaxPixels bytes. A negative count means the offset points past the end.
  if (available < needed || available < 0) Fail("the pixel data ends early");
  std::vector<uint8_t> data(std::size_t(rle ? std::min<int64_t>(available, kMaxPixels) : needed));
  s.SetPosition(pixelsAt);
  ReadAll(s, data.data(), int64_t(data.size()));

  const int depth = IsBlackAndWhite(h) ? 1 : h.bpp == 32 ? 32 : 24;
  auto bmp = NewBitmap(h.width, h.height, depth);
  if (!bmp) Fail("picture too large");
  std::vector<uint32_t> row(std::size_t(h.width));
  if (rle) {
    const std::vector<uint8_t> indexes = DecodeRle(h, data);
    for (int r = 0; r < h.height; ++r) {
      const uint8_t* in = indexes.data() + std::size_t(r) * h.width;
      for (int x = 0; x < h.width; ++x) row[x] = h.palette[in[x]];
      // RLE row r counts from the bottom, so it lands at height−1−r.
      WriteRow(*bmp, 0, h.height - 1 - r, h.width, row.data());
    }
    return bmp;
  }
  for (int r = 0; r < h.height; ++r) {
    const int y = h.bottomUp ? h.height - 1 - r : r;
    const uint8_t* in = data.data() + std::size_t(r) * stride;
    if (depth == 1) {
      // Mask rows are copied as stored bytes, since the palette is known to be black then white.
      std::memcpy(bmp->Row(y), in, std::size_t(bmp->Stride()));
      continue;
    }
    DecodeRow(h, in, row.data());
    WriteRow(*bmp, 0, y, h.width, row.data());
  }
  return bmp;
}

void ReadBmpSize(TStream& s, int& width, int& height) {
  int64_t pixelsAt = 0;
  const Header h = ReadHeaders(s, s.Position(), pixelsAt);
  width = h.width;
  height = h.height;
}

void WriteBmp(const GdiBitmap& b, TStream& s) {
  const int stride = GdiBitmap::StrideFor(b.width, b.bpp);
  const uint32_t paletteBytes = b.bpp == 1 ? 8 : 0;
  const uint32_t offBits = 14 + 40 + paletteBytes;
  const uint32_t imageBytes = uint32_t(stride) * uint32_t(b.height);
  uint8_t head[14 + 40 + 8] = {};
  head[0] = 'B';
  head[1] = 'M';
  // For a 24-bit 5×2 picture the rows are 16 bytes, the image 32 bytes, the pixels start at 54 and
  // the file is 86 bytes.
  Put32(head + 2, offBits + imageBytes);
  Put32(head + 10, offBits);
  uint8_t* info = head + 14;
  Put32(info, 40);
  Put32(info + 4, uint32_t(b.width));
  Put32(info + 8, uint32_t(b.height));
  Put16(info + 12, 1);
  Put16(info + 14, uint32_t(b.bpp));
  Put32(info + 16, BI_RGB);
  Put32(info + 20, imageBytes);
  if (b.bpp == 1) {
    uint8_t* pal = info + 40;  // black, then white
    pal[4] = pal[5] = pal[6] = 0xFF;
  }
  s.WriteBuffer(head, offBits);
  // out starts zeroed and only the first width·bytes are overwritten, so row padding is written as
  // zeros.
  std::vector<uint8_t> out(std::size_t(stride), 0);
  std::vector<uint32_t> row(std::size_t(b.width));
  for (int y = b.height - 1; y >= 0; --y) {
    if (b.bpp == 1) {
      std::memcpy(out.data(), b.Row(y), std::size_t(stride));
    } else {
      ReadRow(b, 0, y, b.width, row.data());
      const int bytes = b.bpp / 8;
      uint8_t* p = out.data();
      for (int x = 0; x < b.width; ++x, p += bytes) {
        p[0] = uint8_t(row[x]);
        p[1] = uint8_t(row[x] >> 8);
        p[2] = uint8_t(row[x] >> 16);
        if (bytes == 4) p[3] = 0;
      }
    }
    s.WriteBuffer(out.data(), stride);
  }
}

}  // namespace gdi
