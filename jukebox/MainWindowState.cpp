/*
 * Puts the code of the language in use onto a page address.
 */
#include "jukebox/MainWindowState.h"

#include "services/UrlLauncher.h"

std::string TMainWindowState::PageWithLanguage(const std::string& address) const {
  // An empty address, or no language code, comes back unchanged.
  if (address.empty() || languageCode.empty()) return address;
  return AddQueryValue(address, "lang", languageCode);
}
