// How the singing screen and its dialogs show their texts.
#pragma once

#include <string>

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
