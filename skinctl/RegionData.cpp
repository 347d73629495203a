/*
 * Turns bitmaps into region data, reads its rectangles back, and reads and writes it in a stream.
 * Pixels reads a bitmap once into packed colour words, and RunsOf scans them row by row with a
 * test for taken pixels and lays out header and rectangles with PutInt; the public Create
 * functions differ only in that test. The reading side uses the same little-endian layout.
 */
#include "skinctl/RegionData.h"

#include <cstring>

#include "platform/gfx/Canvas.h"
#include "skinctl/FastBitmap.h"

namespace {

void PutInt(std::vector<uint8_t>& out, size_t at, int32_t value) {
  const uint32_t v = uint32_t(value);
  // Little-endian, lowest byte first, whatever the host's byte order.
  for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(v >> (8 * i));
}

int32_t GetInt(const std::vector<uint8_t>& data, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= uint32_t(data[at + i]) << (8 * i);
  return int32_t(v);
}

// The bitmap's pixels as 0x00RRGGBB words, rows top-down, read once from
// its 24-bit row copy.
std::vector<uint32_t> Pixels(TBitmap* bitmap) {
  TFBitmap rows(bitmap->Handle());
  std::vector<uint32_t> pixels(size_t(rows.Width()) * size_t(rows.Height()));
  for (int y = 0; y < rows.Height(); ++y) {
    const TFBColor* line = rows.Line(y);
    for (int x = 0; x < rows.Width(); ++x)
      pixels[size_t(y) * size_t(rows.Width()) + size_t(x)] =
          uint32_t(line[x].r) << 16 | uint32_t(line[x].g) << 8 | line[x].b;
  }
  return pixels;
}

template <class Taken>
std::vector<uint8_t> RunsOf(TBitmap* bitmap, Taken taken) {
  if (bitmap == nullptr || bitmap->Empty()) return {};
  const int w = bitmap->Width(), h = bitmap->Height();
  const std::vector<uint32_t> pixels = Pixels(bitmap);
  std::vector<TRect> runs;
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = pixels.data() + size_t(y) * size_t(w);
    for (int x = 0; x < w;) {
      if (!taken(row[x])) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < w && taken(row[x])) ++x;
      // Runs are half-open: taken pixels at x 2 to 4 of row 7 give (2, 7, 5, 8).
      runs.push_back({start, y, x, y + 1});
    }
  }
  // Header: size 32, type 1, the count, offset 12 left 0, and bounds 0, 0, w, h at offsets 16 to
  // 28; three runs give 80 bytes.
  std::vector<uint8_t> out(32 + 16 * runs.size(), 0);
  PutInt(out, 0, 32);
  PutInt(out, 4, 1);
  PutInt(out, 8, int32_t(runs.size()));
  PutInt(out, 24, w);
  PutInt(out, 28, h);
  for (size_t i = 0; i < runs.size(); ++i) {
    PutInt(out, 32 + 16 * i, runs[i].Left);
    PutInt(out, 36 + 16 * i, runs[i].Top);
    PutInt(out, 40 + 16 * i, runs[i].Right);
    PutInt(out, 44 + 16 * i, runs[i].Bottom);
  }
  return out;
}

}  // namespace

std::vector<uint8_t> CreateRFromBmp(TBitmap* bitmap) {
  if (bitmap == nullptr || bitmap->Empty()) return {};
  if (bitmap->Height() < 2) return RunsOf(bitmap, [](uint32_t) { return true; });
  const COLORREF c = ColorToRGB(bitmap->Canvas()->Pixel(0, bitmap->Height() - 2));
  // The key is repacked from the colour reference's byte order into the same 0x00RRGGBB form as
  // the scanned pixels.
  const uint32_t key = uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c);
  return RunsOf(bitmap, [key](uint32_t p) { return p != key; });
}

std::vector<uint8_t> CreateRgnFromBmp(TBitmap* bitmap) {
  return RunsOf(bitmap, [](uint32_t p) { return p == 0; });
}

std::vector<TRect> RegionDataRects(const std::vector<uint8_t>& data) {
  if (data.size() < 32 || GetInt(data, 0) != 32 || GetInt(data, 4) != 1) return {};
  const int32_t n = GetInt(data, 8);
  // The count is checked against the bytes present, so 64 bytes allow at most 2 rectangles and the
  // loop never reads past the end.
  if (n < 0 || uint64_t(n) > (data.size() - 32) / 16) return {};
  std::vector<TRect> rects(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    const size_t at = 32 + 16 * size_t(i);
    rects[size_t(i)] = {GetInt(data, at), GetInt(data, at + 4), GetInt(data, at + 8), GetInt(data, at + 12)};
  }
  return rects;
}

std::vector<uint8_t> ReadRegionProperty(TStream& stream) {
  uint8_t bytes[4];
  stream.ReadBuffer(bytes, 4);
  const int32_t n = int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                            uint32_t(bytes[3]) << 24);
  if (n < 0 || n > stream.Size() - stream.Position()) throw EReadError("Stream read error");
  std::vector<uint8_t> data(static_cast<size_t>(n));
  if (n > 0) stream.ReadBuffer(data.data(), n);
  return data;
}

void WriteRegionProperty(TStream& stream, HRGN region) {
  // A first call without a buffer returns the size the data needs; the second fills it after the 4
  // count bytes.
  const uint32_t n = region ? GetRegionData(region, 0, nullptr) : 0;
  std::vector<uint8_t> out(4 + n);
  for (int i = 0; i < 4; ++i) out[size_t(i)] = uint8_t(n >> (8 * i));
  if (n) GetRegionData(region, n, reinterpret_cast<RGNDATA*>(out.data() + 4));
  stream.WriteBuffer(out.data(), int64_t(out.size()));
}

std::vector<uint8_t> CreateRgnFromNonWhite(TBitmap* bitmap) {
  return RunsOf(bitmap, [](uint32_t p) { return p != 0x00FFFFFF; });
}
