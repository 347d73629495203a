// Typing a letter in a list of rows (list box, folder tree) selects the next
// row whose text starts with it, case-insensitively, searching from the row
// after the selected one and round to it, so typing the same letter again
// walks through the rows that start with it.
#pragma once

#include <cctype>
#include <string>

// The row found, or -1. selected may be -1 (none); textOf(i) gives row i's
// text as drawn.
template <class TextOf>
int NextRowStartingWith(char letter, int count, int selected, TextOf&& textOf) {
  const auto folded = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  const int from = selected < 0 ? -1 : selected;
  for (int step = 1; step <= count; ++step) {
    const int i = (from + step) % count;
    const std::string text = textOf(i);
    if (!text.empty() && folded(text[0]) == folded(letter)) return i;
  }
  return -1;
}
