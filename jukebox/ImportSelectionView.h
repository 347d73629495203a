// What the import wizard's selection page shows, without a control: the
// shown list (the scan's new songs the text filter and the lyrics-only
// switch keep), the page on view and how many there are, and the slots, the
// songs of the page as last laid out. The wizard's page shows what this
// holds and tells it what the user did.
#pragma once

#include <array>
#include <string>
#include <unordered_set>
#include <vector>

#include "jukebox/ImportScan.h"
#include "jukebox/Paging.h"

class TImportSelectionView {
 public:
  // Songs a page shows, one a slot.
  static constexpr int kSlotCount = 8;
  using TSlots = std::array<TFoundSong, kSlotCount>;

  // ---- the shown list
  // Shows every song, unfiltered: no text applied and the lyrics-only switch
  // off. The first page is on view; the slots stay until FillSlots.
  void Reset(const std::vector<TFoundSong>& songs);
  // Forgets the shown songs (a new scan starts), so no page is left to turn
  // to; the slots stay until FillSlots.
  void Clear();
  // Takes the songs an import took (by path) out of the shown list and goes
  // to the first page.
  void DropTaken(const std::unordered_set<std::string>& taken);
  const std::vector<TFoundSong>& Shown() const { return shown_; }

  // ---- the filter
  // The text of the last filter applied, trimmed and upper-cased by the caller.
  const std::string& AppliedFilter() const { return appliedFilter_; }
  bool LyricsOnly() const { return lyricsOnly_; }
  // Turns the switch; the shown list follows at the next ApplyFilter.
  void ToggleLyricsOnly() { lyricsOnly_ = !lyricsOnly_; }
  // The shown list becomes the scan's new songs the text and the switch
  // keep, in the order found, and the first page is on view. With neither,
  // every song shows; otherwise only songs with a built record can match.
  void ApplyFilter(const TImportScan& scan, const std::string& text);

  // ---- pages and slots
  int PageIndex() const { return pages_.Page(); }
  int PageCount() const { return pages_.PageCount(shown_.size()); }
  bool HasPreviousPage() const { return pages_.HasPrevious(); }
  bool HasNextPage() const { return pages_.HasNext(shown_.size()); }
  // Turns to the next page (direction > 0) or the previous one (< 0);
  // false when there is none that way.
  bool TurnPage(int direction) { return pages_.Turn(direction, shown_.size()); }
  // Lays the page on view into the slots, an empty song in a slot past the
  // end of the list; with no page at all every slot empties.
  void FillSlots();
  const TSlots& Slots() const { return slots_; }

 private:
  bool Listed(const TImportScan& scan, const TFoundSong& song, const std::string& text) const;
  void ToFirstPage();

  std::vector<TFoundSong> shown_;
  TSlots slots_{};
  TPageCursor pages_{kSlotCount};
  std::string appliedFilter_;
  bool lyricsOnly_ = false;
};
