#include "services/HelpViewer.h"

#include "platform/core/Files.h"
#include "services/UrlLauncher.h"

namespace {

// Opened without waiting for the browser (any mode but 3).
constexpr uint16_t kOpenAndGoOn = 2;

}  // namespace

bool CWinCHMHelp::Show(const std::string& helpFolder, const std::string& topic, bool close) {
  // Closing needs nothing from the browser, so it only reports success.
  if (close) return true;
  const std::string page = IncludeTrailingPathDelimiter(helpFolder) + topic;
  if (topic.empty() || !FileExists(page)) return false;
  new USdkUrlLauncher(0, false, kOpenAndGoOn, FileAddress(page));
  return true;
}

std::string CWinCHMHelp::FileAddress(const std::string& path) { return "file://" + PercentEncode(ExpandFileName(path), "/"); }
