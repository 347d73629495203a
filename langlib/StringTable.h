// The library's one string table, sorted by id. The build writes it from
// the texts in strings/ (see build/make_string_table.cpp); every string is
// in its language's 8-bit character set and none is empty.
#pragma once

struct TLocString {
  unsigned id;
  unsigned length;
  const char* bytes;  // length bytes, then a zero
};

extern const TLocString kLocStrings[];
extern const unsigned kLocStringCount;
