/*
 * Keeps the selection page's shown list and its page cursor in step. Each change to the list goes
 * back to the first page, whether by reset, clear, dropping taken songs or a new filter. FillSlots
 * copies the page on view into the eight slots.
 */
#include "jukebox/ImportSelectionView.h"

#include "engine/catalogue/EntryCollection.h"
#include "jukebox/Paging.h"

void TImportSelectionView::Reset(const std::vector<TFoundSong>& songs) {
  shown_ = songs;
  appliedFilter_.clear();
  lyricsOnly_ = false;
  ToFirstPage();
}

void TImportSelectionView::Clear() {
  shown_.clear();
  ToFirstPage();
}

void TImportSelectionView::DropTaken(const std::unordered_set<std::string>& taken) {
  std::erase_if(shown_, [&](const TFoundSong& song) { return taken.count(song.Path) > 0; });
  ToFirstPage();
}

bool TImportSelectionView::Listed(const TImportScan& scan, const TFoundSong& song, const std::string& text) const {
  // With no text and the switch off, no record is needed, so unbuilt and failed songs show too;
  // any filter needs a built record.
  if (text.empty() && !lyricsOnly_) return true;
  TMidiEntry* record = scan.RecordOf(song);
  if (!record) return false;
  if (lyricsOnly_ && record->LyricTrack < 0) return false;
  return text.empty() || record->Matches(text);
}

void TImportSelectionView::ApplyFilter(const TImportScan& scan, const std::string& text) {
  appliedFilter_ = text;
  shown_.clear();
  for (const TFoundSong& song : scan.NewSongs())
    if (Listed(scan, song, text)) shown_.push_back(song);
  ToFirstPage();
}

void TImportSelectionView::ToFirstPage() { pages_.ToFirst(); }

void TImportSelectionView::FillSlots() {
  for (int i = 0; i < kSlotCount; ++i) {
    const size_t at = pages_.FirstItem() + size_t(i);
    slots_[size_t(i)] = at < shown_.size() ? shown_[at] : TFoundSong{};
  }
}
