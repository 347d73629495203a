// The import wizard's look: pictures, button glyphs, image lists, the
// working animation and the [Import] section of the skin's "skin.ini".
#include <memory>

#include "jukebox/FilterBox.h"
#include "jukebox/ImportWizard.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"
#include "platform/ui/Edit.h"
#include "platform/ui/FolderTree.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PaintBox.h"
#include "platform/ui/ProgressBar.h"
#include "services/ColorTools.h"
#include "services/FontTools.h"
#include "services/SkinPack.h"
#include "services/SkinnedDialog.h"
#include "skinctl/AniImage.h"
#include "skinctl/BmpButton.h"
#include "skinctl/ImagePanel.h"
#include "skinctl/PictureHolder.h"

namespace {

// The gear pictures side by side: the animation's frames.
void BuildGearAnimation(TImageList* gears, TepAniImage* animation) {
  // Frames are taken from whatever the gear image list holds; an empty list leaves the animation
  // exactly as it was.
  const int n = gears->Count();
  if (n == 0) return;
  TBitmap strip;
  // The strip is one picture wide per frame, so eight 32×32 gears give a 256×32 strip with gear i
  // drawn at x = 32·i.
  strip.SetSize(gears->Width() * n, gears->Height());
  for (int i = 0; i < n; ++i) gears->Draw(strip.Canvas(), i * gears->Width(), 0, i);
  animation->SetGlyph(&strip);
  // The frame count tells the animation how to cut the strip back into frames of equal width.
  animation->SetNumGlyphs(n);
}

// An ini value, or nothing when it is empty or missing.
class TSectionReader {
 public:
  // The ini and the section name are only borrowed: both must outlive the reader, as
  // ApplySkinIni's local ini does.
  TSectionReader(TMemIniFile* ini, const char* section) : ini_(ini), section_(section) {}
  void Font(const char* key, std::initializer_list<TFont*> fonts) {
    const std::string spec = Value(key);
    // A missing or empty spec leaves every listed font as it was, so keys a skin omits keep the
    // current look.
    if (spec.empty()) return;
    for (TFont* font : fonts) SetFontFromSpec(*font, spec);
  }
  template <class TApply>
  void Color(const char* key, TApply apply) {
    // The callback runs only when the value is non-empty; the hex text is converted before the
    // callback sees it.
    const std::string hex = Value(key);
    if (!hex.empty()) apply(HexToColor(hex));
  }

 private:
  // The empty default is what makes a missing key and an empty key behave the same.
  std::string Value(const char* key) { return ini_->ReadString(section_, key, ""); }
  TMemIniFile* ini_;
  const char* section_;
};

}  // namespace

void TfrmJukeBox::ApplyImportSkin(TSkinPack* pack, TFontCharset charset, bool onlyFirstTime) {
  // Repeat showings pass onlyFirstTime to skip reloading; a call without it reloads every picture
  // and setting.
  if (onlyFirstTime && skinned_) return;
  // The charset is applied only on the first skinning; later calls with another charset change
  // neither the child fonts nor charset_.
  if (!skinned_) {
    SetChildFontsCharset(this, charset);
    charset_ = charset;
  }
  skinned_ = true;
  pack->LoadPicture(bmpBG1->Bitmap(), "import-bg-01.jpg");
  pack->LoadPicture(bmpBG2->Bitmap(), "import-bg-02.jpg");
  pack->LoadPicture(bmpBG3->Bitmap(), "import-bg-03.jpg");
  pack->LoadPicture(bmpLocal->Bitmap(), "tab-local-local.bmp");
  pack->LoadPicture(bmpWWW->Bitmap(), "tab-local-www.bmp");
  pack->LoadBitmap(bmpLyrics_Up->Bitmap()->Bitmap(), "btn-filtre-lyrics-up.bmp", true);
  pack->LoadBitmap(bmpLyrics_Un->Bitmap()->Bitmap(), "btn-filtre-lyrics-un.bmp", true);
  pack->LoadBitmap(bmpLyrics_Active->Bitmap()->Bitmap(), "btn-filtre-lyrics-active.bmp", true);
  pack->LoadBitmap(bmpLyrics_Down->Bitmap()->Bitmap(), "btn-filtre-lyrics-down.bmp", true);
  // Runs after the four lyrics bitmaps are loaded, since it shows glyphs taken from them.
  ShowLyricsGlyphs();
  // The three help buttons share one prefix and so get the same glyphs.
  const std::pair<TepBMPButton*, const char*> glyphSets[] = {
      {btnSelectAll, "btn-checkall"},     {btnUnselectAll, "btn-uncheckall"}, {btnReturn, "btn-previous"},
      {btnImport, "btn-import-files"},    {btnExit, "btn-exit-import"},       {btnStopScanning, "btn-stopscan"},
      {btnGoImport, "btn-goimport"},      {btnCancel, "btn-cancel"},          {btnNext, "btn-next"},
      {btnNavPrev, "btn-nav-previous"},   {btnNavNext, "btn-nav-next"},       {btnHelp, "btn-help"},
      {btnHelp2, "btn-help"},             {btnHelp3, "btn-help"},
  };
  for (const auto& [button, prefix] : glyphSets) LoadButtonGlyphs(pack, button, prefix);
  TSkinPack::LoadImageList(pack, imgPicto35x20, "picto-import-%02d.bmp", "", true, true);
  TSkinPack::LoadImageList(pack, imgLstGear, "gear-%02d.bmp", "", true, true);
  TSkinPack::LoadImageList(pack, imgCheck, "check-import-%02d.bmp", "", true, true);
  // Must follow the gear list's loading, because the animation's frames are copied out of that
  // list.
  BuildGearAnimation(imgLstGear, animWorking);
  // The ini is read after the pictures so its colours and fonts are applied on top of the freshly
  // loaded skin.
  ApplySkinIni(pack);
  Invalidate();
}

