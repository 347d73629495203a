/*
 * Builds and runs the modal high-score table shown after a song. The constructor lays out ten rows
 * of rank, score and name labels, a hidden upper-case name box, and two buttons that share one
 * click handler. ApplyHiScoreSkin later adds the skin's pictures and fonts. FinishSong counts the
 * play, lets PrepareHiScoreTable fill the rows and place the new score, then shows the dialog.
 * btnOkClick reads the entered_, newScore_ and entry_ that PrepareHiScoreTable set, and uses them
 * to write the typed name into the entry's table.
 */
#include "singing/HiScoreDialog.h"

#include <algorithm>

#include "engine/catalogue/MemoryEntry.h"
#include "engine/song/Charsets.h"
#include "platform/core/SysUtils.h"
#include "platform/gfx/Bitmap.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextCase.h"
#include "services/ColorTools.h"
#include "services/FontTools.h"
#include "services/SkinPack.h"
#include "services/SkinnedDialog.h"
#include "skinctl/BmpButton.h"
#include "skinctl/RegionForm.h"

// Null until the program makes the dialog; while it is null, FinishSong only counts the play.
TfrmHiScore* frmHiScore = nullptr;

namespace {

constexpr char kEnter = 13;
constexpr char kEscape = 27;
// Row r's labels start at 104 + 24·r and are 25 high, so neighbouring rows overlap by one pixel:
// row 3 spans 176 to 201.
constexpr int kFirstRowTop = 104;
constexpr int kRowPitch = 24;
constexpr int kRowHeight = 25;
// The name box stands at the name column's left and reaches to the score
// table's inner right edge (the table spans x 14 to 306 of the picture).
constexpr int kNameBoxLeft = 187;
constexpr int kNameBoxRight = 300;
// Below this a name would no longer read.
constexpr int kSmallestNameFontSize = 6;
// The caret stands in the column after the last letter.
constexpr int kCaretWidth = 1;

TLabel* PlaceScoreLabel(TfrmHiScore* form, const std::string& name, int left, int width, int row) {
  auto* label = PlaceControl<TLabel>(form, name.c_str(), Bounds(left, kFirstRowTop + kRowPitch * row, width, kRowHeight));
  label->SetAutoSize(false);
  label->SetTransparent(true);
  label->Font()->SetName("Tahoma");
  label->Font()->SetSize(16);
  label->Font()->SetColor(clWhite);
  return label;
}

void ShowRow(TfrmHiScore* dialog, int row, int score, const std::string& name) {
  dialog->rankLabels[row]->SetVisible(true);
  dialog->scoreLabels[row]->SetCaption(std::to_string(score));
  dialog->scoreLabels[row]->SetVisible(true);
  // Names come from the catalogue, which may hold them in UTF-8.
  dialog->nameLabels[row]->Font()->SetCharset(ShownCharset(name, dialog->TextCharset()));
  dialog->nameLabels[row]->SetCaption(name);
  dialog->nameLabels[row]->SetVisible(true);
}

// The rank caption stays, because the constructor set it once and each shown row reuses it.
void HideRow(TfrmHiScore* dialog, int row) {
  dialog->rankLabels[row]->SetVisible(false);
  dialog->scoreLabels[row]->SetVisible(false);
  dialog->scoreLabels[row]->SetCaption("");
  dialog->nameLabels[row]->SetVisible(false);
  dialog->nameLabels[row]->SetCaption("");
}

// A missing record reads as an empty table, with score 0 and no name at every place.
int TableScore(const TMidiEntry* record, int place) { return record ? record->GetHighScore(place) : 0; }

std::string TableName(const TMidiEntry* record, int place) {
  return record ? record->GetHighScoreName(place) : std::string();
}

// Each key that is missing or empty in [HiScore] keeps what the controls already have.
void ApplyHiScoreKeys(TfrmHiScore* dialog, TMemIniFile& ini) {
  const auto font = [&ini](const char* key, TLabel* const* labels) {
    const std::string spec = ini.ReadString("HiScore", key, "");
    if (spec.empty()) return;
    for (int row = 0; row < TfrmHiScore::kRows; ++row) SetFontFromSpec(*labels[row]->Font(), spec);
  };
  font("label.rank.font", dialog->rankLabels);
  font("label.score.font", dialog->scoreLabels);
  font("label.name.font", dialog->nameLabels);
  const std::string color = ini.ReadString("HiScore", "edit.name.color", "");
  if (!color.empty()) dialog->edtScoreName->SetColor(HexToColor(color));
  const std::string nameFont = ini.ReadString("HiScore", "edit.name.font", "");
  if (!nameFont.empty()) SetFontFromSpec(*dialog->edtScoreName->Font(), nameFont);
}

// The capitals a name can hold: what the name box's upper case makes of
// the letters of its character set.
std::string NameCapitals(TEdit* box) {
  // The letters are read through the box's current charset, so the capitals change when the skin
  // changes that charset.
  const uint8_t charset = box->Font()->Charset();
  std::string capitals;
  for (int c = 1; c < 256; ++c) {
    const std::string letter(1, char(c));
    const std::string capital = UpperCaseIn(letter, charset);
    if (capital != letter) capitals += capital;
  }
  return capitals;
}

// Makes the name box's font, as large as the skin gives it at most, small
// enough that eight of the widest capitals show whole with the caret after
// them: a name never scrolls out of sight while it is typed.
void FitNameFont(TEdit* box) {
  const std::string capitals = NameCapitals(box);
  const int room = box->TextArea().Width() - kCaretWidth;
  TBitmap measure;
  TCanvas* canvas = measure.Canvas();
  // The size drops one point per pass and is measured again. It stops at the first size where the
  // name length times the widest capital fits, or at 6 even if the name still does not fit. With
  // no capitals, widest stays 0 and nothing shrinks.
  for (;;) {
    canvas->SetFont(box->Font());
    int widest = 0;
    for (char capital : capitals) widest = std::max(widest, canvas->TextWidth(std::string(1, capital)));
    const int size = box->Font()->Size();
    if (kHighScoreNameLength * widest <= room || size <= kSmallestNameFontSize) return;
    box->Font()->SetSize(size - 1);
  }
}

}  // namespace

