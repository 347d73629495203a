// The main window's look: the pictures, glyphs, fonts, colours and click
// sounds a skin gives the window, and its plain look without a skin. Which
// skin the program starts with is StartSkin.h's.
#include <algorithm>
#include <exception>
#include <vector>

#include "jukebox/MainWindow.h"
#include "platform/core/Files.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/MeasureCanvas.h"
#include "platform/ui/Messages.h"
#include "services/ColorTools.h"
#include "services/FontTools.h"
#include "services/MessageBox.h"
#include "services/SkinnedDialog.h"

namespace {

// Space kept free on either side of a list panel's caption, in pixels.
constexpr int kListCaptionMargin = 4;
// A custom list's picture carries the list's icon in its left 42 pixels: the
// name, centred on the panel, keeps 6 pixels clear of it (past the glow of
// the selected list), and as much on the right.
constexpr int kListIconBand = 48;
// A bold list name stays legible down to this size, where the editor's 13
// characters fit beside the icon even when all are W; below it a name is cut.
constexpr int kSmallestListFontSize = 8;

// What the user is told at the end of the start when the skin shown was
// found damaged.
const char kSkinDamagedText[] = "The skin \"%s\" is damaged:\r\nthe pictures that could not be read are left out.";

void ReadSkinColor(TCustomIniFile& ini, const char* key, TColor& colour) {
  const std::string value = ini.ReadString("Main", key, "");
  if (!value.empty()) colour = HexToColor(value);
}

void ReadSkinFont(TCustomIniFile& ini, const char* key, TFont* font) {
  const std::string value = ini.ReadString("Main", key, "");
  if (!value.empty()) SetFontFromSpec(*font, value);
}

}  // namespace

void TfrmMain::ApplyStartSkin() {
  ApplyMainSkin(state_.settings.charset, true);
  if (state_.skinPack->State() != TSkinPack::TState::Closed) return;
  // Without a skin every button gets a plain face once the start is over
  // (SkinScreensAtStart); the small ones show the sign the skins draw on
  // them, as a word would not fit.
  const std::pair<TepBMPButton*, const char*> signs[] = {
      {btnClose, "X"}, {btnHelp, "?"}, {btnNavPrev, "<"}, {btnNavNext, ">"}};
  for (const auto& [button, sign] : signs) GiveDesignedFace(button, sign);
}

// Alt+F4 closes the window as the desktop's close does on a window with a
// frame. Without a skin Escape closes it too, beside the plain Close button,
// unless it ends an edit.
bool TfrmMain::IsCloseKey(WORD key, TShiftState shift) const {
  if (key == VK_F4 && (shift & ssAlt)) return true;
  return key == VK_ESCAPE && state_.skinPack->State() == TSkinPack::TState::Closed && !edtHitInfoEdit->Focused() &&
         !edtCategoryEditor->Focused();
}

std::string TfrmMain::SkinNotice() const {
  if (!state_.skinNotice.empty() || !state_.skinPack->Damaged()) return state_.skinNotice;
  return Format(kSkinDamagedText, state_.skinPack->Name().c_str());
}

void TfrmMain::LoadDesignedPictures() {
  const std::string logo = GetProgramFolder() + "data/forms/midi-logo.bmp";
  if (!FileExists(logo)) return;
  try {
    bmpMidiLogo->Bitmap()->LoadFromFile(logo);
    bmpMidiLogo->Bitmap()->Bitmap()->SetTransparent(true);
  } catch (const std::exception&) {
    bmpMidiLogo->Bitmap()->SetGraphic(nullptr);  // rows without the logo
  }
}

