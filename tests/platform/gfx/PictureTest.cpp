// JPEG pictures, TPicture and TImageList.
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include "platform/gfx/GfxErrors.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/Jpeg.h"
#include "platform/gfx/Picture.h"
#include "tests/platform/gfx/PixelTest.h"

using pixeltest::FromArt;
using pixeltest::MakeBitmap;
using pixeltest::Matches;

namespace {

// A JPEG of four 8 x 8 blocks: red, lime / blue, white (best quality).
std::string MakeJpeg(bool gray = false) {
  jpeg_compress_struct info;
  jpeg_error_mgr err;
  // The standard error manager has to be in place before jpeg_create_compress, because creating
  // the compressor already reports through it.
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // jpeg_mem_dest allocates the output buffer and grows it as needed, storing its address and
  // length in out and size once compression finishes; the buffer is released with std::free
  // further down.
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = 16;
  info.image_height = 16;
  info.input_components = gray ? 1 : 3;
  info.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
  // jpeg_set_defaults chooses its settings from in_color_space, so the colour space and component
  // count have to be set before it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  jpeg_start_compress(&info, TRUE);
  // Sized for three components; a gray image fills only the first 16 bytes.
  std::vector<unsigned char> row(16 * 3);
  while (info.next_scanline < 16) {
    const unsigned y = info.next_scanline;
    for (int x = 0; x < 16; ++x) {
      const bool top = y < 8, left = x < 8;
      // Worked through: top-left gives 255,0,0 (red), top-right 0,255,0 (lime), bottom-left
      // 0,0,255 (blue), bottom-right 255,255,255 (white).
      const uint8_t r = top ? (left ? 255 : 0) : (left ? 0 : 255);
      const uint8_t g = top ? (left ? 0 : 255) : (left ? 0 : 255);
      const uint8_t b = top ? 0 : 255;
      if (gray) {
        // 40 is 0x28, which is why the gray test expects 0x282828 at a left-half pixel.
        row[x] = left ? 40 : 200;
      } else {
        row[3 * x] = r;
        row[3 * x + 1] = g;
        row[3 * x + 2] = b;
      }
    }
    unsigned char* p = row.data();
    // Writes one scanline per call, which advances next_scanline and ends the loop after row 15.
    jpeg_write_scanlines(&info, &p, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // The bytes are copied into the string before the buffer is freed.
  std::string bytes(reinterpret_cast<char*>(out), size);
  std::free(out);
  return bytes;
}

// Fills a fresh stream and rewinds it to 0, so LoadFromStream reads from the first byte.
void LoadJpeg(TJPEGImage& jpeg, const std::string& bytes) {
  TMemoryStream s;
  s.WriteBuffer(bytes.data(), int64_t(bytes.size()));
  s.SetPosition(0);
  jpeg.LoadFromStream(s);
}

// Compares the three low bytes of the colours with a tolerance of 6 each, to allow for JPEG loss;
// for example 0x2A2828 against 0x282828 differs by 2 and passes.
bool Near(TColor actual, TColor expected) {
  for (int shift : {0, 8, 16})
    if (std::abs(((actual >> shift) & 0xFF) - ((expected >> shift) & 0xFF)) > 6) return false;
  return true;
}

}  // namespace

TEST(Jpeg, DecodesIntoA32BitPictureAndSavesTheOriginalBytes) {
  TJPEGImage jpeg;
  const std::string bytes = MakeJpeg();
  LoadJpeg(jpeg, bytes);
  ASSERT_EQ(jpeg.Width(), 16);
  ASSERT_EQ(jpeg.Height(), 16);
  EXPECT_EQ(jpeg.Bitmap()->PixelFormat(), pf32bit);
  auto screen = MakeBitmap(16, 16);
  screen->Canvas()->Draw(0, 0, &jpeg);
  const struct {
    int x, y;
    TColor colour;
  } probes[] = {{2, 2, clRed}, {13, 2, clLime}, {2, 13, clBlue}, {13, 13, clWhite}};
  for (const auto& p : probes)
    EXPECT_TRUE(Near(screen->Canvas()->Pixel(p.x, p.y), p.colour)) << p.x << "," << p.y;
  TMemoryStream saved;
  // Saving must hand back the exact loaded bytes rather than a new encoding.
  jpeg.SaveToStream(saved);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(saved.Memory()), std::size_t(saved.Size())),
            bytes);

