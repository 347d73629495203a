/*
 * Reads the device and inode that a path names on the disk, links followed, into a TFileIdentity.
 */
#include "platform/core/FileIdentity.h"

#include <sys/stat.h>

bool GetFileIdentity(const std::string& path, TFileIdentity& identity) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  identity.Device = static_cast<uint64_t>(st.st_dev);
  identity.Inode = static_cast<uint64_t>(st.st_ino);
  return true;
}
