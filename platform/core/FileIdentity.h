// Which file or folder a path names on the disk, whatever way it was reached:
// two paths name the same one when their identities are equal, as a link and
// its target do. Walks of folder trees use it to list no folder twice.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

struct TFileIdentity {
  uint64_t Device = 0;
  uint64_t Inode = 0;
  friend auto operator<=>(const TFileIdentity&, const TFileIdentity&) = default;
};

// The identity of what path names, links followed; false when it cannot be
// reached (missing, a broken link, no permission on a folder above it).
bool GetFileIdentity(const std::string& path, TFileIdentity& identity);
