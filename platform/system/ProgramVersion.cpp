/*
 * Reports the version numbers the build defines, and checks by device and inode whether a path
 * names the running executable.
 */
#include "platform/system/ProgramVersion.h"

#include <sys/stat.h>

TVersionNumbers ProgramVersion() {
  return {LARKSPUR_VERSION_MAJOR, LARKSPUR_VERSION_MINOR, LARKSPUR_VERSION_RELEASE, LARKSPUR_VERSION_BUILD};
}

bool IsRunningProgramFile(const std::string& path) {
  struct stat file {}, self {};
  if (path.empty() || ::stat(path.c_str(), &file) != 0 || ::stat("/proc/self/exe", &self) != 0) return false;
  return file.st_dev == self.st_dev && file.st_ino == self.st_ino;
}
