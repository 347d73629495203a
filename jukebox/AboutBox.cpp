/*
 * Builds the about box by hand: a skinned background, an OK button that ends it with mrOk, a
 * version label whose caption SetAboutInfo replaces, and a read-only memo that gets the licence
 * once, in the constructor. The charset handed to SetAboutCharset reaches the fonts only when the
 * box shows.
 */
#include "jukebox/AboutBox.h"

#include "jukebox/DesignedPictures.h"
#include "platform/core/Files.h"
#include "platform/core/StringList.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Label.h"
#include "platform/ui/Memo.h"
#include "services/FontTools.h"
#include "services/SkinnedDialog.h"
#include "skinctl/BmpButton.h"
#include "skinctl/RegionForm.h"

TfrmAbout* frmAbout = nullptr;

namespace {

// A licence file is written with its paragraphs broken into lines for a
// text editor; each paragraph (the lines between blank ones) becomes one
// line, which the box wraps at its own width.
void LoadParagraphs(TStrings* shown, const std::string& file) {
  TStringList lines;
  lines.LoadFromFile(file);
  shown->Clear();
  std::string paragraph;
  bool open = false;
  // Whitespace-only lines count as blank, and each blank adds an empty row, so two blanks in a row
  // give two empty rows. For "  One", "two", "", "three" the memo gets "  One two", "", "three".
  for (int i = 0; i < lines.Count(); ++i) {
    const std::string line = Trim(lines.Strings(i));
    if (line.empty()) {
      if (open) shown->Add(paragraph);
      shown->Add("");
      paragraph.clear();
      open = false;
      continue;
    }
    // The first line keeps its indent; the lines it was broken into join it.
    paragraph = open ? paragraph + " " + line : TrimRight(lines.Strings(i));
    open = true;
  }
  // The last paragraph has no blank line after it, so it is flushed here.
  if (open) shown->Add(paragraph);
}

}  // namespace

TfrmAbout::TfrmAbout(TComponent* owner) : TForm(owner) {
  BeginLoad();
  SetName("frmAbout");
  SetBorderStyle(bsNone);
  SetClientSize(584, 432);
  SetPosition(poScreenCenter);
  SetScaled(false);
  OnShow = [this](TObject* sender) { FormShow(sender); };

  epRegionForm1 = PlaceControl<TepRegionForm>(this, "epRegionForm1", Bounds(0, 0, 584, 432));
  epRegionForm1->SetDraggable(false);
  epRegionForm1->SetShowTitle(false);
  LoadDesignedPicture(epRegionForm1->Picture(), "about.bmp");

  btnOk = PlaceControl<TepBMPButton>(this, "btnOk", Bounds(436, 389, 110, 35));
  LoadDesignedGlyphs(btnOk, "btn-about-ok");
  btnOk->SetTransparent(true);
  btnOk->OnClick = [this](TObject* sender) { btnOkClick(sender); };

  Label3 = PlaceControl<TLabel>(this, "Label3", Bounds(25, 72, 200, 16));
  Label3->SetTransparent(true);
  Label3->Font()->SetName("Arial");
  Label3->Font()->SetSize(13);
  Label3->Font()->SetStyle(TFontStyles{fsBold});
  Label3->Font()->SetColor(clWhite);
  Label3->SetCaption("Version 1.0.0.0.1");

  Memo1 = PlaceControl<TMemo>(this, "Memo1", Bounds(88, 176, 409, 177));
  Memo1->SetBorderStyle(bsNone);
  Memo1->SetColor(clWhite);
  Memo1->Font()->SetName("Arial");
  Memo1->Font()->SetSize(11);
  Memo1->Font()->SetColor(clNavy);
  Memo1->SetReadOnly(true);
  Memo1->SetScrollBars(ssVertical);
  // ChangeFileExt swaps the program's extension for "lic.txt", so a program file "Larkspur.exe"
  // would look for "Larkspurlic.txt" beside it.
  const std::string licence = ChangeFileExt(GetProgramPath(), "lic.txt");
  if (FileExists(licence)) LoadParagraphs(Memo1->Lines(), licence);
  EndLoad();
}

void TfrmAbout::SetAboutInfo(const std::string& version) { Label3->SetCaption(version); }

void TfrmAbout::btnOkClick(TObject*) { SetModalResult(mrOk); }

// Runs at each show, so a charset set after construction still reaches every child font.
void TfrmAbout::FormShow(TObject*) { SetChildFontsCharset(this, charset_); }
