// The song lists of the main window as plain state, without a control: which
// list is chosen (one of the six list panels, and the PLAY LIST's mode), the
// base list built for it from the catalogue, the shown list the text filter
// keeps of it, the page of rows on view and the selected song. The main
// window shows what this holds and tells it what the user did.
#pragma once

#include <string>
#include <vector>

#include "engine/catalogue/EntryCollection.h"
#include "jukebox/JukeBoxConfig.h"
#include "jukebox/Paging.h"

constexpr int kRows = 6;  // song rows a page

// The list panels: the PLAY LIST, then custom lists 1 to 5 (a song's category).
constexpr int kPlayListPanel = 0;
constexpr int kNoListPanel = -1;  // before the first panel is chosen

// What the PLAY LIST panel lists, numbered in the order its switch steps
// through them.
enum class TPlayListMode : int {
  AllHits = 0,        // every song
  RemainingHits = 1,  // the songs in no custom list
  GreatestHits = 2,   // the most played
  BestScore = 3,      // the best scores
  BestRatings = 4,    // the best rated
};

// The mode the play-list switch goes to from mode (after the last, the first).
TPlayListMode NextPlayListMode(TPlayListMode mode);

class TSongListModel {
 public:
  // ---- the list chosen
  int Panel() const { return panel_; }
  void SetPanel(int panel) { panel_ = panel; }
  // The PLAY LIST's mode, kept while a custom list is chosen.
  TPlayListMode Mode() const { return mode_; }
  void SetMode(TPlayListMode mode) { mode_ = mode; }
  // The PLAY LIST in its best-score mode, on the chosen panel or on another.
  bool BestScoreView() const { return IsBestScoreView(panel_); }
  bool IsBestScoreView(int panel) const { return panel == kPlayListPanel && mode_ == TPlayListMode::BestScore; }
  bool GreatestHitsView() const { return panel_ == kPlayListPanel && mode_ == TPlayListMode::GreatestHits; }
  // A list of the songs of one category (a custom list, or the songs in
  // none), which a song leaves when it is moved to another list; the ranked
  // views and all hits keep it.
  bool ListsByCategory() const { return panel_ != kPlayListPanel || mode_ == TPlayListMode::RemainingHits; }

  // ---- building, filtering
  // Fills the base list from the catalogue, in catalogue order, with the
  // songs the chosen panel and mode take, then orders it and, in the ranked
  // modes, keeps only the best. A record is read from the catalogue file on
  // first use. The shown list stays as it was until ApplyFilter.
  void Rebuild(UMidiEntryCollection& catalogue, const CJukeBoxConfig& thresholds);
  // The filter text, trimmed and upper-cased by the caller; "" keeps all.
  const std::string& Filter() const { return filter_; }
  void SetFilter(const std::string& text) { filter_ = text; }
  // The shown list becomes the songs of the base list the filter finds, in
  // base-list order, and the first page is on view.
  void ApplyFilter();
  const std::vector<TMidiMemoryEntry*>& Base() const { return base_; }
  const std::vector<TMidiMemoryEntry*>& Shown() const { return shown_; }

  // ---- pages
  int Page() const { return pages_.Page(); }
  int PageCount() const { return pages_.PageCount(shown_.size()); }
  bool HasPreviousPage() const { return pages_.HasPrevious(); }
  bool HasNextPage() const { return pages_.HasNext(shown_.size()); }
  // Turns to the next page (direction > 0) or the previous one (< 0);
  // false when there is none that way.
  bool TurnPage(int direction) { return pages_.Turn(direction, shown_.size()); }
  // Shown songs on the page on view (rows 0 .. this - 1 show a song).
  int RowsOnPage() const;
  // The shown song in row (0 .. kRows - 1) of the page on view, or none.
  TMidiMemoryEntry* EntryOfRow(int row) const;

  // ---- selection
  TMidiMemoryEntry* Selected() const { return selected_; }
  void Select(TMidiMemoryEntry* entry) { selected_ = entry; }
  bool IsSelectedRow(int row) const;
  bool SelectedOnPage() const;

  // ---- songs leaving
  // Takes the song out of the base and shown lists (it stays selected) and
  // keeps the page in range; true when it was shown on or before the page
  // on view, so that the rows from there on change.
  bool Drop(TMidiMemoryEntry* entry);
  // A song gone from the catalogue: dropped, and no longer selected.
  bool Remove(TMidiMemoryEntry* entry);
  // Forgets the lists and the selection (the catalogue goes away).
  void Clear();

 private:
  // Whether the chosen panel and mode list the song.
  bool Takes(const TMidiEntry& song, const CJukeBoxConfig& thresholds) const;
  // Orders the base list for the chosen panel and mode; the ranked modes
  // keep only their best.
  void OrderAndCut(const CJukeBoxConfig& thresholds);

  int panel_ = kNoListPanel;
  TPlayListMode mode_ = TPlayListMode::AllHits;
  std::string filter_;
  std::vector<TMidiMemoryEntry*> base_;
  std::vector<TMidiMemoryEntry*> shown_;
  TPageCursor pages_{kRows};
  TMidiMemoryEntry* selected_ = nullptr;
};
