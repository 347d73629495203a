// A breadth-first walk of a folder tree: the root first, then the folders
// found in it in its listing's order, then the folders found in those, level
// by level.
//
// Links to folders are followed, but no folder (device and inode) is listed
// twice, so a link back to an ancestor or two folders linking to each other
// end the walk like any tree. A folder is listed under the path by which the
// walk first reached it, built from the root as given. A folder that cannot
// be listed (missing, no permission) is passed over.
#pragma once

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "platform/core/FileIdentity.h"
#include "platform/core/Files.h"

class TFolderWalk {
 public:
  explicit TFolderWalk(const std::string& root);

  // Lists the next folder of the walk: its path with a trailing delimiter in
  // `folder` and its entries that are not folders, in listing order (as
  // ListDirectory gives them), in `files`; its sub-folders join the walk.
  // False when every folder has been listed.
  bool Next(std::string& folder, std::vector<TDirEntry>& files);

 private:
  // Queues the folder unless a folder of the same identity was queued before.
  void Queue(const std::string& path);

  std::deque<std::string> queue_;
  std::set<TFileIdentity> queued_;
};
