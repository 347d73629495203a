// Page 3 of the import wizard: the new songs of the last scan eight at a
// time, marking, paging, the text filter and the lyrics-only switch.
#include <algorithm>

#include "engine/catalogue/EntryCollection.h"
#include "engine/song/Charsets.h"
#include "jukebox/FilterBox.h"
#include "jukebox/ImportWizard.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/SysUtils.h"
#include "platform/core/Timer.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/PaintBox.h"
#include "platform/ui/ProgressBar.h"
#include "skinctl/BmpButton.h"
#include "skinctl/PictureHolder.h"

namespace {

// Grey for the name of a song whose record is not built or has failed.
const TColor kUnbuiltText = TColor(0x808080);

// The file name without its folder, "_" shown as blanks.
std::string DisplayName(const std::string& path) {
  std::string name = ExtractFileName(path);
  std::replace(name.begin(), name.end(), '_', ' ');
  return name;
}

// Minutes and seconds of a length in milliseconds: 185000 gives "03:05". Minutes do not wrap, so
// 3723000 gives "62:03".
std::string LengthText(int32_t ms) { return Format("%02d:%02d", ms / 60000, ms / 1000 % 60); }

// The text shows in the character set the decision for song texts gives,
// charset the base: titles, artists and file names may be UTF-8.
void DrawLine(TCanvas* canvas, TRect r, const std::string& text, unsigned format, TFontCharset charset) {
  canvas->Font()->SetCharset(ShownCharset(text, charset));
  DrawTextA(canvas->Handle(), text.c_str(), int(text.size()), &r, format | DT_SINGLELINE | DT_NOPREFIX);
}

// Draws picture i of the list, when it has one.
void DrawPicture(TImageList* list, TCanvas* canvas, int x, int y, int i) {
  // An index past the list's pictures, as with an empty image list, draws nothing.
  if (i < list->Count()) list->Draw(canvas, x, y, i);
}

}  // namespace

void TfrmJukeBox::ResetSelectionPage() {
  filterBox_->Clear();
  // A fresh list is an unfiltered one: the switch shows so.
  const bool switchWasOn = view_.LyricsOnly();
  view_.Reset(scan_.NewSongs());
  // Reset turns the lyrics-only switch off, so the glyphs are swapped back only when it was on.
  if (switchWasOn) ShowLyricsGlyphs();
}

void TfrmJukeBox::FillSelectionPage() {
  // The slots are kept from before the fill. With no page at all, FillSlots empties every slot,
  // and only those that held a song need repainting. With a page, callers repaint the slots
  // themselves.
  const TImportSelectionView::TSlots before = view_.Slots();
  view_.FillSlots();
  if (view_.PageCount() > 0) {
    lblPageCount->SetCaption(Format("%d / %d", view_.PageIndex() + 1, view_.PageCount()));
    btnNavPrev->SetEnabled(view_.HasPreviousPage());
    btnNavNext->SetEnabled(view_.HasNextPage());
    return;
  }
  lblPageCount->SetCaption("- / -");
  btnNavPrev->SetEnabled(false);
  btnNavNext->SetEnabled(false);
  for (int i = 0; i < kSlotCount; ++i)
    if (!before[size_t(i)].Path.empty()) PaintBoxes[size_t(i)]->Repaint();
}

void TfrmJukeBox::ShowSelectedCount() {
  // Shows the marked count over the new songs left, as in "3 / 40"; Import is on only while
  // something is marked.
  lblTotaux->SetCaption(Format("%d / %d", scan_.MarkCount(), int(scan_.NewSongs().size())));
  btnImport->SetEnabled(scan_.MarkCount() > 0);
}

void TfrmJukeBox::RepaintSlots() {
  for (TPaintBox* slot : PaintBoxes) slot->Repaint();
}

// Slots are matched by path, so a song not on the page repaints nothing.
void TfrmJukeBox::RepaintSlotOf(const std::string& path) {
  for (int i = 0; i < kSlotCount; ++i)
    if (view_.Slots()[size_t(i)].Path == path) PaintBoxes[size_t(i)]->Repaint();
}

