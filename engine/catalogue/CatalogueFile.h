// The layout of a catalogue file: the version text "1.0", the number of
// records as a 4-byte binary block, then the records. The count's payload
// sits at a fixed offset, so it can be brought up to date after every append
// without rewriting anything else.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Stream.h"

extern const char kCatalogueVersion[];  // "1.0"
// Where the record count's 4 bytes lie: after the version block and the
// count block's header.
constexpr int64_t kCatalogueCountOffset = 30 + 3 + 30;
constexpr int64_t kCatalogueHeaderSize = kCatalogueCountOffset + 4;

// Opens the catalogue for reading and writing, creating it when missing, and
// locks it against every other opener; a file in use elsewhere raises
// EFOpenError (EFCreateError). The lock is only taken once the path is seen
// to still name the file opened: a save elsewhere may have renamed a new
// catalogue over it in between, leaving a lock on a file no one reads.
std::unique_ptr<TFileStream> OpenCatalogueFile(const std::string& path);

// Writes the version and count blocks at the stream's position; false when
// the stream did not take them whole.
bool WriteCatalogueHeader(TStream& stream, int32_t count);
// Sets the stored count, when the stream starts with a catalogue header.
bool StoreCatalogueCount(TStream& stream, int32_t count);
// Adds to the stored count; false when the stream holds no catalogue header.
bool AddToCatalogueCount(TStream& stream, int32_t added);

// Makes way for a save's temporary file. A save killed before its rename
// leaves that file behind, as large as the catalogue; the next save removes
// it. Only a regular file under the name is taken for one of the program's
// own: a link (never followed), a folder or anything else is left alone, and
// the result is false while anything is in the way.
bool ClearSaveFile(const std::string& temporary);

// Tests stop a process at chosen steps to prove that a crash there loses
// nothing, or hold it there to force an order between two processes. Steps:
// "opened" (an existing catalogue is open, not yet locked), "append" (a
// record is written, its count not yet), "kept aside" (a damaged catalogue
// has its copy beside it), "record" (one more record is written for a save
// or a repair), "saved" (the new catalogue is complete but not yet in
// place), "renamed" (it is in place).
using TCatalogueStepHook = void (*)(const char* step);
void SetCatalogueStepHook(TCatalogueStepHook hook);
void CatalogueStep(const char* step);