TfrmHiScore::TfrmHiScore(TComponent* owner) : TForm(owner) {
  BeginLoad();
  SetName("frmHiScore");
  SetBorderStyle(bsNone);
  SetClientSize(320, 460);
  SetFormStyle(fsStayOnTop);
  SetPosition(poMainFormCenter);
  SetScaled(false);
  // Key preview lets FormKeyPress see Enter and Escape while the name box has the focus.
  SetKeyPreview(true);
  OnShow = [this](TObject* sender) { FormShow(sender); };
  OnKeyPress = [this](TObject* sender, char& key) { FormKeyPress(sender, key); };
  rgnForm = PlaceDialogSurface(this);
  rgnForm->SetDraggable(true);
  // The buttons' pictures stand on the dialog's picture, as the message
  // box's do: what lies around a glyph's shape is the picture, not a face.
  btnReplay = PlaceControl<TepBMPButton>(this, "btnReplay", Bounds(32, 384, 137, 52));
  btnReplay->SetTransparent(true);
  btnReplay->OnClick = [this](TObject* sender) { btnOkClick(sender); };
  btnOk = PlaceControl<TepBMPButton>(this, "btnOk", Bounds(192, 384, 89, 52));
  btnOk->SetTransparent(true);
  btnOk->OnClick = [this](TObject* sender) { btnOkClick(sender); };
  for (int row = 0; row < kRows; ++row) {
    rankLabels[row] = PlaceScoreLabel(this, "Label" + std::to_string(21 + row), 25, 26, row);
    rankLabels[row]->SetAlignment(taRightJustify);
    rankLabels[row]->SetCaption(std::to_string(row + 1) + ".");
    scoreLabels[row] = PlaceScoreLabel(this, "Label" + std::to_string(1 + row), 71, 97, row);
    scoreLabels[row]->SetAlignment(taRightJustify);
    scoreLabels[row]->SetCaption("-");
    nameLabels[row] = PlaceScoreLabel(this, "Label" + std::to_string(11 + row), 191, 97, row);
    nameLabels[row]->SetCaption("?");
  }
  // This is only a starting top: PrepareHiScoreTable moves the box to two pixels above the name
  // label of the new score's row.
  edtScoreName = PlaceControl<TEdit>(this, "edtScoreName", Rect(kNameBoxLeft, 78, kNameBoxRight, 78 + 27));
  edtScoreName->SetCharCase(ecUpperCase);
  edtScoreName->SetMaxLength(kHighScoreNameLength);
  edtScoreName->Font()->SetName("Tahoma");
  edtScoreName->Font()->SetSize(16);
  FitNameFont(edtScoreName);
  edtScoreName->SetVisible(false);
  EndLoad();
}

