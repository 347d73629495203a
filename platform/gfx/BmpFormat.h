// The BMP file format: reading every variant real skin files use (1, 4, 8,
// 16, 24 and 32 bits, bottom-up and top-down, RLE4 and RLE8, bit-field
// masks, the old 12-byte header) and writing 1-, 24- and 32-bit files.
#pragma once

#include <memory>

#include "platform/core/Stream.h"
#include "platform/gfx/GdiObjects.h"

namespace gdi {

// Reads a whole BMP file image from the stream's position. Masks with a
// black-and-white palette stay 1-bit, 32-bit files stay 32-bit, everything
// else becomes 24-bit. Raises EInvalidGraphic for data that is not a BMP
// image or ends early.
std::shared_ptr<GdiBitmap> ReadBmp(TStream& stream);

// The width and height the BMP file image at the stream's position declares,
// from its headers alone; raises as ReadBmp does for headers it refuses.
void ReadBmpSize(TStream& stream, int& width, int& height);

// Writes the bitmap as a bottom-up BMP file image at its own depth.
void WriteBmp(const GdiBitmap& bitmap, TStream& stream);

}  // namespace gdi
