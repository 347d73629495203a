// The high-score dialog shown when a song on the singing screen ends or is
// stopped: the song's ten best scores with the new one placed among them, a
// name box on the new score's row, and two buttons, one to sing the song
// again and one to go back to the jukebox.
#pragma once

#include <string>

#include "platform/gfx/GraphicsObjects.h"
#include "platform/ui/Forms.h"

class TEdit;
class TLabel;
class TMidiMemoryEntry;
class TSkinPack;
class TepBMPButton;
class TepRegionForm;

class TfrmHiScore : public TForm {
  LARKSPUR_CLASS(TfrmHiScore, TForm)

 public:
  static constexpr int kRows = 10;

  explicit TfrmHiScore(TComponent* owner);

  TepRegionForm* rgnForm = nullptr;
  TepBMPButton* btnReplay = nullptr;
  TepBMPButton* btnOk = nullptr;
  TEdit* edtScoreName = nullptr;
  TLabel* rankLabels[kRows] = {};
  TLabel* scoreLabels[kRows] = {};
  TLabel* nameLabels[kRows] = {};

  // Both buttons: the name goes into the table when the score entered it;
  // Replay closes with 1, the other with 2.
  void btnOkClick(TObject* sender);
  // The singer types the name at once: the name box, when it shows, has
  // the keyboard when the dialog opens.
  void FormShow(TObject* sender);
  // Seen before the controls: Enter goes back to the jukebox as the return
  // button does, Escape closes without a name.
  void FormKeyPress(TObject* sender, char& key);

  bool Entered() const { return entered_; }
  int NewScore() const { return newScore_; }
  // The character set the skin gave the dialog's texts: names show in it,
  // or as the decision for song texts says.
  TFontCharset TextCharset() const { return textCharset_; }

 private:
  friend bool PrepareHiScoreTable(TfrmHiScore* dialog, TMidiMemoryEntry* entry, int score);
  friend void ApplyHiScoreSkin(TfrmHiScore* dialog, TSkinPack* pack, TFontCharset charset, bool applyCharset);

  bool entered_ = false;
  int newScore_ = 0;
  TMidiMemoryEntry* entry_ = nullptr;
  TFontCharset textCharset_ = DEFAULT_CHARSET;
};

// The dialog, made with the program's other windows.
extern TfrmHiScore* frmHiScore;

// Fills the table of the entry's song with score placed among it; true when
// the score enters the table (the name box then shows on its row).
bool PrepareHiScoreTable(TfrmHiScore* dialog, TMidiMemoryEntry* entry, int score);
// Counts the play and shows the dialog with score; true when the singer
// chose to sing again.
bool FinishSong(TMidiMemoryEntry* entry, int score);
// Dresses the dialog in the skin: its picture, the buttons' glyphs and the
// fonts and colour of the pack's [HiScore] section.
void ApplyHiScoreSkin(TfrmHiScore* dialog, TSkinPack* pack, TFontCharset charset, bool applyCharset);
