/*
 * Copies a bitmap's pixels row by row into a packed RGB buffer and hands it to libpng's simplified
 * write API.
 */
#include "platform/gfx/Png.h"

#include <png.h>

#include <vector>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/GdiObjects.h"
#include "platform/gfx/PixelRows.h"

bool SavePngFile(TBitmap& bitmap, const std::string& path) {
  auto bmp = gdi::FindBitmap(bitmap.Handle());
  // A handle with no bitmap behind it, or a side of zero, writes nothing.
  if (!bmp || bmp->width == 0 || bmp->height == 0) return false;
  const int w = bmp->width, h = bmp->height;
  std::vector<uint8_t> rgb(std::size_t(w) * h * 3);
  std::vector<uint32_t> row(static_cast<std::size_t>(w));
  for (int y = 0; y < h; ++y) {
    gdi::ReadRow(*bmp, 0, y, w, row.data());
    uint8_t* out = rgb.data() + std::size_t(y) * w * 3;
    for (int x = 0; x < w; ++x) {
      // The working word is 0x00RRGGBB, and PNG_FORMAT_RGB wants R, G, B bytes in that order.
      out[3 * x] = uint8_t(row[x] >> 16);
      out[3 * x + 1] = uint8_t(row[x] >> 8);
      out[3 * x + 2] = uint8_t(row[x]);
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(w);
  image.height = png_uint_32(h);
  image.format = PNG_FORMAT_RGB;
  // Rows are w * 3 bytes apart, top row first. png_image_free releases libpng's state whether or
  // not the write worked.
  const bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), w * 3, nullptr);
  png_image_free(&image);
  return ok;
}
