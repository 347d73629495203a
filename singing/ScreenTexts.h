// Texts of the singing screen and its dialogs.
#pragma once

#include <string>

#include "services/TextSource.h"

// Standard text n of the current language, english without a text source.
inline std::string ScreenText(int n, const char* english) {
  return ORMLGlobal ? ORMLGlobal->getStdResource(n, english) : english;
}

// The text as labels and menus show it as written: each '&' doubled, since
// they read a single one as the mark of an accelerator letter.
inline std::string DoubleAmpersands(const std::string& text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '&') out += '&';
  }
  return out;
}
