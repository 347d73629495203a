/*
 * Runs the settings screen that the main window fills, shows modally and reads back. Skins are
 * listed from a folder and shown two per page as previews, each read from its own pack in the
 * temporary folder. Clicking a preview first tries that skin whole, then swaps the borrowed live
 * pack and re-skins this screen and the message box. Each of the three catalogue clean-ups runs at
 * most once per showing, after the message box confirms it. The audio-device screen edits copies
 * of the device values and the click flag. Changes set five flags that RunSettings clears at its
 * start and reports at its end.
 */
#include "jukebox/SettingsScreen.h"

#include <algorithm>

#include "engine/catalogue/EntryCollection.h"
#include "jukebox/AudioDeviceScreen.h"
#include "jukebox/ScreenParts.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Image.h"
#include "platform/ui/Messages.h"
#include "services/DisplaySetUp.h"
#include "services/FontTools.h"
#include "services/MessageBox.h"
#include "services/SkinPack.h"
#include "services/SkinnedDialog.h"
#include "services/TextSource.h"
#include "services/UrlLauncher.h"
#include "skinctl/BmpButton.h"
#include "skinctl/ImagePanel.h"
#include "skinctl/PictureHolder.h"

TfrmSettings* frmSettings = nullptr;

// One clean-up of the catalogue: its button, its question and its operation.
struct TfrmSettings::TCleanUp {
  // Disabled once the clean-up has run.
  TepBMPButton* button;
  // Points at one of the screen's change flags; once it is set, RunCleanUp skips this clean-up.
  bool* flag;
  // Number of the confirmation's caption text, with "Attention" as its default.
  int captionText;
  // Text numbers with their default wording; the texts are joined in this order to form the
  // question.
  std::vector<std::pair<int, const char*>> lines;
  int (UMidiEntryCollection::*operation)();
};

namespace {

// Glyph size of the up and down arrows that page the previews.
constexpr TGlyphSize kArrowGlyph{48, 48};

// The audio screen gets the charset only the first time it is skinned.
bool audioScreenCharsetPending = true;

// Working folder handed to every pack opened here for a preview or a trial, apart from the live
// pack.
std::string TempFolder() { return GetProgramFolder() + "data/tmp"; }

// Format pattern whose %s takes the name that SkinNameOf gives.
const char kDamagedSkinText[] = "The skin \"%s\" cannot be read whole.\r\nThe skin in use is kept.";

}  // namespace

