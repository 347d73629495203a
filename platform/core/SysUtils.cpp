/*
 * String and number helpers that work on bytes: trimming, ASCII case mapping, case-insensitive
 * comparison, integer and float conversion in both directions, printf-style formatting and
 * search-and-replace. Case handling changes only ASCII letters, so the bytes of multibyte UTF-8
 * characters pass through unchanged and keep their length. The parsers check the whole text
 * themselves: TryStrToInt reads digits through ReadDigits with a range limit, and TryStrToFloat
 * checks the grammar with IsDecimalFloat before calling std::from_chars. StrToInt, which raises,
 * and the defaulting Def functions are thin wrappers over the Try functions.
 */
#include "platform/core/SysUtils.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "platform/core/Exceptions.h"

namespace {

// Every control character and the space count as blank. The unsigned cast keeps bytes 0x80 and
// above, such as UTF-8 lead bytes, from being trimmed.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The -1 marks a character that is not a hex digit, which ReadDigits treats as a bad digit.
int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the digits of an integer text (after its sign and prefix) into an
// unsigned value no larger than `limit`; false on a bad digit or overflow.
bool ReadDigits(std::string_view digits, unsigned base, uint64_t limit, uint64_t& value) {
  if (digits.empty()) return false;
  value = 0;
  for (char c : digits) {
    int d = base == 16 ? HexDigitValue(c) : (IsDigit(c) ? c - '0' : -1);
    if (d < 0) return false;
    // The limit is checked after each digit. Since the limit is at most 0xFFFFFFFF and value stays
    // at or below it before the multiply, value * 16 + 15 never wraps a uint64_t. With the limit
    // 2147483647, "2147483648" fails on its last digit.
    value = value * base + static_cast<unsigned>(d);
    if (value > limit) return false;
  }
  return true;
}

// True when text is a plain decimal floating-point number: a sign, digits
// with at most one '.', at least one digit, then an optional exponent.
bool IsDecimalFloat(std::string_view text) {
  // Accepts ".5", "5." and "-1e+3". Rejects "inf", "nan", "1e", "." and texts with inner blanks,
  // some of which std::from_chars would accept.
  size_t i = 0, n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < n && IsDigit(text[i])) ++i, ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    size_t exponentDigits = 0;
    while (i < n && IsDigit(text[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  // Any character left after the number fails the whole text.
  return i == n;
}

}  // namespace

std::string TrimLeft(std::string_view text) {
  size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  return std::string(text.substr(start));
}

std::string TrimRight(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && IsBlank(text[end - 1])) --end;
  return std::string(text.substr(0, end));
}

// Trims both ends of one view, and a text that is all blank gives an empty string.
std::string Trim(std::string_view text) {
  size_t start = 0, end = text.size();
  while (start < end && IsBlank(text[start])) ++start;
  while (end > start && IsBlank(text[end - 1])) --end;
  return std::string(text.substr(start, end - start));
}

std::string UpperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = AsciiUpper(c);
  return result;
}

std::string LowerCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = AsciiLower(c);
  return result;
}

