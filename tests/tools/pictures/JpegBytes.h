// JPEG files made from bitmaps, for tests and benchmarks that need pictures
// the program decodes (the graphics layer reads JPEG but never writes it).
#pragma once

#include <string>

class TBitmap;

// The bitmap as the bytes of a baseline JPEG file.
std::string JpegBytes(TBitmap& picture, int quality = 90);
