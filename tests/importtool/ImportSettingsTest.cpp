// The import tool's settings as a user writes them in LKSNetImport.ini: the
// values given, and the documented defaults for what is missing or unusable.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "importtool/ImportSettings.h"
#include "platform/core/StringList.h"

namespace {

std::unique_ptr<TMemIniFile> IniOf(const std::string& text) {
  auto ini = std::make_unique<TMemIniFile>("/nonexistent/LKSNetImport.ini");
  TStringList lines;
  lines.SetText(text);
  ini->SetStrings(lines);
  return ini;
}

constexpr uint64_t kKb = 1024;

// Missing, 0, negative or not a number: each bound keeps its default
// (20 s to connect, 30 s without a byte, 1800 s in all, 256 MB to download;
// 32 MB a song, 1 GB an archive, 20000 items).
TEST(ImportSettings, AValueThatIsMissingOrNotAboveZeroGivesTheDefault) {
  const char* const values[] = {nullptr, "0", "-5", "ten", ""};
  for (const char* value : values) {
    SCOPED_TRACE(value == nullptr ? "missing" : value);
    std::string text = "[Download]\n[Unpack]\n";
    if (value != nullptr) {
      const std::string v = value;
      text = "[Download]\nconnect.timeout=" + v + "\nstall.timeout=" + v + "\ntime.limit=" + v +
             "\nsize.limit.kb=" + v + "\n[Unpack]\nitem.size.limit.kb=" + v + "\ntotal.size.limit.kb=" + v +
             "\nitem.count.limit=" + v + "\n";
    }
    const auto ini = IniOf(text);
    const TDownloadSettings download = ReadDownloadSettings(*ini);
    EXPECT_EQ(download.host, "");
    EXPECT_EQ(download.connectTimeoutMs, 20'000u);
    EXPECT_EQ(download.stallTimeoutMs, 30'000u);
    EXPECT_EQ(download.timeLimitMs, 1'800'000u);
    EXPECT_EQ(download.maxBytes, 262'144 * kKb);
    const TUnpackLimits unpack = ReadUnpackLimits(*ini);
    EXPECT_EQ(unpack.itemBytes, 32'768 * kKb);
    EXPECT_EQ(unpack.totalBytes, 1'048'576 * kKb);
    EXPECT_EQ(unpack.itemCount, 20'000u);
  }
}

TEST(ImportSettings, GivenValuesAreTakenInTheirUnits) {
  const auto ini = IniOf(
      "[Download]\nhost=http://songs.example:8080//\nconnect.timeout=5\nstall.timeout=7\ntime.limit=60\n"
      "size.limit.kb=64\n[Unpack]\nitem.size.limit.kb=1024\ntotal.size.limit.kb=4096\nitem.count.limit=9\n");
  const TDownloadSettings download = ReadDownloadSettings(*ini);
  EXPECT_EQ(download.host, "http://songs.example:8080");
  EXPECT_EQ(download.connectTimeoutMs, 5'000u);
  EXPECT_EQ(download.stallTimeoutMs, 7'000u);
  EXPECT_EQ(download.timeLimitMs, 60'000u);
  EXPECT_EQ(download.maxBytes, 64 * kKb);
  const TUnpackLimits unpack = ReadUnpackLimits(*ini);
  EXPECT_EQ(unpack.itemBytes, 1'024 * kKb);
  EXPECT_EQ(unpack.totalBytes, 4'096 * kKb);
  EXPECT_EQ(unpack.itemCount, 9u);

  // A time limit of some fifty days (4,294,968 seconds) means "as long as it
  // takes": it must not come out as a short one.
  const auto endless = IniOf("[Download]\ntime.limit=4294968\n");
  EXPECT_GE(ReadDownloadSettings(*endless).timeLimitMs, 24u * 3600 * 1000);
}

}  // namespace
