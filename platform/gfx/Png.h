// Writing a bitmap as a PNG file: the headless presenter's screenshots and
// the pictures tests leave behind for a person to look at.
#pragma once

#include <string>

class TBitmap;

// Writes the bitmap's pixels as an 8-bit RGB PNG. Returns false when the
// bitmap is empty or the file cannot be written.
bool SavePngFile(TBitmap& bitmap, const std::string& path);
