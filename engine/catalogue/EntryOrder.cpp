/*
 * Implements the song-list orders declared in EntryOrder.h. Each public comparison first maps both
 * items to their loaded entries, using one shared empty entry for an item that has none. It then
 * applies its leading key, reversing the operands when that key is descending. Remaining ties go
 * to ByKeys, which walks a list of key functions until one of them differs. Every text key goes
 * through CompareSongTexts.
 */
#include "engine/catalogue/EntryOrder.h"

#include <cctype>
#include <initializer_list>

namespace {

// Uses only operator<, so any ordered type works, unsigned CRCs and size_t lengths included.
template <typename T>
int Compare(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// An item whose record is not loaded sorts as an empty song.
const TMidiEntry& EntryOf(const TMidiMemoryEntry& item) {
  // Function-local static, built once and shared by every call, so an unloaded item costs no
  // allocation.
  static const TMidiEntry empty;
  return item.Entry ? *item.Entry : empty;
}

// The keys every order ends with, in this order; each a three-way result.
int CompareTitle(const TMidiEntry& a, const TMidiEntry& b) { return CompareSongTexts(a.GetTitle(), b.GetTitle()); }
int CompareArtist(const TMidiEntry& a, const TMidiEntry& b) { return CompareSongTexts(a.GetArtist(), b.GetArtist()); }
int CompareSize(const TMidiEntry& a, const TMidiEntry& b) { return Compare(a.FileSize, b.FileSize); }
int CompareCrc(const TMidiEntry& a, const TMidiEntry& b) { return Compare(a.Crc, b.Crc); }

using KeyCompare = int (*)(const TMidiEntry&, const TMidiEntry&);

// The first key that tells the two apart decides.
int ByKeys(const TMidiEntry& a, const TMidiEntry& b, std::initializer_list<KeyCompare> keys) {
  // Returns 0 only when every listed key ties.
  for (KeyCompare key : keys)
    if (int result = key(a, b); result != 0) return result;
  return 0;
}

}  // namespace

// Ordering is decided in three stages: the first case-folded difference, then length, then the
// first case-only difference.
int CompareSongTexts(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  int byCase = 0;
  for (size_t i = 0; i < n; ++i) {
    const auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
    // For example, "abba" against "Bee" stops here at 'a' < 'b' and returns -1.
    if (int folded = Compare(std::tolower(ca), std::tolower(cb)); folded != 0) return folded;
    // Lower case first: 'a' (0x61) after 'A' (0x41) in bytes, so reverse.
    if (byCase == 0 && ca != cb) byCase = Compare(cb, ca);
  }
  // Length outranks case, so "ab" sorts before "AbC" even though the case differs at the first
  // letter.
  if (int length = Compare(a.size(), b.size()); length != 0) return length;
  return byCase;
}

int CompareEntriesByArtist(const TMidiMemoryEntry& a, const TMidiMemoryEntry& b) {
  return ByKeys(EntryOf(a), EntryOf(b), {CompareArtist, CompareTitle, CompareSize, CompareCrc});
}

int CompareEntriesByRating(const TMidiMemoryEntry& a, const TMidiMemoryEntry& b) {
  const TMidiEntry &x = EntryOf(a), &y = EntryOf(b);
  // y is compared with x, the reverse of the others, so the higher rating comes first.
  if (int rating = Compare(y.Rating, x.Rating); rating != 0) return rating;
  return ByKeys(x, y, {CompareTitle, CompareArtist, CompareSize});
}

int CompareEntriesByPlayCount(const TMidiMemoryEntry& a, const TMidiMemoryEntry& b) {
  const TMidiEntry &x = EntryOf(a), &y = EntryOf(b);
  if (int plays = Compare(y.PlayCount, x.PlayCount); plays != 0) return plays;
  return ByKeys(x, y, {CompareTitle, CompareArtist, CompareSize, CompareCrc});
}

int CompareEntriesByBestScore(const TMidiMemoryEntry& a, const TMidiMemoryEntry& b) {
  const TMidiEntry &x = EntryOf(a), &y = EntryOf(b);
  const int32_t best = x.GetHighScore(0);
  if (int score = Compare(y.GetHighScore(0), best); score != 0) return score;
  // The scores are equal here, so best > 0 means both songs hold a top score and their players'
  // names can decide.
  if (best > 0) {
    if (int name = CompareSongTexts(x.GetHighScoreName(0), y.GetHighScoreName(0)); name != 0) return name;
  }
  return ByKeys(x, y, {CompareTitle, CompareArtist, CompareSize, CompareCrc});
}