void TfrmJukeBox::PaintBox1Paint(TObject* sender) {
  // The shared handler finds its slot from the sender's place in PaintBoxes, and that index picks
  // the song laid out there.
  const auto at = std::find(PaintBoxes.begin(), PaintBoxes.end(), sender);
  if (at == PaintBoxes.end()) return;
  TPaintBox* box = *at;
  const TFoundSong& song = view_.Slots()[size_t(at - PaintBoxes.begin())];
  TCanvas* canvas = box->Canvas();
  canvas->Font()->Assign(box->Font());
  canvas->Font()->SetCharset(charset_);
  // The check column runs from x 2 to x check width + 4, the picture in its
  // middle; the text starts right of it.
  const int checkWidth = imgCheck->Width();
  // With a check picture 20 wide: (2 + 24 - 20) / 2 = 3, the left edge that centres it in the
  // column from 2 to 24; the result is 3 for any width.
  const int checkLeft = (2 + checkWidth + 4 - checkWidth) / 2;
  const int checkTop = (box->Height() - imgCheck->Height()) / 2;
  TRect text = Rect(checkWidth + 5, 0, box->Width(), box->Height());

  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(box->Color());
  canvas->FillRect(box->ClientRect());
  // An empty slot is left as the filled background.
  if (song.Path.empty()) return;
  canvas->Brush()->SetStyle(bsClear);
  const std::string name = DisplayName(song.Path);
  TMidiMemoryEntry* item = scan_.CacheItemOf(song);
  TMidiEntry* record = scan_.RecordOf(song);
  if (record) {
    // A built song gets three rows inside a 5-pixel margin. The first row (0 to 22) holds the bold
    // title, 2 points larger, left of its length. The second (22 to 42) holds the artist, with
    // room kept for a length. The file name, at the base size, runs from 45 down.
    text = Rect(text.Left + 5, text.Top + 5, text.Right - 5, text.Bottom - 5);
    const int size = canvas->Font()->Size();
    canvas->Font()->SetSize(size + 2);
    canvas->Font()->SetStyle({fsBold});
    const std::string length = LengthText(record->Length);
    const int lengthWidth = canvas->TextWidth(length);
    DrawLine(canvas, Rect(text.Left, text.Top, text.Right - lengthWidth, text.Top + 22), record->GetTitle(),
             DT_LEFT | DT_END_ELLIPSIS, charset_);
    DrawLine(canvas, Rect(text.Left, text.Top, text.Right, text.Top + 22), length, DT_RIGHT, charset_);
    canvas->Font()->SetStyle({});
    const int lengthRoom = canvas->TextWidth("00:00 ");
    DrawLine(canvas, Rect(text.Left, text.Top + 22, text.Right - lengthRoom, text.Top + 42), record->GetArtist(),
             DT_LEFT | DT_END_ELLIPSIS, charset_);
    canvas->Font()->SetSize(size);
    DrawLine(canvas, Rect(text.Left, text.Top + 45, text.Right, text.Bottom), name, DT_LEFT | DT_PATH_ELLIPSIS,
             charset_);
    const int pictoLeft = text.Right - imgPicto35x20->Width();
    // Picture 0 marks a lyrics track and picture 1 a melody track; a negative track index means
    // the song has none.
    if (record->LyricTrack >= 0) DrawPicture(imgPicto35x20, canvas, pictoLeft, text.Top + 25, 0);
    if (record->MelodyTrack >= 0) DrawPicture(imgPicto35x20, canvas, pictoLeft, text.Top + 45, 1);
    // Check picture 1 shows a marked song and 0 an unmarked one. item is set here, since RecordOf
    // gives a record only through a cache item.
    DrawPicture(imgCheck, canvas, checkLeft, checkTop, item->Mark ? 1 : 0);
    return;
  }
  // Painting a song that has no cache item asks for it ahead of the queue, so the page on view is
  // built first. A failed item is not asked for again. Repeated paints may ask twice, and
  // TakeWaiting takes a path only once.
  if (!item) scan_.AskFirst(song);
  canvas->Font()->SetColor(kUnbuiltText);
  DrawLine(canvas, text, name, DT_LEFT | DT_VCENTER | DT_END_ELLIPSIS, charset_);
  // Check picture 3 shows a failed record, and 2 one not built yet.
  DrawPicture(imgCheck, canvas, checkLeft, checkTop, item && item->Failed ? 3 : 2);
}

