#include "importtool/ImportSettings.h"

#include <algorithm>

namespace {

constexpr int kDefaultConnectSeconds = 20, kDefaultStallSeconds = 30;
// Half an hour fetches the largest archive accepted over a line of about
// 1.2 Mbit/s; a server that trickles is given up after it, not kept waiting
// for ever.
constexpr int kDefaultTimeLimitSeconds = 1800;
// Several times what a sample archive of a few hundred songs weighs, and a
// stop to a server that sends without end long before the disk fills.
constexpr int kDefaultMaxDownloadKb = 256 * 1024;

// The setting, or the fallback when it is missing or not above 0.
uint64_t Positive(TCustomIniFile& ini, const char* section, const char* key, uint64_t fallback) {
  const int value = ini.ReadInteger(section, key, 0);
  return value > 0 ? uint64_t(value) : fallback;
}

uint32_t Milliseconds(TCustomIniFile& ini, const char* key, int fallbackSeconds) {
  const uint64_t seconds = Positive(ini, "Download", key, uint64_t(fallbackSeconds));
  return uint32_t(std::min<uint64_t>(seconds * 1000, UINT32_MAX));
}

}  // namespace

TDownloadSettings ReadDownloadSettings(TCustomIniFile& ini) {
  TDownloadSettings settings;
  settings.host = ini.ReadString("Download", "host", "");
  while (!settings.host.empty() && settings.host.back() == '/') settings.host.pop_back();
  settings.connectTimeoutMs = Milliseconds(ini, "connect.timeout", kDefaultConnectSeconds);
  settings.stallTimeoutMs = Milliseconds(ini, "stall.timeout", kDefaultStallSeconds);
  settings.timeLimitMs = Milliseconds(ini, "time.limit", kDefaultTimeLimitSeconds);
  settings.maxBytes = Positive(ini, "Download", "size.limit.kb", kDefaultMaxDownloadKb) * 1024;
  return settings;
}

TUnpackLimits ReadUnpackLimits(TCustomIniFile& ini) {
  const TUnpackLimits defaults;
  TUnpackLimits limits;
  limits.itemBytes = Positive(ini, "Unpack", "item.size.limit.kb", defaults.itemBytes / 1024) * 1024;
  limits.totalBytes = Positive(ini, "Unpack", "total.size.limit.kb", defaults.totalBytes / 1024) * 1024;
  limits.itemCount = Positive(ini, "Unpack", "item.count.limit", defaults.itemCount);
  return limits;
}
