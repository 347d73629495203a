// The main window's look: the skin it starts with (and what it falls back
// to when that skin cannot be used), and the pictures, glyphs, fonts,
// colours and click sounds a skin gives the window.
#include <exception>

#include "engine/ColorTools.h"
#include "engine/FontTools.h"
#include "jukebox/MainWindow.h"
#include "platform/core/Files.h"
#include "platform/core/SysUtils.h"
#include "services/SkinnedDialog.h"

namespace {

const char kDefaultSkin[] = "default";

void ReadSkinColor(TCustomIniFile& ini, const char* key, TColor& colour) {
  const std::string value = ini.ReadString("Main", key, "");
  if (!value.empty()) colour = HexToColor(value);
}

void ReadSkinFont(TCustomIniFile& ini, const char* key, TFont* font) {
  const std::string value = ini.ReadString("Main", key, "");
  if (!value.empty()) SetFontFromSpec(*font, value);
}

}  // namespace

bool TfrmMain::TryOpenSkin(const std::string& name) {
  try {
    return skinPack_->Open(name, false);
  } catch (const std::exception&) {
    skinPack_->Close();
    return false;
  }
}

void TfrmMain::OpenSavedSkin() {
  const std::string name = ProbeSkin(savedSkin_, false) != 0 ? savedSkin_ : kDefaultSkin;
  if (TryOpenSkin(name) || name == kDefaultSkin) return;
  // A skin that is there but cannot be opened is passed over as a missing one is.
  TryOpenSkin(kDefaultSkin);
}

void TfrmMain::ApplyStartSkin() {
  try {
    ApplyMainSkin(charset_, true);
    return;
  } catch (const std::exception&) {
    skinPack_->Close();
  }
  // The saved skin has a picture that does not decode: the default skin,
  // then the designed look. The name saved at close is then "default", so
  // the next start does not meet the same picture.
  ClearSkinPictures();
  if (!SameText(skinPack_->Name(), kDefaultSkin)) {
    const bool folders = SkinFoldersAllowed();
    SetSkinFoldersAllowed(true);  // as at start
    const bool opened = TryOpenSkin(kDefaultSkin);
    SetSkinFoldersAllowed(folders);
    if (opened) {
      try {
        ApplyMainSkin(charset_, true);
        return;
      } catch (const std::exception&) {
        skinPack_->Close();
        ClearSkinPictures();
      }
    }
  }
  ApplyMainSkin(charset_, true);  // the closed pack gives nothing: the designed look
}

void TfrmMain::ClearSkinPictures() {
  for (int i = 0; i < ComponentCount(); ++i) {
    TComponent* component = Components(i);
    if (auto* holder = dynamic_cast<TepBitmap*>(component); holder && holder != bmpMidiLogo)
      holder->Bitmap()->SetGraphic(nullptr);
    if (auto* button = dynamic_cast<TepBMPButton*>(component))
      for (TBitmap* glyph : {button->UpGlyph(), button->DownGlyph(), button->ActiveGlyph(), button->UnEnGlyph()})
        glyph->Clear();
  }
  imgPicto35x20->Clear();
  imgStars->Clear();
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
  TSkinPack* pack = skinPack_.get();
  if (applyCharset) SetChildFontsCharset(this, charset);
  for (int k = 0; k < kCustomLists; ++k) pnlCustom[k]->SetCaption(customListNames_->Strings(k));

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
    ReadSkinColor(*ini, "edit.filter.off.color", filterColorOff_);
    ReadSkinColor(*ini, "edit.filter.on.color", filterColorOn_);
    ReadSkinFont(*ini, "edit.filter.font", edtFilter->Font());
    TColor colour = edtCategoryEditor->Color();
    ReadSkinColor(*ini, "edit.category.color", colour);
    edtCategoryEditor->SetColor(colour);
    ReadSkinFont(*ini, "edit.category.font", edtCategoryEditor->Font());
    colour = edtHitInfoEdit->Color();
    ReadSkinColor(*ini, "edit.info.color", colour);
    edtHitInfoEdit->SetColor(colour);
    ReadSkinFont(*ini, "edit.info.font", edtHitInfoEdit->Font());
    for (int p = 0; p < kListPanels; ++p) ReadSkinFont(*ini, "list.font", ListPanel(p)->Font());
    ReadSkinFont(*ini, "title.font", titleFont_.get());
    ReadSkinFont(*ini, "hiscore.font", pbxScore->Font());
  }
  edtFilter->SetColor(filterColorOff_);

  titleFont_->SetCharset(charset);
  UpdateClickSounds();
  LoadSwitchGlyphs(currentPanel_ == 0);
  for (int p = 0; p < kListPanels; ++p) ListPanel(p)->Invalidate();
  RepaintRows();
}

void TfrmMain::LoadSwitchGlyphs(bool playListCurrent) {
  const char* set = playListCurrent ? "selected" : "up";
  TSkinPack* pack = skinPack_.get();
  pack->LoadBitmap(btnSwitch->UpGlyph(), Format("main-multi-left-%s-up.bmp", set), true);
  pack->LoadBitmap(btnSwitch->DownGlyph(), Format("main-multi-left-%s-down.bmp", set), true);
  pack->LoadBitmap(btnSwitch->ActiveGlyph(), Format("main-multi-left-%s-active.bmp", set), true);
  btnSwitch->Invalidate();
}

void TfrmMain::UpdateClickSounds() {
  TepWavePlayer* players[] = {wavButtons, wavList, wavMulti};
  for (int i = 0; i < 3; ++i) {
    if (clickSoundsOn_) players[i]->SetWave(clickWaves_[i].get());
    players[i]->SetEnabled(clickSoundsOn_);
  }
}
