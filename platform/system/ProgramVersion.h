// The program's version, fixed when it is built (the project's version).
#pragma once

#include <cstdint>
#include <string>

struct TVersionNumbers {
  uint16_t Major = 0;
  uint16_t Minor = 0;
  uint16_t Release = 0;
  uint16_t Build = 0;
};

TVersionNumbers ProgramVersion();
// True when path names the running program's own file: the same file, by
// device and inode, as /proc/self/exe (a link or another name for it
// counts; a copy does not).
bool IsRunningProgramFile(const std::string& path);
