// Writes zip archives for the import tests, hostile ones included: any stored
// name, a Unix mode in the external attributes (links, folders) and a CRC
// that does not match the data.
#pragma once

#include <cstdint>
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

// Hostile edits of an archive WriteZip wrote (items counted from 0), each
// false when the archive is not laid out as expected:
// the uncompressed size item `index` states, in its directory entry and its
// local header alike, so a reader finds them agreeing;
bool SetStatedSize(const std::string& path, int index, uint32_t size);
// the directory entry of item `from` pointed at the local header, and so the
// data, of item `to` (their names must be of one length and their data the
// same, as a reader compares them).
bool ShareData(const std::string& path, int from, int to);
