/*
 * Gives the running program's build-time version numbers, but only when the file asked about is
 * the running program's own file.
 */
#include "services/FileVersion.h"

#include "platform/system/ProgramVersion.h"

bool GetFileVersionNumbers(const std::string& fileName, uint16_t& major, uint16_t& minor, uint16_t& release,
                           uint16_t& build) {
  // Zeroed first, so a false answer still leaves 0.0.0.0.
  major = minor = release = build = 0;
  if (!IsRunningProgramFile(fileName)) return false;
  const TVersionNumbers version = ProgramVersion();
  major = version.Major;
  minor = version.Minor;
  release = version.Release;
  build = version.Build;
  return true;
}
