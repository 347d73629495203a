// Region data from pictures: one rectangle per run of taken pixels of a row,
// scanned from the top row down and each row from the left, in the
// rectangle-list layout that ExtCreateRegion takes (a 32-byte header with
// the count and the bounds 0, 0, width, height, then 16 bytes a rectangle).
// An empty picture gives no data. There is no cap on the rectangle count.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Stream.h"
#include "platform/gfx/Bitmap.h"

// The bitmap's shape keyed by its pixel at column 0 of the second row from
// the bottom: every pixel of another colour is taken. A bitmap of one row
// has no such pixel, and every pixel is taken.
std::vector<uint8_t> CreateRFromBmp(TBitmap* bitmap);
// The bitmap's pure black pixels (blue, green and red all 0).
std::vector<uint8_t> CreateRgnFromBmp(TBitmap* bitmap);

// The rectangle list of region data (its header checked); empty when the
// data is no rectangle list or is shorter than its count says.
std::vector<TRect> RegionDataRects(const std::vector<uint8_t>& data);

// The stored form of a shape ("Region"): a signed 32-bit little-endian byte
// count N, then N bytes of region data; 0 for no shape. Reading gives the N
// bytes (empty for none); a negative count, or one past the stream's end,
// raises EReadError before anything is allocated, as does a short count.
std::vector<uint8_t> ReadRegionProperty(TStream& stream);
// Writes the region's data with its count (a count of 0 for nullptr).
void WriteRegionProperty(TStream& stream, HRGN region);

// Every pixel that is not pure white (the shaped buttons' masks).
std::vector<uint8_t> CreateRgnFromNonWhite(TBitmap* bitmap);
