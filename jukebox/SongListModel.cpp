/*
 * Builds and keeps the song lists of the main window without touching any control. Rebuild gathers
 * the catalogue songs that the chosen panel and mode take into the base list. It orders them with
 * precomputed sort keys and, in two ranked modes, cuts the list to a configured size. ApplyFilter
 * then copies the matching base songs into the shown list and returns to the first page, so it
 * must follow Rebuild. Row queries map the six rows of the page on view onto the shown list, and
 * Drop and Remove take one song out of both lists.
 */
#include "jukebox/SongListModel.h"

#include <algorithm>
#include <cstdint>

#include "engine/catalogue/EntryOrder.h"
#include "jukebox/Paging.h"
#include "platform/core/SysUtils.h"

namespace {

// Count of TPlayListMode values; NextPlayListMode wraps by it, so BestRatings (4) gives (4 + 1) %
// 5 = 0, AllHits.
constexpr int kPlayListModes = 5;

using TEntryOrder = int (*)(const TMidiMemoryEntry&, const TMidiMemoryEntry&);

// A song with the keys its order looks at first, taken once before the sort
// so that most comparisons touch neither the record nor letter case: a
// number (descending counts as negated), then the first and second texts
// folded to lower case. Where the keys cannot tell two songs apart exactly
// as the order would (equal keys, or first texts that differ in case only)
// the order's own comparison decides, so the result is exactly that order.
struct TSortKey {
  int64_t number;
  const std::string* first;  // as the song has it
  std::string firstFolded, secondFolded;
  TMidiMemoryEntry* item;
};

// A record not in memory is keyed as a default song. Ratings and play counts are negated so an
// ascending sort puts the highest first: ratings 5 and 3 become -5 and -3. Any order other than
// the three named ones gets only the negated first high score and empty texts, leaving every tie
// to the order itself.
TSortKey KeyOf(TMidiMemoryEntry* item, TEntryOrder order) {
  static const TMidiEntry empty;
  const TMidiEntry& song = item->Entry ? *item->Entry : empty;
  static const std::string none;
  if (order == CompareEntriesByArtist)
    return {0, &song.GetArtist(), LowerCase(song.GetArtist()), LowerCase(song.GetTitle()), item};
  if (order == CompareEntriesByRating)
    return {-int64_t(song.Rating), &song.GetTitle(), LowerCase(song.GetTitle()), LowerCase(song.GetArtist()), item};
  if (order == CompareEntriesByPlayCount)
    return {-int64_t(song.PlayCount), &song.GetTitle(), LowerCase(song.GetTitle()), LowerCase(song.GetArtist()), item};
  return {-int64_t(song.GetHighScore(0)), &none, std::string(), std::string(), item};
}

void SortList(std::vector<TMidiMemoryEntry*>& list, TEntryOrder order) {
  std::vector<TSortKey> keys;
  keys.reserve(list.size());
  for (TMidiMemoryEntry* item : list) keys.push_back(KeyOf(item, order));
  // A stable sort, so songs the order ranks equal keep their catalogue order.
  std::stable_sort(keys.begin(), keys.end(), [order](const TSortKey& a, const TSortKey& b) {
    if (a.number != b.number) return a.number < b.number;
    if (const int first = a.firstFolded.compare(b.firstFolded); first != 0) return first < 0;
    // Second texts decide only when the first texts are identical as stored; first texts equal
    // once folded but differing in case skip straight to the order.
    if (*a.first == *b.first)
      if (const int second = a.secondFolded.compare(b.secondFolded); second != 0) return second < 0;
    return order(*a.item, *b.item) < 0;
  });
  // Writes the sorted pointers back over the list, which has the same length as the keys.
  for (size_t i = 0; i < keys.size(); ++i) list[i] = keys[i].item;
}

// Whether a PLAY LIST in mode lists the song, by the thresholds.
bool PlayListTakes(TPlayListMode mode, const TMidiEntry& song, const CJukeBoxConfig& t) {
  switch (mode) {
    case TPlayListMode::AllHits: return true;
    // A category of zero or less means the song is in no custom list.
    case TPlayListMode::RemainingHits: return song.Category <= 0;
    case TPlayListMode::GreatestHits: return song.PlayCount >= t.MinimumPlayCount;
    case TPlayListMode::BestScore: return song.GetHighScore(0) >= t.MinimumBestScore;
    case TPlayListMode::BestRatings: return song.Rating >= t.MinimumRating;
  }
  // Reached only by a mode value outside the five named ones, which lists nothing.
  return false;
}

}  // namespace

