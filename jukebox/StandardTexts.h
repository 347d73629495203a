// Standard texts of the current language by number, each with the English
// text it shows when the language library has none.
#pragma once

#include <string>

#include "services/TextSource.h"

inline std::string StdText(int n, const std::string& english) {
  return ORMLGlobal ? ORMLGlobal->getStdResource(n, english) : english;
}
