// The import tool's settings in "LKSNetImport.ini": where the sample archive
// comes from, and the bounds on fetching and unpacking it. The tool only
// reads them. A value that is missing, not a whole number or not above 0
// gives the default.
//
//   [Download] host             the server, as "http://name[:port]"; empty: none
//              connect.timeout  seconds to set up the connection
//              stall.timeout    seconds without a byte before the download fails
//              time.limit       seconds the whole download may take
//              size.limit.kb    the largest archive accepted, in KB
//   [Unpack]   item.size.limit.kb, total.size.limit.kb, item.count.limit
//                               the bounds of TUnpackLimits, sizes in KB
#pragma once

#include <cstdint>
#include <string>

#include "importtool/SampleArchive.h"
#include "platform/core/IniFiles.h"

struct TDownloadSettings {
  std::string host;  // without a trailing '/'
  uint32_t connectTimeoutMs = 0;
  uint32_t stallTimeoutMs = 0;
  uint32_t timeLimitMs = 0;
  uint64_t maxBytes = 0;
};

TDownloadSettings ReadDownloadSettings(TCustomIniFile& ini);
TUnpackLimits ReadUnpackLimits(TCustomIniFile& ini);