TPlayListMode NextPlayListMode(TPlayListMode mode) {
  return TPlayListMode((int(mode) + 1) % kPlayListModes);
}

void TSongListModel::Rebuild(UMidiEntryCollection& catalogue, const CJukeBoxConfig& thresholds) {
  base_.clear();
  TStream* file = catalogue.GetStream();
  for (int32_t i = 0; i < catalogue.Count(); ++i) {
    TMidiMemoryEntry* item = catalogue.Item(i);
    // With no catalogue file only records already in memory are looked at; a song that yields no
    // record is left out.
    const TMidiEntry* song = file ? item->GetEntry(*file) : item->Entry.get();
    if (song && Takes(*song, thresholds)) base_.push_back(item);
  }
  OrderAndCut(thresholds);
}

bool TSongListModel::Takes(const TMidiEntry& song, const CJukeBoxConfig& thresholds) const {
  // Panels 1 to 5 list the songs whose category equals the panel number; the PLAY LIST and
  // kNoListPanel (-1) go by the mode's thresholds.
  if (panel_ > kPlayListPanel) return song.Category == panel_;
  return PlayListTakes(mode_, song, thresholds);
}

void TSongListModel::OrderAndCut(const CJukeBoxConfig& thresholds) {
  // A negative size empties the list and one above the count keeps all: with 40 songs and a size
  // of 25, the first 25 after sorting stay.
  auto keepFirst = [this](int32_t count) { base_.resize(std::min(base_.size(), size_t(std::max(0, count)))); };
  // Every panel but the PLAY LIST, kNoListPanel included, is by artist and uncut.
  if (panel_ != kPlayListPanel) {
    SortList(base_, CompareEntriesByArtist);
    return;
  }
  switch (mode_) {
    case TPlayListMode::GreatestHits:
      SortList(base_, CompareEntriesByPlayCount);
      keepFirst(thresholds.GreatestHitsSize);
      break;
    case TPlayListMode::BestScore:
      SortList(base_, CompareEntriesByBestScore);
      keepFirst(thresholds.BestScoreSize);
      break;
    // Best ratings is ordered but keeps every song over the threshold; all hits and remaining hits
    // go by artist.
    case TPlayListMode::BestRatings: SortList(base_, CompareEntriesByRating); break;
    default: SortList(base_, CompareEntriesByArtist); break;
  }
}

void TSongListModel::ApplyFilter() {
  shown_.clear();
  if (filter_.empty()) {
    shown_ = base_;
  } else {
    for (TMidiMemoryEntry* item : base_)
      if (item->Entry && item->Entry->Matches(filter_)) shown_.push_back(item);
  }
  // The old page may lie past the end of the new list.
  pages_.ToFirst();
}

int TSongListModel::RowsOnPage() const {
  // With 14 shown songs and the page starting at song 12, this is 2; past the end it is 0, and it
  // is never more than kRows.
  return std::clamp(int(shown_.size()) - int(pages_.FirstItem()), 0, kRows);
}

TMidiMemoryEntry* TSongListModel::EntryOfRow(int row) const {
  if (row < 0 || row >= kRows) return nullptr;
  const size_t at = pages_.FirstItem() + size_t(row);
  return at < shown_.size() ? shown_[at] : nullptr;
}

bool TSongListModel::IsSelectedRow(int row) const {
  TMidiMemoryEntry* entry = EntryOfRow(row);
  return entry && entry == selected_;
}

bool TSongListModel::SelectedOnPage() const {
  for (int row = 0; row < kRows; ++row)
    if (IsSelectedRow(row)) return true;
  return false;
}

bool TSongListModel::Drop(TMidiMemoryEntry* entry) {
  base_.erase(std::remove(base_.begin(), base_.end(), entry), base_.end());
  const auto shown = std::find(shown_.begin(), shown_.end(), entry);
  // Measured before the erase: with the page starting at song 6, a song shown at index 11 counts
  // (11 < 12) and one at 12 does not.
  const bool onOrBeforePage = shown != shown_.end() && size_t(shown - shown_.begin()) < pages_.FirstItem() + kRows;
  if (shown != shown_.end()) shown_.erase(shown);
  pages_.KeepWithin(shown_.size());
  return onOrBeforePage;
}

bool TSongListModel::Remove(TMidiMemoryEntry* entry) {
  const bool onOrBeforePage = Drop(entry);
  // The selection is cleared only when it was this song.
  if (entry == selected_) selected_ = nullptr;
  return onOrBeforePage;
}

// Panel, mode, filter text and page position are left as they were.
void TSongListModel::Clear() {
  shown_.clear();
  base_.clear();
  selected_ = nullptr;
}
