// What a folder tree holds, links not followed: each path under the root
// with "dir", "link -> target" or the file's bytes.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "tests/support/TestSupport.h"

inline std::map<std::string, std::string> SnapshotTree(const std::string& root) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> tree;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
    // Lexically: a link is named where it stands, not where it leads.
    const std::string path = e.path().lexically_relative(root).string();
    if (e.is_symlink()) {
      tree[path] = "link -> " + fs::read_symlink(e.path()).string();
    } else if (e.is_directory()) {
      tree[path] = "dir";
    } else {
      tree[path] = testsupport::ReadFile(e.path().string());
    }
  }
  return tree;
}
