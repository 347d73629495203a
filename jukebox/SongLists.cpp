// The song lists of the main window on its controls: the six list panels,
// the PLAY LIST's switch and caption, the totals, the page buttons, the
// selection, and the stars that show and set a song's rating. What a list
// holds is the window's TSongListModel.
#include <algorithm>
#include <string>

#include "jukebox/MainWindow.h"
#include "platform/core/Clock.h"
#include "platform/core/SysUtils.h"
#include "services/TextSource.h"

namespace {

// The rows are 458 pixels wide, or 264 in the best-score view, where the
// score box takes the right of the table. The next-page arrow stands 3
// pixels right of the rows in both views, so in the best-score view it lies
// between the narrow rows and the score box instead of over the box.
constexpr int kWideRow = 458, kNarrowRow = 264, kRowToArrow = 3;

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

void TfrmMain::SetRowWidthsForView(bool scores) {
  if (pbxScore->Visible() == scores) return;
  pbxScore->SetVisible(scores);
  const int width = scores ? kNarrowRow : kWideRow;
  for (TPaintBox* row : pbxItem) row->SetWidth(width);
  btnNavNext->SetLeft(pbxItem[0]->Left() + width + kRowToArrow);
}

void TfrmMain::ApplyPanelLook(int index, bool selected) {
  if (index < 0) return;
  ListPanel(index)->SetWallpaper(panelWallpapers_[index][selected ? 1 : 0]);
  if (index == kPlayListPanel) LoadSwitchGlyphs(selected);
}

void TfrmMain::SelectListPanel(int index) {
  EndEditors();
  // The score box follows the view the new panel gives.
  SetRowWidthsForView(lists_.IsBestScoreView(index));
  const int old = lists_.Panel();
  if (index == old) return;
  ApplyPanelLook(index, true);
  ApplyPanelLook(old, false);
  lists_.SetPanel(index);
}

void TfrmMain::RebuildLists() {
  BuildBaseList();
  ApplyTextFilter();
  ShowListTotals();
  ShowListPage();
}

void TfrmMain::pnlMultipleClick(TObject* sender) {
  const int index = ListPanelIndex(sender);
  if (index < 0 || index == lists_.Panel()) return;
  wavList->Play();
  SelectListPanel(index);
  RebuildLists();
}

void TfrmMain::btnSwitchClick(TObject*) {
  EndEditors();
  if (lists_.Panel() != kPlayListPanel) {
    pnlMultipleClick(pnlMultiple);
    return;
  }
  wavMulti->Play();
  lists_.SetMode(NextPlayListMode(lists_.Mode()));
  ShowPlayListMode();
  RebuildLists();
}

void TfrmMain::ShowPlayListMode() {
  std::string caption;
  switch (lists_.Mode()) {
    case TPlayListMode::AllHits: caption = ScreenText(2, "All hits"); break;
    case TPlayListMode::RemainingHits: caption = ScreenText(3, "Remaining hits"); break;
    case TPlayListMode::GreatestHits: caption = ScreenText(4, "Greatest hits"); break;
    case TPlayListMode::BestRatings: caption = ScreenText(5, "Best ratings"); break;
    default: caption = ScreenText(6, "Best score"); break;
  }
  // The library pads its mode names with spaces for a wider panel.
  pnlMultiple->SetCaption(TrimRight(caption));
  FitListCaptions();
  SetRowWidthsForView(BestScoreView());
}

void TfrmMain::BuildBaseList() { lists_.Rebuild(*state_.catalogue, state_.thresholds); }

void TfrmMain::ApplyTextFilter() {
  // An open editor writes into the song of its row: it ends while that row
  // still shows the song it was opened on.
  EndEditors();
  lists_.ApplyFilter();
  RepaintRows();
}

void TfrmMain::ShowListTotals() {
  lblTotal->SetCaption(Format("%d / %d", int(lists_.Shown().size()), int(lists_.Base().size())));
}

void TfrmMain::ShowListPage() {
  const int rows = lists_.RowsOnPage();
  for (int r = 0; r < kRows; ++r) pbxItem[r]->SetVisible(r < rows);
  const int pages = lists_.PageCount();
  lblPages->SetCaption(Format("%d / %d", pages == 0 ? 0 : lists_.Page() + 1, pages));
  btnNavPrev->SetEnabled(lists_.HasPreviousPage());
  btnNavNext->SetEnabled(lists_.HasNextPage());
}

void TfrmMain::btnNavPrevClick(TObject* sender) {
  EndEditors();
  const int direction = sender == btnNavNext ? 1 : sender == btnNavPrev ? -1 : 0;
  if (!lists_.TurnPage(direction)) return;
  ShowListPage();
  RepaintRows();
  if (BestScoreView()) pbxScore->Invalidate();
}

void TfrmMain::btnNavNextMouseDown(TObject* sender) {
  heldPageButton_.Press(sender == btnNavNext ? 1 : -1, GetTickCount());
}

void TfrmMain::btnNavNextMouseUp() { heldPageButton_.Release(); }

void TfrmMain::SetSelectedEntry(TMidiMemoryEntry* entry) {
  lists_.Select(entry);
  btnPlay->SetEnabled(entry != nullptr);
}

void TfrmMain::pbxItem1Click(TObject* sender) {
  EndEditors();
  // A row cannot hold the keyboard itself: the filter box lets it go to the
  // window's sink, so the keys the window takes for the selected song
  // (Delete) reach it.
  if (edtFilter->Focused() && edtDummy->CanFocus()) edtDummy->SetFocus();
  const int row = RowOf(sender);
  TMidiMemoryEntry* entry = lists_.EntryOfRow(row);
  if (!entry) return;
  int previousRow = -1;
  for (int r = 0; r < kRows; ++r)
    if (r != row && lists_.IsSelectedRow(r)) previousRow = r;
  SetSelectedEntry(entry);
  pbxItem[row]->Invalidate();
  if (previousRow >= 0) pbxItem[previousRow]->Invalidate();
  if (BestScoreView()) pbxScore->Invalidate();
}

void TfrmMain::RepaintRows() { RepaintRowsFrom(0); }

void TfrmMain::RepaintRowsFrom(int row) {
  for (int r = std::max(0, row); r < kRows; ++r) pbxItem[r]->Invalidate();
}

// Import and Settings wait for the filter: its box takes them back once the
// text has rested.
void TfrmMain::edtFilterChange(TObject*) {
  filterBox_->TextChanged();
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
  const int selected = lists_.IsSelectedRow(row) ? 2 : 0;
  TCanvas* canvas = pbxItem[row]->Canvas();
  for (int i = 0; i < 5; ++i)
    imgStars->Draw(canvas, area.Left + i * StarWidth(), area.Top, (i < lit ? 1 : 0) + selected);
}

void TfrmMain::pbxItem1MouseMove(TObject* sender, TShiftState shift, int x, int y) {
  const int row = RowOf(sender);
  if (row < 0) return;
  if (!edtHitInfoEdit->Visible() && !BestScoreView() && lists_.EntryOfRow(row)) {
    if (PtInRect(RatingStarArea(row), TPoint{x, y}))
      DrawRatingStars(row, nullptr, StarsAt(row, x));
    else
      DrawRatingStars(row, lists_.EntryOfRow(row), 0);
  }
  StartRowDrag(row, shift);
}

void TfrmMain::pbxItem1MouseDown(TObject* sender, TMouseButton button, TShiftState, int x, int y) {
  const int row = RowOf(sender);
  TMidiMemoryEntry* entry = lists_.EntryOfRow(row);
  if (!entry) return;
  if (button == mbLeft && !BestScoreView() && PtInRect(RatingStarArea(row), TPoint{x, y}) && entry->Entry) {
    entry->Entry->Rating = std::min(5, StarsAt(row, x));
    state_.catalogue->Rewrite(*entry);
  }
  TrackRowPress(row, x, y);
}
