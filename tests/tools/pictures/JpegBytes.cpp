/*
 * Compresses a bitmap into an in-memory JPEG with libjpeg. The encoder writes into a buffer that
 * jpeg_mem_dest allocates, each 32-bit row is unpacked into RGB bytes one scanline at a time, and
 * the buffer is copied into a string and then freed.
 */
#include "tests/tools/pictures/JpegBytes.h"

#include <jpeglib.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/gfx/Bitmap.h"

std::string JpegBytes(TBitmap& picture, int quality) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = JDIMENSION(picture.Width());
  cinfo.image_height = JDIMENSION(picture.Height());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> line(size_t(picture.Width()) * 3);
  picture.SetPixelFormat(pf32bit);
  while (cinfo.next_scanline < cinfo.image_height) {
    const auto* src = static_cast<const uint32_t*>(picture.ScanLine(int(cinfo.next_scanline)));
    for (int x = 0; x < picture.Width(); ++x) {
      // Bits 16 to 23 of each pixel become red, bits 8 to 15 green and bits 0 to 7 blue; for
      // example, 0x00FF8000 gives 255, 128, 0.
      line[size_t(x) * 3] = JSAMPLE(src[x] >> 16);
      line[size_t(x) * 3 + 1] = JSAMPLE(src[x] >> 8);
      line[size_t(x) * 3 + 2] = JSAMPLE(src[x]);
    }
    JSAMPROW rows[1] = {line.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::string bytes(reinterpret_cast<const char*>(buffer), size);
  // jpeg_mem_dest allocated the buffer with malloc, so it is released with free once its bytes are
  // copied.
  std::free(buffer);
  return bytes;
}