// BeginLoad comes first because SetUpScreenForm expects it. Every control is placed on the
// full-screen panel bgImg, and the skin later fills its wallpaper bg1.
TfrmSettings::TfrmSettings(TComponent* owner) : TForm(owner) {
  BeginLoad();
  SetUpScreenForm(this, "frmSettings");
  OnKeyDown = [this](TObject* s, WORD& key, TShiftState shift) { FormKeyDown(s, key, shift); };
  bg1 = MakePictureHolder(this, "bg1");
  bgImg = PlaceScreenPanel(this, "bgImg", bg1);
  // Places a glyph button on bgImg and routes its click to the given member through a member
  // pointer.
  auto button = [this](const char* name, TPoint at, TGlyphSize glyph, void (TfrmSettings::*click)(TObject*)) {
    auto* b = PlaceGlyphButton<TepBMPButton>(bgImg, name, at.X, at.Y, glyph);
    b->OnClick = [this, click](TObject* s) { (this->*click)(s); };
    return b;
  };
  btnOk = button("btnOk", {656, 524}, kWideGlyph, &TfrmSettings::btnOkClick);
  btnClearHighScores = button("btnClearHighScores", {452, 91}, kTileGlyph, &TfrmSettings::btnClearHighScoresClick);
  btnResetGreatest = button("btnResetGreatest", {560, 91}, kTileGlyph, &TfrmSettings::btnResetGreatestClick);
  btnRemoveUnclassified =
      button("btnRemoveUnclassified", {668, 91}, kTileGlyph, &TfrmSettings::btnRemoveUnclassifiedClick);
  btnUpdateSoftware = button("btnUpdateSoftware", {668, 261}, kTileGlyph, &TfrmSettings::btnUpdateSoftwareClick);
  btnUp = button("btnUp", {342, 139}, kArrowGlyph, &TfrmSettings::btnUpClick);
  btnDown = button("btnDown", {342, 369}, kArrowGlyph, &TfrmSettings::btnDownClick);
  btnClickOn = button("btnClickOn", {452, 261}, kTileGlyph, &TfrmSettings::btnClickOnClick);
  btnHelp = button("btnHelp", {753, 10}, kHelpGlyph, &TfrmSettings::btnHelpClick);
  // Hidden, yet F1 still opens the same help through FormKeyDown, since the form sees key presses
  // first.
  btnHelp->SetVisible(false);
  // The clean-ups stay disabled until SetSettingsJukebox hands over a catalogue.
  for (TepBMPButton* cleanUp : {btnClearHighScores, btnResetGreatest, btnRemoveUnclassified})
    cleanUp->SetEnabled(false);
  imgBGSkin1 = PlaceControl<TImage>(bgImg, "imgBGSkin1", Bounds(60, 70, 260, 186));
  imgBGSkin2 = PlaceControl<TImage>(bgImg, "imgBGSkin2", Bounds(60, 300, 260, 186));
  imgSkin1 = PlaceControl<TImage>(bgImg, "imgSkin1", Bounds(74, 77, 231, 173));
  imgSkin2 = PlaceControl<TImage>(bgImg, "imgSkin2", Bounds(74, 307, 231, 173));
  // The frames' pictures are cut out along their key colour around the
  // rounded edge; an image drawn opaque would show that colour.
  for (TImage* frame : {imgBGSkin1, imgBGSkin2}) frame->SetTransparent(true);
  // Both previews share one click handler, which tells them apart by sender; stretching fits any
  // skin picture into the 231 x 173 area.
  for (TImage* preview : {imgSkin1, imgSkin2}) {
    preview->SetStretch(true);
    preview->OnClick = [this](TObject* s) { imgSkin1Click(s); };
  }
  // Holders the skin fills: the frames for the current and the other previews, and the sound
  // button's three glyphs.
  bmpSelected = MakePictureHolder(this, "bmpSelected");
  bmpUnselected = MakePictureHolder(this, "bmpUnselected");
  bmpClickOn_Up = MakePictureHolder(this, "bmpClickOn_Up");
  bmpClickOn_Active = MakePictureHolder(this, "bmpClickOn_Active");
  bmpClickOn_Down = MakePictureHolder(this, "bmpClickOn_Down");
  EndLoad();
  PlaceForm(this, kScreenWidth, kScreenHeight);
  // Starts with no address, so the update button stays disabled until the main window hands one
  // over.
  SetUpdateLink("");
}

void TfrmSettings::SetUpdateLink(const std::string& address) {
  updateLink_ = address;
  // An empty address disables the button; btnUpdateSoftwareClick checks for it as well.
  btnUpdateSoftware->SetEnabled(!address.empty());
}

void TfrmSettings::SetSettingsJukebox(UMidiEntryCollection* catalogue) {
  catalogue_ = catalogue;
  for (TepBMPButton* cleanUp : {btnClearHighScores, btnResetGreatest, btnRemoveUnclassified})
    cleanUp->SetEnabled(catalogue != nullptr);
}

void TfrmSettings::ListSkins(const std::string& folder) {
  skins_.clear();
  TSearchRec rec;
  // Directories are searched too, because a skin may be a folder as well as a pack file.
  const int attributes = faReadOnly | faDirectory | faArchive;
  // FindFirst and FindNext return 0 while an entry is found.
  for (int found = FindFirst(folder + "*.*", attributes, rec); found == 0; found = FindNext(rec)) {
    // The extension is dropped, so "neo.skin" and a folder "neo" give the same name.
    const std::string name = ChangeFileExt(rec.Name, "");
    // A pack file and a folder of one name are one skin.
    if (std::find(skins_.begin(), skins_.end(), name) != skins_.end()) continue;
    // Only names that ProbeSkin finds somewhere become previews, in the order they are found.
    if (ProbeSkin(name, false) != TSkinFound::Nowhere) skins_.push_back(name);
  }
  FindClose(rec);
  // A new list always starts on its first page.
  firstShown_ = 0;
  ShowSkinPreviews();
}