  TJPEGImage gray;
  LoadJpeg(gray, MakeJpeg(true));
  // Pixel (1,1) lies in the left half, whose gray value is 40.
  EXPECT_TRUE(Near(gray.Bitmap()->Canvas()->Pixel(1, 1), TColor(0x282828)));
}

TEST(Jpeg, CorruptDataRaisesAndKeepsThePicture) {
  TJPEGImage jpeg;
  const std::string good = MakeJpeg();
  LoadJpeg(jpeg, good);
  // The four bad inputs are nothing, plain text, the first 40 bytes of a good JPEG, and its
  // two-byte start marker followed by 300 bytes of 0xFF.
  for (const std::string& bad : {std::string(), std::string("not a jpeg at all"),
                                 good.substr(0, 40), good.substr(0, 2) + std::string(300, '\xFF')}) {
    EXPECT_THROW(LoadJpeg(jpeg, bad), EJPEG) << bad.size();
    // After each failed load the 16 x 16 picture from the good load must still be there.
    EXPECT_EQ(jpeg.Width(), 16);
  }
}

TEST(Picture, LoadsByExtensionAndGivesABitmap) {
  testsupport::TempDir dir;
  testsupport::WriteFile(dir.file("photo.JPG"), MakeJpeg());
  auto bmp = FromArt({"rg"});
  bmp->SaveToFile(dir.file("glyph.bmp"));
  // The ".png" file holds only the text "png", and loading it must raise EInvalidGraphic.
  testsupport::WriteFile(dir.file("image.png"), "png");

  TPicture picture;
  int changes = 0;
  picture.OnChange = [&](TObject*) { ++changes; };
  // The upper-case extension must still select the JPEG loader.
  picture.LoadFromFile(dir.file("photo.JPG"));
  EXPECT_NE(dynamic_cast<TJPEGImage*>(picture.Graphic()), nullptr);
  EXPECT_EQ(picture.Width(), 16);
  picture.LoadFromFile(dir.file("glyph.bmp"));
  ASSERT_NE(dynamic_cast<TBitmap*>(picture.Graphic()), nullptr);
  EXPECT_TRUE(Matches(*picture.Bitmap(), {"rg"}, "picture_bmp"));
  EXPECT_THROW(picture.LoadFromFile(dir.file("image.png")), EInvalidGraphic);
  EXPECT_THROW(picture.LoadFromFile(dir.file("missing.bmp")), EFOpenError);
  EXPECT_EQ(picture.Width(), 2);  // failed loads keep the picture
  // Only the two successful loads count; neither failure fires OnChange.
  EXPECT_EQ(changes, 2);

  TPicture copy;
  // The change made to the original after Assign must not reach the copy, so Assign has to copy
  // the pixels.
  copy.Assign(&picture);
  picture.Bitmap()->Canvas()->SetPixel(0, 0, clBlue);
  EXPECT_TRUE(Matches(*copy.Bitmap(), {"rg"}, "picture_copy"));
  // Asking a JPEG picture for its bitmap replaces it with an empty bitmap.
  copy.LoadFromFile(dir.file("photo.JPG"));
  EXPECT_TRUE(copy.Bitmap()->Empty());
  copy.Assign(nullptr);
  EXPECT_EQ(copy.Graphic(), nullptr);
}

