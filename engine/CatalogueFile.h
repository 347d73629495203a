// The layout of a catalogue file: the version text "1.0", the number of
// records as a 4-byte binary block, then the records. The count's payload
// sits at a fixed offset, so it can be brought up to date after every append
// without rewriting anything else.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Stream.h"

extern const char kCatalogueVersion[];  // "1.0"
// Where the record count's 4 bytes lie: after the version block and the
// count block's header.
constexpr int64_t kCatalogueCountOffset = 30 + 3 + 30;
constexpr int64_t kCatalogueHeaderSize = kCatalogueCountOffset + 4;

// Writes the version and count blocks at the stream's position.
void WriteCatalogueHeader(TStream& stream, int32_t count);
// Sets the stored count, when the stream starts with a catalogue header.
bool StoreCatalogueCount(TStream& stream, int32_t count);
// Adds to the stored count; false when the stream holds no catalogue header.
bool AddToCatalogueCount(TStream& stream, int32_t added);

// Tests stop a writing process at chosen steps to prove that a crash there
// loses nothing. Steps: "append" (a record is written, its count not yet),
// "record" (WriteAll wrote one more record), "saved" (the new catalogue is
// complete but not yet in place), "renamed" (it is in place).
using TCatalogueStepHook = void (*)(const char* step);
void SetCatalogueStepHook(TCatalogueStepHook hook);
void CatalogueStep(const char* step);
