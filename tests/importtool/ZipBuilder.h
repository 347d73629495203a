// Writes zip archives for the import tests, hostile ones included: any stored
// name, a Unix mode in the external attributes (links, folders) and a CRC
// that does not match the data.
#pragma once

#include <string>
#include <vector>

struct TZipItem {
  std::string name;
  std::string data;
  unsigned unixMode = 0100644;  // 0120777: a link whose target is the data
  bool wrongCrc = false;        // stored as it is, with a CRC off by one
};

// False when the archive could not be written.
bool WriteZip(const std::string& path, const std::vector<TZipItem>& items);