bool TfrmSettings::IsCurrentSkin(const std::string& name) const {
  const std::string file = ExtractFileName(name);
  const std::string skin = SkinNameOf(file);
  // A folder is the skin of its name as it stands; a pack file, whatever the
  // case of its ".skin", the skin of its name without it. A name may hold
  // dots of its own ("neo.blue").
  if (skin == file) return file == currentSkin_;
  return SameText(skin, currentSkin_);
}

void TfrmSettings::ShowPreview(int index, TImage* frame, TImage* picture) {
  // An index past the list's end hides both images, as in the second slot of a last page that
  // holds one skin.
  const bool shown = index < int(skins_.size());
  frame->SetVisible(shown);
  picture->SetVisible(shown);
  if (!shown) return;
  const std::string& name = skins_[size_t(index)];
  // The frame shows whether this preview is the skin in use.
  frame->Picture()->Assign((IsCurrentSkin(name) ? bmpSelected : bmpUnselected)->Bitmap());
  // The preview reads from a pack of its own, so the live pack stays open as it is.
  TSkinPack preview(TempFolder());
  TBitmap* bitmap = picture->Picture()->Bitmap();
  // Cleared first, so a pack that does not open leaves the area blank rather than showing the
  // previous skin's picture.
  bitmap->Clear();
  try {
    if (preview.Open(name, false)) TSkinPack::LoadSkinBitmap(&preview, bitmap, false);
  } catch (const Exception&) {
    bitmap->Clear();  // a skin that cannot be read shows no picture
  }
  // Closed whether the pack opened, failed or threw.
  preview.Close();
  picture->Invalidate();
}

void TfrmSettings::ShowSkinPreviews() {
  // A page shows the skins at firstShown_ and firstShown_ + 1. Down stays enabled while a skin
  // lies past this page: with 5 skins, starts 0 and 2 allow it (1 < 4, 3 < 4), but start 4 does
  // not (5 < 4 fails). An empty list disables both arrows.
  btnUp->SetEnabled(firstShown_ > 0);
  btnDown->SetEnabled(firstShown_ + 1 < int(skins_.size()) - 1);
  ShowPreview(firstShown_, imgBGSkin1, imgSkin1);
  ShowPreview(firstShown_ + 1, imgBGSkin2, imgSkin2);
}

void TfrmSettings::btnUpClick(TObject*) {
  if (firstShown_ <= 0) return;
  // Moves back one page of two.
  firstShown_ -= 2;
  ShowSkinPreviews();
}

void TfrmSettings::btnDownClick(TObject*) {
  if (firstShown_ >= int(skins_.size()) - 1) return;
  firstShown_ += 2;
  ShowSkinPreviews();
}

bool TfrmSettings::SwitchLivePack(const std::string& name) {
  // Every picture of the skin is tried on a pack of its own first: a skin
  // that vanished or is damaged leaves every window on the one it has, and
  // is not the one saved at close.
  if (!SkinOpensWhole(name, TempFolder())) {
    // One that vanished since the list was made is passed over quietly.
    if (messageBox_ && ProbeSkin(SkinNameOf(name), false) != TSkinFound::Nowhere)
      ShowMessageBox(messageBox_, "Attention", Format(kDamagedSkinText, SkinNameOf(name).c_str()), false, false);
    return false;
  }
  // The live pack's name and state are kept so it can be restored if the new skin fails to open.
  const std::string previous = livePack_->Name();
  const bool previousOpen = livePack_->State() != TSkinPack::TState::Closed;
  livePack_->Close();
  try {
    // On success the live pack holds the new skin, and the caller re-skins the windows.
    if (livePack_->Open(name, false)) return true;
  } catch (const Exception&) {
  }
  // A failed or throwing open leaves the pack closed before the old skin is reopened.
  livePack_->Close();
  // Windows without a skin stay without one.
  if (previousOpen) livePack_->Open(previous, false);
  return false;
}