// The size a picture states is read from its headers, so that a picture can
// be refused before its pixels cost memory: a 60-byte RLE bitmap may state
// thousands of pixels each way.
TEST(Picture, TheStatedSizeIsReadFromTheHeadersAlone) {
  TMemoryStream bitmap;
  FromArt({"rgb", "bgr"})->SaveToStream(bitmap);
  std::string rle(60, '\0');
  // The pixel data begins at byte 58; bytes 54 to 57 hold the single palette entry.
  const uint8_t rleHeaders[] = {'B', 'M', 60, 0, 0, 0, 0, 0, 0, 0, 58, 0, 0, 0,        // file header
                                40, 0, 0, 0, 0xA0, 0x16, 0, 0, 0xA0, 0x16, 0, 0, 1, 0,  // 5792 x 5792
                                8, 0, 1, 0, 0, 0, 2, 0, 0, 0};                         // 8 bits, RLE8
  std::copy(std::begin(rleHeaders), std::end(rleHeaders), rle.begin());
  // Byte 46 is the colour-count field of the 40-byte info header that starts at byte 14.
  rle[46] = 1;   // one palette entry
  rle[59] = 1;   // 00 01: the end of the picture
  struct Case {
    const char* what;
    std::string bytes;
    bool read;
    int width, height;
  };
  const Case cases[] = {
      {"bitmap", std::string(reinterpret_cast<const char*>(bitmap.Memory()), size_t(bitmap.Size())), true, 3, 2},
      {"RLE bitmap of 60 bytes", rle, true, 5792, 5792},
      {"JPEG", MakeJpeg(), true, 16, 16},
      {"JPEG cut inside its headers", MakeJpeg().substr(0, 40), false, 0, 0},
      {"bitmap headers cut short", rle.substr(0, 20), false, 0, 0},
      {"another kind", "GIF89a....", false, 0, 0},
      {"nothing", "", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TMemoryStream stream;
    // The two leading bytes make the stream start at 2, so ReadPictureSize must read from the
    // current position and then restore it.
    stream.WriteBuffer("xy", 2);  // read from where the stream stands
    stream.WriteBuffer(c.bytes.data(), int64_t(c.bytes.size()));
    stream.SetPosition(2);
    int width = 0, height = 0;
    EXPECT_EQ(ReadPictureSize(stream, width, height), c.read);
    EXPECT_EQ(stream.Position(), 2);
    // When nothing could be read, the width and height are not checked.
    if (!c.read) continue;
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
  }
}

TEST(ImageList, TransparentImagesDrawWithoutTheirKeyColour) {
  TImageList list(nullptr);
  list.SetWidth(2);
  list.SetHeight(2);
  // The 4 x 2 strip is cut into two 2 x 2 images, "rm/mm" and "gm/mb", and Add returns the index
  // of the first one.
  auto strip = FromArt({"rmgm", "mmmb"});  // two images; bottom-left pixel fuchsia
  strip->SetTransparent(true);
  EXPECT_EQ(list.Add(strip.get(), nullptr), 0);
  EXPECT_EQ(list.Count(), 2);
  auto screen = FromArt({"yyyy", "yyyy"});
  list.Draw(screen->Canvas(), 0, 0, 0);
  list.Draw(screen->Canvas(), 2, 0, 1);
  // The fuchsia pixels are skipped and the yellow shows through them, giving r and g on the top
  // row and b at the bottom right.
  EXPECT_TRUE(Matches(*screen, {"rygy", "yyyb"}, "image_list_transparent"));

  // Without transparency or mask the whole image shows.
  auto opaque = FromArt({"rm", "mm"});
  // Index 2 follows the two images taken from the strip.
  EXPECT_EQ(list.Add(opaque.get(), nullptr), 2);
  list.Draw(screen->Canvas(), 0, 0, 2);
  EXPECT_TRUE(Matches(*screen, {"rmgy", "mmyb"}, "image_list_opaque"));

  // A mask: white is transparent.
  auto mask = FromArt({"#.", ".#"}, pf1bit);
  // Black mask pixels draw the image and white ones leave the screen unchanged, so only the
  // diagonal r and m appear, as index 3.
  list.Add(opaque.get(), mask.get());
  auto blank = FromArt({"..", ".."});
  list.Draw(blank->Canvas(), 0, 0, 3);
  EXPECT_TRUE(Matches(*blank, {"r.", ".m"}, "image_list_mask"));

  // Red becomes the key here, so the red pixel of image 4 is left out and the yellow shows in its
  // place.
  list.AddMasked(opaque.get(), clRed);
  auto other = FromArt({"yy", "yy"});
  list.Draw(other->Canvas(), 0, 0, 4);
  EXPECT_TRUE(Matches(*other, {"ym", "mm"}, "image_list_add_masked"));
  list.Draw(other->Canvas(), 0, 0, 99);  // no such image: nothing
  // Changing the image width empties the list.
  list.SetWidth(3);
  EXPECT_EQ(list.Count(), 0);
}
