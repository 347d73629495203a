// The song lists of the main window: the six list panels, the PLAY LIST's
// modes, building, ordering, filtering and paging a list, the selection,
// and the stars that show and set a song's rating.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/EntryOrder.h"
#include "jukebox/MainWindow.h"
#include "platform/core/Clock.h"
#include "platform/core/SysUtils.h"
#include "services/TextSource.h"

namespace {

constexpr int kWideRow = 458, kNarrowRow = 290;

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
  std::stable_sort(keys.begin(), keys.end(), [order](const TSortKey& a, const TSortKey& b) {
    if (a.number != b.number) return a.number < b.number;
    if (const int first = a.firstFolded.compare(b.firstFolded); first != 0) return first < 0;
    if (*a.first == *b.first)
      if (const int second = a.secondFolded.compare(b.secondFolded); second != 0) return second < 0;
    return order(*a.item, *b.item) < 0;
  });
  for (size_t i = 0; i < keys.size(); ++i) list[i] = keys[i].item;
}

}  // namespace

int TfrmMain::ListPanelIndex(TObject* sender) const {
  for (int p = 0; p < kListPanels; ++p)
    if (sender == ListPanel(p)) return p;
  return -1;
}

int TfrmMain::RowOf(TObject* sender) const {
  for (int r = 0; r < kRows; ++r)
    if (sender == pbxItem[r]) return r;
  return -1;
}

void TfrmMain::SetRowWidthsForView() {
  const bool scores = BestScoreView();
  if (pbxScore->Visible() == scores) return;
  pbxScore->SetVisible(scores);
  for (TPaintBox* row : pbxItem) row->SetWidth(scores ? kNarrowRow : kWideRow);
}

void TfrmMain::ApplyPanelLook(int index, bool selected) {
  if (index < 0) return;
  ListPanel(index)->SetWallpaper(panelWallpapers_[index][selected ? 1 : 0]);
  if (index == 0) LoadSwitchGlyphs(selected);
}

void TfrmMain::SelectListPanel(int index) {
  EndEditors();
  const int old = currentPanel_;
  // The score box follows the view the new panel gives.
  currentPanel_ = index;
  SetRowWidthsForView();
  currentPanel_ = old;
  if (index == old) return;
  ApplyPanelLook(index, true);
  ApplyPanelLook(old, false);
  currentPanel_ = index;
}

void TfrmMain::RebuildLists() {
  BuildBaseList();
  ApplyTextFilter();
  ShowListTotals();
  ShowListPage();
}

void TfrmMain::pnlMultipleClick(TObject* sender) {
  const int index = ListPanelIndex(sender);
  if (index < 0 || index == currentPanel_) return;
  wavList->Play();
  SelectListPanel(index);
  RebuildLists();
}

void TfrmMain::btnSwitchClick(TObject*) {
  EndEditors();
  if (currentPanel_ != 0) {
    pnlMultipleClick(pnlMultiple);
    return;
  }
  wavMulti->Play();
  playListMode_ = (playListMode_ + 1) % 5;
  ShowPlayListMode();
  RebuildLists();
}

void TfrmMain::ShowPlayListMode() {
  std::string caption;
  switch (playListMode_) {
    case 0: caption = ScreenText(2, "All hits"); break;
    case 1: caption = ScreenText(3, "Remaining hits"); break;
    case 2: caption = ScreenText(4, "Greatest hits"); break;
    case 4: caption = ScreenText(5, "Best ratings"); break;
    default: caption = ScreenText(6, "Best score"); break;
  }
  // The library pads its mode names with spaces for a wider panel.
  pnlMultiple->SetCaption(TrimRight(caption));
  FitListCaptions();
  SetRowWidthsForView();
}

void TfrmMain::BuildBaseList() {
  baseList_.clear();
  const CJukeBoxConfig& t = *thresholds_;
  std::vector<TMidiMemoryEntry*> ranked;
  TStream* file = catalogue_->GetStream();
  for (int32_t i = 0; i < catalogue_->Count(); ++i) {
    TMidiMemoryEntry* item = catalogue_->Item(i);
    const TMidiEntry* song = file ? item->GetEntry(*file) : item->Entry.get();
    if (!song) continue;
    if (currentPanel_ > 0) {
      if (song->Category == currentPanel_) baseList_.push_back(item);
      continue;
    }
    switch (playListMode_) {
      case 0: baseList_.push_back(item); break;
      case 1: if (song->Category <= 0) baseList_.push_back(item); break;
      case 2: if (song->PlayCount >= t.MinimumPlayCount) ranked.push_back(item); break;
      case 3: if (song->GetHighScore(0) >= t.MinimumBestScore) ranked.push_back(item); break;
      case 4: if (song->Rating >= t.MinimumRating) baseList_.push_back(item); break;
    }
  }
  if (currentPanel_ == 0 && (playListMode_ == 2 || playListMode_ == 3)) {
    const bool hits = playListMode_ == 2;
    SortList(ranked, hits ? CompareEntriesByPlayCount : CompareEntriesByBestScore);
    const size_t cut = size_t(std::max(0, hits ? t.GreatestHitsSize : t.BestScoreSize));
    ranked.resize(std::min(ranked.size(), cut));
    baseList_ = std::move(ranked);
    return;
  }
  SortList(baseList_, currentPanel_ == 0 && playListMode_ == 4 ? CompareEntriesByRating : CompareEntriesByArtist);
}

void TfrmMain::ApplyTextFilter() {
  // An open editor writes into the song of its row: it ends while that row
  // still shows the song it was opened on.
  EndEditors();
  shownList_.clear();
  if (appliedFilter_.empty()) {
    shownList_ = baseList_;
  } else {
    for (TMidiMemoryEntry* item : baseList_)
      if (item->Entry && item->Entry->Matches(appliedFilter_)) shownList_.push_back(item);
  }
  page_ = 0;
  pageCount_ = PagesFor(shownList_.size());
  RepaintRows();
}