void TfrmSettings::imgSkin1Click(TObject* sender) {
  // imgSkin2 is the page's second slot; any other sender counts as the first.
  const int index = firstShown_ + (sender == imgSkin2 ? 1 : 0);
  // Nothing happens without a live pack or on an empty slot.
  if (!livePack_ || index >= int(skins_.size())) return;
  const std::string name = skins_[size_t(index)];
  // The skin in use is not opened again, and a failed switch leaves skinChanged_ unset.
  if (IsCurrentSkin(name) || !SwitchLivePack(name)) return;
  // Re-skinning sets currentSkin_ to the new pack's name, so the previews shown next frame the new
  // choice. The charset is not applied again.
  ApplySettingsSkin(livePack_, charset_, false);
  if (messageBox_) ApplyMessageSkin(messageBox_, livePack_, charset_, false);
  ShowSkinPreviews();
  // Set only after a successful switch; the main window then saves the skin and re-skins its other
  // screens.
  skinChanged_ = true;
}

void TfrmSettings::RunCleanUp(const TCleanUp& cleanUp) {
  // Skipped when there is no catalogue, or once this showing's flag for the clean-up is set.
  if (!catalogue_ || *cleanUp.flag) return;
  std::string text;
  for (const auto& [n, line] : cleanUp.lines) text += ScreenText(n, line);
  const std::string caption = ScreenText(cleanUp.captionText, "Attention");
  // The clean-up runs only when the box returns mrOk; without a message box it never runs.
  if (!messageBox_ || ShowMessageBox(messageBox_, caption, text, true, false) != mrOk) return;
  (catalogue_->*cleanUp.operation)();
  *cleanUp.flag = true;
  cleanUp.button->SetEnabled(false);
}

void TfrmSettings::btnClearHighScoresClick(TObject*) {
  // Caption text 9 and question texts 10 and 11; the English wording is used where no text source
  // supplies them.
  RunCleanUp({btnClearHighScores, &scoresCleared_, 9,
              {{10, "You are about to clear all scores\r\nfor all songs,\r\n"},
               {11, "are you sure that you want to do this ?"}},
              &UMidiEntryCollection::ClearHighScores});
}

void TfrmSettings::btnResetGreatestClick(TObject*) {
  RunCleanUp({btnResetGreatest, &playCountsReset_, 12,
              {{13, "You are about to clear all greatest hits\r\n"}, {14, "are you sure that you want to do this ?"}},
              &UMidiEntryCollection::ResetPlayCounts});
}

void TfrmSettings::btnRemoveUnclassifiedClick(TObject*) {
  RunCleanUp({btnRemoveUnclassified, &unclassifiedRemoved_, 15,
              {{16, "You are about to remove from jukebox all hits\r\n"},
               {17, "that are not classified\r\n"},
               {18, "are you sure that you want to do this ?"}},
              &UMidiEntryCollection::RemoveUnclassified});
}

void TfrmSettings::btnClickOnClick(TObject*) {
  if (!frmAudioParams) return;
  // The audio screen gets the live pack on every click, but the charset only while
  // audioScreenCharsetPending is set, and the first click clears that.
  if (livePack_) frmAudioParams->ApplyAudioParamsSkin(livePack_, charset_, audioScreenCharsetPending);
  audioScreenCharsetPending = false;
  // The audio screen works on these copies; they come back only after it closes.
  frmAudioParams->Player = Player;
  frmAudioParams->MidiOutDevice = MidiOutDevice;
  frmAudioParams->ClickSoundsOn = ClickSoundsOn;
  frmAudioParams->WaveInDevice = WaveInDevice;
  frmAudioParams->FillDeviceLists();
  frmAudioParams->ShowModal();
  // Only the click flag and the two devices count as an audio change; the player is handed over
  // but not compared.
  if (frmAudioParams->ClickSoundsOn != ClickSoundsOn || frmAudioParams->MidiOutDevice != MidiOutDevice ||
      frmAudioParams->WaveInDevice != WaveInDevice)
    audioChanged_ = true;
  // Copied back whether or not anything changed; once set, audioChanged_ stays set for the rest of
  // the showing.
  ClickSoundsOn = frmAudioParams->ClickSoundsOn;
  WaveInDevice = frmAudioParams->WaveInDevice;
  MidiOutDevice = frmAudioParams->MidiOutDevice;
}