void TfrmHiScore::btnOkClick(TObject* sender) {
  // Writes only when this showing placed a new score and the entry has a record; the typed name is
  // trimmed first.
  if (entered_ && entry_ && entry_->Entry) entry_->Entry->InsertHighScore(newScore_, Trim(edtScoreName->Text()));
  // Only Replay gives mrOk, which FinishSong reads as singing again. The Enter key path passes
  // btnOk, so it closes with mrCancel.
  SetModalResult(sender == btnReplay ? mrOk : mrCancel);
}

void TfrmHiScore::FormShow(TObject*) {
  if (edtScoreName->Visible())
    FocusControl(edtScoreName);
  else
    SetActiveControl(nullptr);
}

void TfrmHiScore::FormKeyPress(TObject*, char& key) {
  if (key == kEnter) {
    key = 0;
    btnOkClick(btnOk);
  } else if (key == kEscape) {
    key = 0;
    // Escape closes without writing the name, even when a score entered the table.
    SetModalResult(mrCancel);
  }
}

bool PrepareHiScoreTable(TfrmHiScore* dialog, TMidiMemoryEntry* entry, int score) {
  // Earlier state is cleared and every row is hidden, so a shorter table leaves no old rows on
  // screen.
  dialog->entered_ = false;
  dialog->newScore_ = score;
  dialog->entry_ = entry;
  dialog->edtScoreName->SetVisible(false);
  for (int row = 0; row < TfrmHiScore::kRows; ++row) HideRow(dialog, row);
  const TMidiEntry* record = entry ? entry->Entry.get() : nullptr;
  int row = 0;
  for (; row < TfrmHiScore::kRows; ++row) {
    const int s = TableScore(record, row);
    // Scores equal to the new one stay above it, so a tie goes below. An empty place (a score
    // below 1) also stops the walk.
    if (s < 1 || s < score) break;
    ShowRow(dialog, row, s, TableName(record, row));
  }
  // All ten places hold scores at least as high as the new one: nothing enters and the name box
  // stays hidden.
  if (row == TfrmHiScore::kRows) return false;
  int shift = 0;
  // A score of 0 or less never takes a row, and the later places show in their own rows.
  if (score > 0) {
    ShowRow(dialog, row, score, "");
    dialog->nameLabels[row]->SetVisible(false);
    dialog->edtScoreName->SetTop(dialog->nameLabels[row]->Top() - 2);
    dialog->edtScoreName->SetVisible(true);
    dialog->entered_ = true;
    ++row;
    shift = 1;
  }
  // Each later row shows the place above it, so the old tenth place drops off. With 900, 700, 500
  // and a new 600, row 2 holds 600 with the name box, row 3 shows 500, and rows 4 to 9 read empty
  // places and stay hidden.
  for (; row < TfrmHiScore::kRows; ++row) {
    const int s = TableScore(record, row - shift);
    if (s != 0) ShowRow(dialog, row, s, TableName(record, row - shift));
  }
  return dialog->entered_;
}

bool FinishSong(TMidiMemoryEntry* entry, int score) {
  if (entry && entry->Entry) ++entry->Entry->PlayCount;
  if (!frmHiScore) return false;
  PrepareHiScoreTable(frmHiScore, entry, score);
  // PrepareHiScoreTable's result is not needed here, since btnOkClick decides from entered_
  // whether a name is written.
  return frmHiScore->ShowModal() != mrCancel;
}

void ApplyHiScoreSkin(TfrmHiScore* dialog, TSkinPack* pack, TFontCharset charset, bool applyCharset) {
  if (applyCharset) {
    SetChildFontsCharset(dialog, charset);
    dialog->textCharset_ = charset;
  }
  pack->LoadPicture(dialog->rgnForm->Picture(), "bg-HiScores.jpg");
  LoadButtonGlyphs(pack, dialog->btnOk, "btn-return-jukebox");
  LoadButtonGlyphs(pack, dialog->btnReplay, "btn-replay");
  if (std::unique_ptr<TMemIniFile> ini = pack->GetIni("skin.ini")) ApplyHiScoreKeys(dialog, *ini);
  // Refitted after the skin's name font and charset, because both change what the widest capital
  // measures. It only shrinks from the size the font has now.
  FitNameFont(dialog->edtScoreName);
}
