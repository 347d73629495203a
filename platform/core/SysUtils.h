// String and number helpers of the class library's run-time library.
//
// Texts are 8-bit strings. Case rules are ASCII only: bytes above 127 are
// never folded, so texts in any 8-bit character set compare the same way on
// every machine. Numbers are read and written with '.' as the decimal
// separator whatever the C locale says.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Blanks are spaces and control characters (bytes up to 32).
std::string Trim(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);

std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);

// Three-way comparisons: negative, zero or positive.
// CompareText ignores ASCII case; CompareStr compares bytes as unsigned.
int CompareText(std::string_view a, std::string_view b);
int CompareStr(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);

std::string IntToStr(int64_t value);
// Upper-case hexadecimal digits, at least `digits` of them (zero-padded).
// Negative values show their two's complement over the argument's width.
std::string IntToHex(int value, int digits);
std::string IntToHex(int64_t value, int digits);

// Integer texts: an optional sign, then decimal digits, or hexadecimal digits
// after "$", "0x" or "0X". No blanks around the number. Decimal values must
// fit in a 32-bit int; hexadecimal ones may use all 32 bits ("$FFFFFFFF" is -1).
bool TryStrToInt(std::string_view text, int& value);
// Raises EConvertError "'text' is not a valid integer value".
int StrToInt(std::string_view text);
int StrToIntDef(std::string_view text, int fallback);

// Floating-point texts: optional blanks, an optional sign, digits with an
// optional '.', an optional exponent ("1.5E-3"); no infinities, no NaN.
bool TryStrToFloat(std::string_view text, double& value);
double StrToFloatDef(std::string_view text, double fallback);
// The shortest form with up to 15 significant digits: "0.1", "42", "1.5E-7".
std::string FloatToStr(double value);

// printf-style formatting into a text of any length.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

enum TReplaceFlag : unsigned { rfReplaceAll = 1, rfIgnoreCase = 2 };
// Replaces the first (or, with rfReplaceAll, every) occurrence of `from`.
// Replaced text is not searched again. An empty `from` changes nothing.
std::string StringReplace(std::string_view text, std::string_view from, std::string_view to,
                          unsigned flags);