void TfrmSettings::btnUpdateSoftwareClick(TObject*) {
  // Opens the update page with the form's window handle; an empty link does nothing.
  if (!updateLink_.empty()) OpenUrlFullScreen(Handle(), updateLink_);
}

void TfrmSettings::btnHelpClick(TObject*) { ShowScreenHelp("interfacesettings.htm"); }

void TfrmSettings::FormKeyDown(TObject*, WORD& key, TShiftState) {
  // Reaches this handler before any control because the form sees key presses first.
  if (key == VK_F1) ShowScreenHelp("interfacesettings.htm");
}

// Ends the ShowModal call in RunSettings.
void TfrmSettings::btnOkClick(TObject*) { SetModalResult(mrOk); }

bool TfrmSettings::RunSettings() {
  btnClearHighScores->SetEnabled(catalogue_ != nullptr);
  btnResetGreatest->SetEnabled(catalogue_ != nullptr);
  // All five flags start cleared, so each showing reports only its own changes.
  scoresCleared_ = playCountsReset_ = unclassifiedRemoved_ = skinChanged_ = audioChanged_ = false;
  // Sets the sound button's glyphs from the holders before the screen appears.
  ShowClickOnGlyphs();
  ShowModal();
  // Any one set flag makes the main window take the settings back.
  return scoresCleared_ || playCountsReset_ || unclassifiedRemoved_ || skinChanged_ || audioChanged_;
}

void TfrmSettings::ShowClickOnGlyphs() {
  // The sound button takes its three glyphs from holders rather than from LoadButtonGlyphs, so it
  // is not in ApplySettingsSkin's list of glyph sets.
  btnClickOn->SetUpGlyph(bmpClickOn_Up->Bitmap()->Bitmap());
  btnClickOn->SetDownGlyph(bmpClickOn_Down->Bitmap()->Bitmap());
  btnClickOn->SetActiveGlyph(bmpClickOn_Active->Bitmap()->Bitmap());
}

void TfrmSettings::ApplySettingsSkin(TSkinPack* pack, TFontCharset charset, bool applyCharset) {
  // Without a skin (the pack closed) no preview is framed as the one in use.
  currentSkin_ = pack->State() != TSkinPack::TState::Closed ? pack->Name() : std::string();
  // The pack is borrowed: this screen keeps it and swaps its skin.
  livePack_ = pack;
  charset_ = charset;
  // With applyCharset false the fonts stay as they are, as on a skin switch from imgSkin1Click.
  if (applyCharset) SetChildFontsCharset(this, charset);
  // The wallpaper goes into bg1, which bgImg paints; the holders loaded next feed the preview
  // frames and the sound button.
  pack->LoadPicture(bg1->Bitmap(), "settings-bg-01.jpg");
  pack->LoadBitmap(bmpSelected->Bitmap()->Bitmap(), "bg-skin-select-up.bmp", true);
  pack->LoadBitmap(bmpUnselected->Bitmap()->Bitmap(), "bg-skin-select-un.bmp", true);
  pack->LoadBitmap(bmpClickOn_Up->Bitmap()->Bitmap(), "btn-sound-up.bmp", true);
  pack->LoadBitmap(bmpClickOn_Active->Bitmap()->Bitmap(), "btn-sound-active.bmp", true);
  pack->LoadBitmap(bmpClickOn_Down->Bitmap()->Bitmap(), "btn-sound-down.bmp", true);
  const std::pair<TepBMPButton*, const char*> glyphSets[] = {
      {btnOk, "btn-settings-ok"},
      {btnClearHighScores, "btn-reset-hiscores"},
      {btnResetGreatest, "btn-reset-greatest"},
      {btnRemoveUnclassified, "btn-remove-remainings"},
      {btnUpdateSoftware, "btn-updatesoftware"},
      {btnUp, "btn-arrow-top"},
      {btnDown, "btn-arrow-bottom"},
      {btnHelp, "btn-help"},
  };
  // Each button loads its glyph set by the file-name prefix paired with it.
  for (const auto& [button, prefix] : glyphSets) LoadButtonGlyphs(pack, button, prefix);
  ShowClickOnGlyphs();
  // Repaints the panel so the new wallpaper shows at once.
  bgImg->Invalidate();
}
