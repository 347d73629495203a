#include "services/ColorTools.h"

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A pair of characters read like strtol with base 16: leading blanks and a
// sign are allowed, digits are taken until the first that is not one.
int ReadPair(std::string_view pair) {
  size_t i = 0;
  while (i < pair.size() && (pair[i] == ' ' || pair[i] == '\t')) ++i;
  bool negative = false;
  if (i < pair.size() && (pair[i] == '+' || pair[i] == '-')) negative = pair[i++] == '-';
  int value = 0;
  for (; i < pair.size() && HexDigit(pair[i]) >= 0; ++i) value = value * 16 + HexDigit(pair[i]);
  return (negative ? -value : value) & 0xFF;
}

}  // namespace

TColor HexToColor(std::string_view text) {
  if (text.size() < 6) return 0;
  return ReadPair(text.substr(0, 2)) | ReadPair(text.substr(2, 2)) << 8 | ReadPair(text.substr(4, 2)) << 16;
}
