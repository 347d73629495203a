// Finding song files under a folder, with the platform's breadth-first walk
// (FolderWalk.h): each folder is listed once, however many links lead to it,
// so a link that points back up the tree cannot make it run forever.
#pragma once

#include <memory>
#include <string>

#include "platform/core/StringList.h"

// The song files the import looks for, as the walk takes extension lists:
// separated by apostrophes.
inline constexpr char kSongExtensions[] = ".KAR'.MID'.MIDI";

// Whether the extension (with its dot) is one of the list's, ignoring case.
bool ExtensionInList(const std::string& extension, const std::string& extensionList);

// The full paths of the files under root whose extension is in the list,
// folder by folder in breadth-first order, each folder in its listing's
// order. The caller owns the list.
std::unique_ptr<TStringList> FindFilesByExtension(const std::string& root,
                                                  const std::string& extensionList);

