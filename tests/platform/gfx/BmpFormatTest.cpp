// Reading and writing BMP files: a round trip per depth, the variants skin
// files come in, and damaged files.
#include <cstring>

#include "platform/gfx/GfxErrors.h"
#include "tests/platform/gfx/PixelTest.h"

using pixeltest::FromArt;
using pixeltest::Matches;

namespace {

void Put(std::string& s, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s += char((v >> (8 * i)) & 0xFF);
}

// A BMP file with a 40-byte header, the given palette (0x00RRGGBB entries)
// or bit-field masks, and the pixel bytes as given.
std::string MakeBmp(int w, int h, int bpp, uint32_t compression,
                    const std::vector<uint32_t>& palette, const std::string& pixels,
                    const std::vector<uint32_t>& masks = {}) {
  std::string info;
  Put(info, 40, 4);
  Put(info, uint32_t(w), 4);
  Put(info, uint32_t(h), 4);
  Put(info, 1, 2);
  Put(info, uint32_t(bpp), 2);
  Put(info, compression, 4);
  Put(info, uint32_t(pixels.size()), 4);
  Put(info, 0, 4);
  Put(info, 0, 4);
  Put(info, uint32_t(palette.size()), 4);
  Put(info, 0, 4);
  for (uint32_t m : masks) Put(info, m, 4);
  for (uint32_t c : palette) Put(info, c, 4);  // B, G, R, 0 in memory
  std::string file = "BM";
  const uint32_t off = 14 + uint32_t(info.size());
  Put(file, off + uint32_t(pixels.size()), 4);
  Put(file, 0, 4);
  Put(file, off, 4);
  return file + info + pixels;
}

std::unique_ptr<TBitmap> LoadPtr(const std::string& bytes) {
  TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), int64_t(bytes.size()));
  stream.SetPosition(0);
  auto bmp = std::make_unique<TBitmap>();
  bmp->LoadFromStream(stream);
  return bmp;
}

const uint32_t kRed = 0xFF0000, kLime = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

}  // namespace

TEST(Bmp, RoundTripKeepsPixelsAndDepth) {
  for (TPixelFormat format : {pf1bit, pf24bit, pf32bit}) {
    const std::vector<std::string> art =
        format == pf1bit ? std::vector<std::string>{"#.#..", "..###", "#...."}
                         : std::vector<std::string>{"rgb.y", "#mcno", "s.r.g"};
    auto bmp = FromArt(art, format);
    TMemoryStream stream;
    bmp->SaveToStream(stream);
    stream.SetPosition(0);
    TBitmap back;
    back.LoadFromStream(stream);
    EXPECT_EQ(back.PixelFormat(), format);
    EXPECT_TRUE(Matches(back, art, "bmp_round_trip_" + std::to_string(int(format))));
    EXPECT_EQ(stream.Position(), stream.Size()) << "the reader stops at the end of the file";
  }
}

TEST(Bmp, ReadsPalettedBottomUpTopDownAndBitFieldFiles) {
  // 8 bits, bottom-up: the first row in the file is the bottom row.
  auto eight = LoadPtr(MakeBmp(3, 2, 8, 0, {kRed, kLime, kBlue},
                               std::string("\x02\x01\x00\x00", 4) + std::string("\x00\x00\x01\x00", 4)));
  EXPECT_TRUE(Matches(*eight, {"rrg", "bgr"}, "bmp_8bit"));
  EXPECT_EQ(eight->PixelFormat(), pf24bit);

  // 4 bits, top-down (negative height).
  auto four = LoadPtr(MakeBmp(3, -1, 4, 0, {kRed, kLime, kBlue}, std::string("\x12\x00\x00\x00", 4)));
  EXPECT_TRUE(Matches(*four, {"gbr"}, "bmp_4bit"));

  // 1 bit with a palette that is not black and white becomes colour.
  auto mono = LoadPtr(MakeBmp(2, 1, 1, 0, {kRed, kBlue}, std::string("\x40\x00\x00\x00", 4)));
  EXPECT_TRUE(Matches(*mono, {"rb"}, "bmp_1bit_colours"));
  EXPECT_EQ(mono->PixelFormat(), pf24bit);

  // 16 bits with 5-6-5 masks.
  auto sixteen = LoadPtr(MakeBmp(2, 1, 16, 3, {}, std::string("\x00\xF8\x1F\x00", 4),
                                 {0xF800, 0x07E0, 0x001F}));
  EXPECT_TRUE(Matches(*sixteen, {"rb"}, "bmp_16bit"));

  // 32 bits keeps its depth.
  auto wide = LoadPtr(MakeBmp(1, 1, 32, 0, {}, std::string("\xFF\x00\x00\x00", 4)));
  EXPECT_TRUE(Matches(*wide, {"b"}, "bmp_32bit"));
  EXPECT_EQ(wide->PixelFormat(), pf32bit);
}

TEST(Bmp, ReadsRunLengthEncodedFiles) {
  // RLE8: row 0 (bottom) a run of 3 of index 1; row 1 literal 2, 0, 2 (padded).
  const std::string rle8 = std::string("\x03\x01\x00\x00", 4) + std::string("\x00\x03\x02\x00\x02\x00", 6) +
                           std::string("\x00\x01", 2);
  auto bmp = LoadPtr(MakeBmp(3, 2, 8, 1, {kWhite, kRed, kBlue}, rle8));
  EXPECT_TRUE(Matches(*bmp, {"b.b", "rrr"}, "bmp_rle8"));

  // RLE4: a run of 4 alternating 1 and 2, then end of picture.
  auto four = LoadPtr(MakeBmp(4, 1, 4, 2, {kWhite, kRed, kBlue}, std::string("\x04\x12\x00\x01", 4)));
  EXPECT_TRUE(Matches(*four, {"rbrb"}, "bmp_rle4"));
}

TEST(Bmp, DamagedFilesRaiseInvalidGraphicAndLeaveThePictureAlone) {
  const std::string good = MakeBmp(2, 2, 24, 0, {}, std::string(16, '\0'));
  const std::string cases[] = {
      "",                                                    // nothing
      "XM" + good.substr(2),                                 // no signature
      good.substr(0, good.size() - 3),                       // pixel data cut short
      good.substr(0, 20),                                    // header cut short
      MakeBmp(100000, 100000, 24, 0, {}, ""),                // absurd size
      MakeBmp(0, 2, 24, 0, {}, std::string(16, '\0')),       // no width
      MakeBmp(2, 2, 7, 0, {}, std::string(16, '\0')),        // no such depth
      MakeBmp(2, -2, 8, 1, {kRed}, std::string("\x00\x01", 2)),  // top-down RLE
  };
  for (const std::string& bytes : cases) {
    auto bmp = FromArt({"r"});
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), int64_t(bytes.size()));
    stream.SetPosition(0);
    EXPECT_THROW(bmp->LoadFromStream(stream), EInvalidGraphic) << bytes.size() << " bytes";
    EXPECT_TRUE(Matches(*bmp, {"r"}, "bmp_damaged_keeps_picture"));
  }
}