void TfrmMain::ApplyMainSkin(TFontCharset charset, bool applyCharset) {
  TSkinPack* pack = state_.skinPack.get();
  if (applyCharset) SetChildFontsCharset(this, charset);
  for (int k = 0; k < kCustomLists; ++k) pnlCustom[k]->SetCaption(state_.settings.customListNames[k]);

  pack->LoadPicture(bmpBackground->Bitmap(), "main-bg-01.jpg");
  pack->LoadPicture(panelWallpapers_[0][0]->Bitmap(), "main-multi-right-up.bmp");
  pack->LoadPicture(panelWallpapers_[0][1]->Bitmap(), "main-multi-right-down.bmp");
  for (int k = 1; k <= kCustomLists; ++k) {
    pack->LoadPicture(panelWallpapers_[k][0]->Bitmap(), Format("main-playlist-%02d-up.bmp", k));
    pack->LoadPicture(panelWallpapers_[k][1]->Bitmap(), Format("main-playlist-%02d-down.bmp", k));
  }
  const std::pair<TepBitmap*, const char*> rows[] = {
      {imgRowOn, "main-row-on.bmp"},         {imgRowOff, "main-row-off.bmp"},
      {imgSmallRowOn, "short-row-on.bmp"},   {imgSmallRowOff, "short-row-off.bmp"},
      {imgPanelScoreOn, "panel-score-on.bmp"}, {imgPanelScoreOff, "panel-score-off.bmp"}};
  for (const auto& [holder, name] : rows) pack->LoadBitmap(holder->Bitmap()->Bitmap(), name, true);

  LoadButtonGlyphs(pack, btnPlay, "btn-play");
  LoadButtonGlyphs(pack, btnImport, "btn-import");
  LoadButtonGlyphs(pack, btnSettings, "btn-settings");
  LoadButtonGlyphs(pack, btnNavPrev, "btn-table-previous");
  LoadButtonGlyphs(pack, btnNavNext, "btn-table-next");
  LoadButtonGlyphs(pack, btnHelp, "btn-help");
  LoadButtonGlyphs(pack, btnClose, "btn-winclose");

  TSkinPack::LoadImageList(pack, imgPicto35x20, "picto-%02d.bmp", "", true, true);
  TSkinPack::LoadImageList(pack, imgStars, "star-%02d.bmp", "", true, true);

  const char* const sounds[] = {"waveButtons.wav", "waveList.wav", "waveMulti.wav"};
  for (int i = 0; i < 3; ++i)
    if (std::unique_ptr<TStream> bytes = pack->GetStream(sounds[i])) {
      bytes->SetPosition(0);
      clickWaves_[i]->LoadFromStream(*bytes);
    }

  if (std::unique_ptr<TMemIniFile> ini = pack->GetIni("skin.ini")) {
    ReadSkinColor(*ini, "edit.filter.off.color", state_.filterColorOff);
    ReadSkinColor(*ini, "edit.filter.on.color", state_.filterColorOn);
    ReadSkinFont(*ini, "edit.filter.font", edtFilter->Font());
    TColor colour = edtCategoryEditor->Color();
    ReadSkinColor(*ini, "edit.category.color", colour);
    edtCategoryEditor->SetColor(colour);
    ReadSkinFont(*ini, "edit.category.font", edtCategoryEditor->Font());
    colour = edtHitInfoEdit->Color();
    ReadSkinColor(*ini, "edit.info.color", colour);
    edtHitInfoEdit->SetColor(colour);
    ReadSkinFont(*ini, "edit.info.font", edtHitInfoEdit->Font());
    for (int p = 0; p < kListPanels; ++p) {
      ListPanel(p)->Font()->SetSize(listFontSize_);
      ReadSkinFont(*ini, "list.font", ListPanel(p)->Font());
    }
    listFontSize_ = ListPanel(0)->Font()->Size();
    ReadSkinFont(*ini, "title.font", state_.titleFont.get());
    ReadSkinFont(*ini, "hiscore.font", pbxScore->Font());
    // The page counters stand on the skin's wallpaper: they take the colour
    // the skin gives its titles, which it chose to read on its own pictures.
    if (!ini->ReadString("Main", "title.font", "").empty())
      for (TLabel* counter : {lblTotal, lblPages}) counter->Font()->SetColor(state_.titleFont->Color());
  }
  filterBox_->SetColours(state_.filterColorOff, state_.filterColorOn);

  state_.titleFont->SetCharset(charset);
  FitListCaptions();
  UpdateClickSounds();
  LoadSwitchGlyphs(lists_.Panel() == kPlayListPanel);
  // Every part of the window may show a picture of the skin (the wallpaper
  // behind all of them, glyphs, see-through corners): a skin changed while
  // the window shows repaints the window whole, as a start would paint it.
  if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  RepaintRows();
}

// A list panel's caption is one line across the panel: a name wider than
// its room in the skin's font (a long language's, a padded one, a long list
// name) is drawn a size smaller until it fits, rather than cut off or drawn
// over the icon of a custom list.
void TfrmMain::FitListCaptions() {
  for (int p = 0; p < kListPanels; ++p) {
    TepImagePanel* panel = ListPanel(p);
    TFont* font = panel->Font();
    font->SetSize(listFontSize_);
    const std::string caption = panel->Caption();
    const int side = p == kPlayListPanel ? kListCaptionMargin : kListIconBand;
    const int room = panel->ClientWidth() - 2 * side;
    while (font->Size() > kSmallestListFontSize && TMeasureCanvas(font).TextWidth(caption) > room)
      font->SetSize(font->Size() - 1);
  }
}

void TfrmMain::LoadSwitchGlyphs(bool playListCurrent) {
  const char* set = playListCurrent ? "selected" : "up";
  TSkinPack* pack = state_.skinPack.get();
  pack->LoadBitmap(btnSwitch->UpGlyph(), Format("main-multi-left-%s-up.bmp", set), true);
  pack->LoadBitmap(btnSwitch->DownGlyph(), Format("main-multi-left-%s-down.bmp", set), true);
  pack->LoadBitmap(btnSwitch->ActiveGlyph(), Format("main-multi-left-%s-active.bmp", set), true);
  btnSwitch->Invalidate();
}

void TfrmMain::UpdateClickSounds() {
  TepWavePlayer* players[] = {wavButtons, wavList, wavMulti};
  for (int i = 0; i < 3; ++i) {
    if (state_.settings.clickSoundsOn) players[i]->SetWave(clickWaves_[i].get());
    players[i]->SetEnabled(state_.settings.clickSoundsOn);
  }
}