void TfrmJukeBox::PaintBox1DblClick(TObject* sender) {
  const auto at = std::find(PaintBoxes.begin(), PaintBoxes.end(), sender);
  if (at == PaintBoxes.end()) return;
  const TFoundSong& song = view_.Slots()[size_t(at - PaintBoxes.begin())];
  if (song.Path.empty()) return;
  // The slot repaints even when the mark could not change, as for an unbuilt song.
  if (scan_.ToggleMark(song)) ShowSelectedCount();
  (*at)->Repaint();
}

void TfrmJukeBox::TurnPage(int direction) {
  // At the first or last page nothing is laid out or repainted.
  if (!view_.TurnPage(direction)) return;
  FillSelectionPage();
  RepaintSlots();
}

// Both arrows share this handler; the sender picks the direction.
void TfrmJukeBox::btnNavPrevClick(TObject* sender) { TurnPage(sender == btnNavNext ? 1 : -1); }

void TfrmJukeBox::btnNavPrevMouseDown(TObject* sender, TMouseButton, TShiftState, int, int) {
  // A held arrow turns pages from timerPermanentTimer, whenever StepDue reports a step, until the
  // mouse is released.
  heldPageButton_.Press(sender == btnNavNext ? 1 : -1, GetTickCount());
}

void TfrmJukeBox::btnNavPrevMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
  heldPageButton_.Release();
}

void TfrmJukeBox::btnSelectAllClick(TObject* sender) {
  // Both buttons share this handler: Select all marks and the other unmarks. Either one acts on
  // every song the filter shows, across all pages, not only the page on view.
  const bool mark = sender == btnSelectAll;
  SetBusyCursor(crHourGlass);
  for (const std::string& path : scan_.SetMarks(view_.Shown(), mark)) RepaintSlotOf(path);
  SetBusyCursor(crDefault);
  ShowSelectedCount();
}

void TfrmJukeBox::ShowLyricsGlyphs() {
  TBitmap* up = bmpLyrics_Up->Bitmap()->Bitmap();
  TBitmap* down = bmpLyrics_Down->Bitmap()->Bitmap();
  // With the switch on, the down picture shows as the up one and the other way round, so the
  // button looks pressed while the filter is on. An empty bitmap leaves the glyph the button
  // already had.
  if (view_.LyricsOnly()) std::swap(up, down);
  if (!up->Empty()) btnLyricsFilter->SetUpGlyph(up);
  if (!down->Empty()) btnLyricsFilter->SetDownGlyph(down);
  btnLyricsFilter->Repaint();
}

void TfrmJukeBox::btnLyricsFilterClick(TObject*) {
  view_.ToggleLyricsOnly();
  ShowLyricsGlyphs();
  // The list changes with the switch whatever the text: the filter is
  // applied again once the rest is over.
  filterBox_->Refresh();
}

// The filter box decides when the text has rested, then calls ApplyRestedFilter through OnFilter.
void TfrmJukeBox::edtFilterChange(TObject*) { filterBox_->TextChanged(); }

void TfrmJukeBox::timerPermanentTimer(TObject*) {
  // The build progress and the count of records left show only while some songs still wait.
  progressCaching->SetVisible(scan_.RecordsLeft() > 0);
  lblLeftCount->SetVisible(progressCaching->Visible());
  // StepDue gives 0 when no held arrow needs a step, and otherwise the direction to turn.
  if (const int direction = heldPageButton_.StepDue(GetTickCount())) TurnPage(direction);
}

// The timer's work waits while the list is built again.
void TfrmJukeBox::ApplyRestedFilter(const std::string& filter) {
  timerPermanent->SetEnabled(false);
  view_.ApplyFilter(scan_, filter);
  // ApplyFilter lands on the first page, so the slots are laid out again and all of them
  // repainted.
  FillSelectionPage();
  RepaintSlots();
  timerPermanent->SetEnabled(true);
}