void TfrmJukeBox::ApplySkinIni(TSkinPack* pack) {
  const std::unique_ptr<TMemIniFile> ini = pack->GetIni("skin.ini");
  // Without a skin.ini, every ini-driven colour and font keeps its current value.
  if (!ini) return;
  TSectionReader r(ini.get(), "Import");
  r.Color("explorer.bg.color", [this](TColor c) { VETEX->SetColor(c); });
  r.Font("target.dir.font", {lblTargetDir->Font()});
  r.Font("page1.labels.font", {lblFilesFoundIn->Font(), lblTotalFilesFoundIncludeSubdir->Font()});
  r.Font("page1.count.font", {lblFileInDirCount->Font(), lblFileCount->Font()});
  // The second page's header (what the wizard is doing) is a header as the first page's.
  r.Font("page1.header.font", {lblSearchingForFiles->Font(), lblAction->Font()});
  r.Font("page2.labels.font", {lblS2New->Font(), lblS2AlreadyInJKB->Font(), lblS2Bad->Font(), Label1->Font()});
  r.Font("page2.count.font",
         {lblUniqueFound->Font(), lblDuplicateFound->Font(), lblErrorFound->Font(), lblTotalFound->Font()});
  r.Font("explorer.font", {VETEX->Font()});
  // The tree lists folders only: the file and compressed colours are kept
  // for a tree that shows more.
  r.Color("explorer.file.color", [this](TColor c) { VETEX->SetFileColor(c); });
  r.Color("explorer.folder.color", [this](TColor c) { VETEX->SetFolderColor(c); });
  r.Color("explorer.compressed.color", [this](TColor c) { VETEX->SetCompressedColor(c); });
  r.Color("page2.trace.color", [this](TColor c) { lbTrace->SetColor(c); });
  r.Font("page2.trace.font", {lbTrace->Font()});
  r.Font("page3.header.font", {lblPageCount->Font(), lblTotaux->Font()});
  r.Color("gauge.border.color", [this](TColor c) {
    progress->SetColorBorder(c);
    progressCaching->SetColorBorder(c);
  });
  // The "on" colour also colours the label counting the records left to build.
  r.Color("gauge.on.color", [this](TColor c) {
    progress->SetColorElement(c);
    progressCaching->SetColorElement(c);
    lblLeftCount->Font()->SetColor(c);
  });
  r.Color("gauge.off.color", [this](TColor c) {
    progress->SetColor(c);
    progressCaching->SetColor(c);
  });
  // A skin without these keys keeps the earlier values, at first the designed defaults.
  r.Color("edit.filter.off.color", [this](TColor c) { FilterRestColor = c; });
  r.Color("edit.filter.on.color", [this](TColor c) { FilterWaitColor = c; });
  // Called whether or not either key was found, so the filter box always gets the current pair.
  filterBox_->SetColours(FilterRestColor, FilterWaitColor);
  r.Font("edit.filter.font", {edtFilter->Font()});
  r.Color("title.color", [this](TColor c) {
    for (TPaintBox* slot : PaintBoxes) slot->SetColor(c);
  });
  // The title font is read into the first slot only, then copied to the rest.
  r.Font("title.font", {PaintBoxes[0]->Font()});
  // Runs even when title.font is absent, so every slot's font always matches the first slot's.
  for (TPaintBox* slot : PaintBoxes) slot->Font()->Assign(PaintBoxes[0]->Font());
}
