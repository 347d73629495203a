// The unpacker's temporary files: each item is written under a name of the
// form ".unpack-<process id>-<number>.tmp" in the target folder and renamed
// to its own name once whole. A process killed while unpacking leaves such a
// file behind; the next unpacking into that folder removes it.
#pragma once

#include <string>
#include <string_view>

// The prefix every temporary name begins with. An archive item whose name
// begins so is given another name (see UnpackedNameOf), so no song can be
// taken for a leftover.
inline constexpr std::string_view kUnpackTemporaryPrefix = ".unpack-";

// Creates a new temporary file in the folder (exclusively, links never
// followed) and returns its descriptor with its name, or -1 with errno set.
int CreateUnpackTemporary(int folder, std::string& name);

// Whether the name is one CreateUnpackTemporary makes, and which process
// made it.
bool IsUnpackTemporaryName(std::string_view name, long* processId = nullptr);

// Removes the temporary files that unpackers which no longer run left in the
// folder: only names of the unpacker's own making, only regular files, and
// never through a link (a link of such a name is left alone). Returns how
// many were removed.
int RemoveStaleUnpackTemporaries(int folder);