// Compares the uppercased bytes as unsigned values. On an equal prefix the shorter text comes
// first: "ab" against "ABC" gives -1, and "b" against "A" gives 1.
int CompareText(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    auto ca = static_cast<unsigned char>(AsciiUpper(a[i]));
    auto cb = static_cast<unsigned char>(AsciiUpper(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int CompareStr(std::string_view a, std::string_view b) {
  int c = a.compare(b);  // char_traits<char> compares as unsigned char
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The length check skips the byte comparison for texts of different lengths.
bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareText(a, b) == 0;
}

std::string IntToStr(int64_t value) {
  // 24 bytes holds the longest int64 text, "-9223372036854775808", which is 20 characters.
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string IntToHex(int64_t value, int digits) {
  char buffer[24];
  // Negative values print as 64-bit two's complement, so -1 gives sixteen F characters. Padding
  // adds leading zeros up to digits and never cuts: IntToHex(255, 4) gives "00FF", and
  // IntToHex(4096, 2) gives "1000".
  auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<uint64_t>(value), 16);
  std::string hex = UpperCase(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
  if (digits > static_cast<int>(hex.size())) hex.insert(0, static_cast<size_t>(digits) - hex.size(), '0');
  return hex;
}

std::string IntToHex(int value, int digits) {
  // Going through uint32_t makes a negative int print in eight digits, so -1 gives "FFFFFFFF".
  return IntToHex(static_cast<int64_t>(static_cast<uint32_t>(value)), digits);
}

bool TryStrToInt(std::string_view text, int& value) {
  size_t i = 0;
  bool negative = false;
  // No blanks are skipped here, unlike in TryStrToFloat, so " 1" fails.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  unsigned base = 10;
  // The "0x" prefix needs a character after the '0', so the text "0" alone stays decimal. The
  // texts "", "-", "$" and "0x" fail because ReadDigits rejects empty digits.
  if (i < text.size() && text[i] == '$') {
    base = 16;
    i += 1;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  uint64_t magnitude = 0;
  if (base == 16) {
    // Hexadecimal texts give a 32-bit pattern, so "$FFFFFFFF" is -1.
    if (!ReadDigits(text.substr(i), 16, 0xFFFFFFFFu, magnitude)) return false;
    uint32_t bits = static_cast<uint32_t>(magnitude);
    // A minus sign on a hex text negates the 32-bit pattern, so "-$1" gives 0xFFFFFFFF, which is
    // -1.
    value = static_cast<int>(negative ? 0u - bits : bits);
    return true;
  }
  // The negative limit is one larger, so "-2147483648" parses while "2147483648" fails.
  const uint64_t limit = negative ? 2147483648u : 2147483647u;
  if (!ReadDigits(text.substr(i), 10, limit, magnitude)) return false;
  value = negative ? static_cast<int>(-static_cast<int64_t>(magnitude)) : static_cast<int>(magnitude);
  return true;
}

int StrToInt(std::string_view text) {
  int value = 0;
  if (!TryStrToInt(text, value))
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
  return value;
}

int StrToIntDef(std::string_view text, int fallback) {
  int value = 0;
  return TryStrToInt(text, value) ? value : fallback;
}

bool TryStrToFloat(std::string_view text, double& value) {
  std::string trimmed = Trim(text);
  if (!IsDecimalFloat(trimmed)) return false;
  const char* first = trimmed.data();
  const char* last = first + trimmed.size();
  if (*first == '+') ++first;  // from_chars takes no plus sign
  double parsed = 0;
  auto result = std::from_chars(first, last, parsed, std::chars_format::general);
  // A value outside the double range, such as "1e400", makes from_chars report an error, and the
  // call returns false.
  if (result.ec != std::errc() || result.ptr != last) return false;
  // value changes only on success, so the caller's value is kept on failure.
  value = parsed;
  return true;
}

double StrToFloatDef(std::string_view text, double fallback) {
  double value = 0;
  return TryStrToFloat(text, value) ? value : fallback;
}

std::string FloatToStr(double value) {
  char buffer[64];
  // Uses 15 significant digits in general format: 0.1 gives "0.1", and 1.0/3 gives
  // "0.333333333333333".
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  std::string text = UpperCase(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
  // "1.5E-07" -> "1.5E-7", "1E+20" -> "1E20": no plus sign, no padding zeros.
  size_t e = text.find('E');
  if (e == std::string::npos || text.compare(0, 3, "NAN") == 0) return text;
  std::string mantissa = text.substr(0, e);
  std::string exponent = text.substr(e + 1);
  bool negative = !exponent.empty() && exponent[0] == '-';
  // Skips the exponent's sign and leading zeros, and an exponent made only of zeros gives "0".
  size_t digits = exponent.find_first_not_of("+-0");
  return mantissa + "E" + (negative ? "-" : "") +
         (digits == std::string::npos ? "0" : exponent.substr(digits));
}

std::string Format(const char* format, ...) {
  char small[256];
  va_list args;
  va_start(args, format);
  va_list again;
  // The copy is needed because the first vsnprintf consumes args, and the second pass for long
  // texts uses again.
  va_copy(again, args);
  // vsnprintf returns the full length without the terminating NUL even when it cuts the text, so a
  // needed of 256 or more means the small buffer holds a cut text.
  int needed = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  std::string result;
  if (needed < 0) {
    result.clear();  // an invalid conversion gives an empty text
  } else if (static_cast<size_t>(needed) < sizeof small) {
    result.assign(small, static_cast<size_t>(needed));
  } else {
    // The extra byte is for the terminating NUL that vsnprintf writes.
    std::vector<char> large(static_cast<size_t>(needed) + 1);
    std::vsnprintf(large.data(), large.size(), format, again);
    result.assign(large.data(), static_cast<size_t>(needed));
  }
  va_end(again);
  return result;
}

std::string StringReplace(std::string_view text, std::string_view from, std::string_view to,
                          unsigned flags) {
  // An empty search text returns the input unchanged, because an empty match would never move the
  // search forward.
  if (from.empty()) return std::string(text);
  const bool ignoreCase = flags & rfIgnoreCase;
  // Uppercasing keeps the length, so positions found in the copies index the original text, and
  // the unmatched parts are appended with their original case.
  std::string haystack = ignoreCase ? UpperCase(text) : std::string(text);
  std::string needle = ignoreCase ? UpperCase(from) : std::string(from);
  std::string result;
  size_t done = 0;
  for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, done)) {
    result.append(text.substr(done, at - done));
    result.append(to);
    // The search resumes after each match, so matches never overlap and the inserted text is never
    // searched again. Replacing "aa" in "aaa" makes one replacement, and StringReplace("aXa", "x",
    // "yy", rfIgnoreCase | rfReplaceAll) gives "ayya".
    done = at + from.size();
    if (!(flags & rfReplaceAll)) break;
  }
  result.append(text.substr(done));
  return result;
}
