#include "platform/core/FolderWalk.h"

#include <utility>

TFolderWalk::TFolderWalk(const std::string& root) { Queue(root); }

bool TFolderWalk::Next(std::string& folder, std::vector<TDirEntry>& files) {
  std::vector<TDirEntry> entries;
  do {
    if (queue_.empty()) return false;
    folder = IncludeTrailingPathDelimiter(queue_.front());
    queue_.pop_front();
  } while (!ListDirectory(folder, entries));
  files.clear();
  for (TDirEntry& entry : entries) {
    if (entry.Attr & faDirectory) {
      Queue(folder + entry.Name);
    } else {
      files.push_back(std::move(entry));
    }
  }
  return true;
}

// A folder whose identity cannot be read is queued all the same: its listing
// fails on its own, and nothing else can tell it apart.
void TFolderWalk::Queue(const std::string& path) {
  TFileIdentity id;
  if (GetFileIdentity(path, id) && !queued_.insert(id).second) return;
  queue_.push_back(path);
}
