// Folder questions the screens ask of the data folders: is a folder empty,
// and which files does it hold.
#pragma once

#include <memory>
#include <string>

#include "platform/core/StringList.h"

// True when the folder holds no entry at all (hidden ones and sub-folders
// count), or when it cannot be searched (a missing folder).
bool IsDirectoryEmpty(const std::string& path);

// The full paths of the files (not sub-folders) of the folder whose
// attributes the mask asks for (0: any), in the listing's order, which is by
// name ignoring case, so a slide show runs the same way every time.
std::unique_ptr<TStringList> ListFilesOfDirectory(const std::string& path, int attributes);
