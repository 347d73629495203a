// The orders of the song lists, as three-way comparisons of two catalogue
// items through their loaded entries: negative puts the first item first.
// Each is a strict weak order, so the lists can be sorted with any sort.
#pragma once

#include <string_view>

#include "engine/catalogue/MemoryEntry.h"

// Texts in dictionary order: letters compare without regard to case first
// ("abba" next to "ABBA", both before "Bee"), and only texts that differ
// in case alone are ordered by it, lower case first.
int CompareSongTexts(std::string_view a, std::string_view b);

// Artist, title, file size, CRC; all ascending.
int CompareEntriesByArtist(const TMidiMemoryEntry& a, const TMidiMemoryEntry& b);
// Rating descending, then title, artist, file size ascending.
int CompareEntriesByRating(const TMidiMemoryEntry& a, const TMidiMemoryEntry& b);
// Play count descending, then title, artist, file size, CRC ascending.
int CompareEntriesByPlayCount(const TMidiMemoryEntry& a, const TMidiMemoryEntry& b);
// Best score descending; between equal scores above 0 the best player's
// name; then title, artist, file size, CRC ascending.
int CompareEntriesByBestScore(const TMidiMemoryEntry& a, const TMidiMemoryEntry& b);
