// The four version numbers shown on the splash. Only the running program's
// own file has them (the project's version, fixed when it is built).
#pragma once

#include <cstdint>
#include <string>

// True with the numbers when fileName is the running program's file (by
// device and inode, whatever name reaches it); false and 0.0.0.0 otherwise.
bool GetFileVersionNumbers(const std::string& fileName, uint16_t& major, uint16_t& minor, uint16_t& release,
                           uint16_t& build);