void TfrmMain::ShowListTotals() {
  lblTotal->SetCaption(Format("%d / %d", int(shownList_.size()), int(baseList_.size())));
}

void TfrmMain::ShowListPage() {
  const int first = page_ * kRows;
  for (int r = 0; r < kRows; ++r) pbxItem[r]->SetVisible(first + r < int(shownList_.size()));
  lblPages->SetCaption(Format("%d / %d", pageCount_ == 0 ? 0 : page_ + 1, pageCount_));
  btnNavPrev->SetEnabled(page_ > 0);
  btnNavNext->SetEnabled(page_ < pageCount_ - 1);
}

void TfrmMain::btnNavPrevClick(TObject* sender) {
  EndEditors();
  const int old = page_;
  if (sender == btnNavNext && page_ < pageCount_ - 1) ++page_;
  if (sender == btnNavPrev && page_ > 0) --page_;
  if (page_ == old) return;
  ShowListPage();
  RepaintRows();
  if (BestScoreView()) pbxScore->Invalidate();
}

void TfrmMain::btnNavNextMouseDown(TObject* sender) {
  heldDirection_ = sender == btnNavNext ? 1 : -1;
  heldStart_ = GetTickCount();
}

void TfrmMain::btnNavNextMouseUp() {
  heldDirection_ = 0;
  heldStart_ = 0;
}

void TfrmMain::SetSelectedEntry(TMidiMemoryEntry* entry) {
  selectedEntry_ = entry;
  btnPlay->SetEnabled(entry != nullptr);
}

void TfrmMain::pbxItem1Click(TObject* sender) {
  EndEditors();
  const int row = RowOf(sender);
  TMidiMemoryEntry* entry = EntryOfRow(row);
  if (!entry) return;
  int previousRow = -1;
  for (int r = 0; r < kRows; ++r)
    if (r != row && IsSelectedRow(r)) previousRow = r;
  SetSelectedEntry(entry);
  pbxItem[row]->Invalidate();
  if (previousRow >= 0) pbxItem[previousRow]->Invalidate();
  if (BestScoreView()) pbxScore->Invalidate();
}

TMidiMemoryEntry* TfrmMain::EntryOfRow(int row) const {
  if (row < 0 || row >= kRows) return nullptr;
  const size_t at = size_t(page_ * kRows + row);
  return at < shownList_.size() ? shownList_[at] : nullptr;
}

bool TfrmMain::IsSelectedRow(int row) const {
  TMidiMemoryEntry* entry = EntryOfRow(row);
  return entry && entry == selectedEntry_;
}

void TfrmMain::RepaintRows() { RepaintRowsFrom(0); }

void TfrmMain::RepaintRowsFrom(int row) {
  for (int r = std::max(0, row); r < kRows; ++r) pbxItem[r]->Invalidate();
}

void TfrmMain::HoldPageInRange() {
  if (page_ > pageCount_ - 1) page_ = std::max(0, pageCount_ - 1);
}

void TfrmMain::edtFilterChange(TObject*) {
  filterTrigger_->Trigger();
  btnImport->SetEnabled(false);
  btnSettings->SetEnabled(false);
}

// ---- stars -----------------------------------------------------------------------

TRect TfrmMain::RatingStarArea(int row) const {
  const TRect r = pbxItem[row]->ClientRect();
  return TRect{r.Right - 162, r.Top + 12, r.Right - 70, r.Top + 29};
}

int TfrmMain::StarWidth() const {
  // An empty star picture measures as the designed star.
  return imgStars->Width() >= 1 ? imgStars->Width() : kDesignedStarWidth;
}

int TfrmMain::StarsAt(int row, int x) const {
  const int width = StarWidth();
  return (x - RatingStarArea(row).Left + width / 2) / width;
}

void TfrmMain::DrawRatingStars(int row, TMidiMemoryEntry* entry, int count) {
  int lit = entry && entry->Entry ? entry->Entry->Rating : count;
  if (lit < 0) lit = 0;
  const TRect area = RatingStarArea(row);
  const int selected = IsSelectedRow(row) ? 2 : 0;
  TCanvas* canvas = pbxItem[row]->Canvas();
  for (int i = 0; i < 5; ++i)
    imgStars->Draw(canvas, area.Left + i * StarWidth(), area.Top, (i < lit ? 1 : 0) + selected);
}

void TfrmMain::pbxItem1MouseMove(TObject* sender, TShiftState shift, int x, int y) {
  const int row = RowOf(sender);
  if (row < 0) return;
  if (!edtHitInfoEdit->Visible() && !BestScoreView() && EntryOfRow(row)) {
    if (PtInRect(RatingStarArea(row), TPoint{x, y}))
      DrawRatingStars(row, nullptr, StarsAt(row, x));
    else
      DrawRatingStars(row, EntryOfRow(row), 0);
  }
  StartRowDrag(row, shift);
}

void TfrmMain::pbxItem1MouseDown(TObject* sender, TMouseButton button, TShiftState, int x, int y) {
  const int row = RowOf(sender);
  TMidiMemoryEntry* entry = EntryOfRow(row);
  if (!entry) return;
  if (button == mbLeft && !BestScoreView() && PtInRect(RatingStarArea(row), TPoint{x, y}) && entry->Entry) {
    entry->Entry->Rating = std::min(5, StarsAt(row, x));
    catalogue_->Rewrite(*entry);
  }
  TrackRowPress(row, x, y);
}
