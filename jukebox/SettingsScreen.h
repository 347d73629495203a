// The settings screen: the skin chosen from previews (two at a time) and
// applied at once to the live pack, three clean-ups of the catalogue, each
// after a confirmation, the audio-device screen and the software-update page.
// What changed goes back to the main window as five flags and three values.
#pragma once

#include <string>
#include <vector>

#include "platform/gfx/GraphicsObjects.h"
#include "platform/ui/Forms.h"

class TImage;
class TMidiOutPlayer;
class TSkinPack;
class TfrmMessage;
class TepBMPButton;
class TepBitmap;
class TepImagePanel;
class UMidiEntryCollection;

class TfrmSettings : public TForm {
  LARKSPUR_CLASS(TfrmSettings, TForm)

 public:
  explicit TfrmSettings(TComponent* owner);

  // --- What the main window hands over before every showing, in this order.
  // The software-update page's address, its query values included; empty
  // disables the update button (showing the skin's disabled picture).
  void SetUpdateLink(const std::string& address);
  const std::string& UpdateLink() const { return updateLink_; }
  // The catalogue the clean-ups work on; none disables them.
  void SetSettingsJukebox(UMidiEntryCollection* catalogue);
  // Lists the usable skins of the folder (".../data/skins/") and shows the
  // first preview page.
  void ListSkins(const std::string& folder);
  // The box that asks before each clean-up; it is re-skinned with the screen.
  void SetMessageBox(TfrmMessage* box) { messageBox_ = box; }
  // Handed over and read back after RunSettings.
  bool ClickSoundsOn = false;
  TMidiOutPlayer* Player = nullptr;
  int MidiOutDevice = 0;
  int WaveInDevice = 0;

  // Shows the screen modally; true when any change flag is set at its end.
  bool RunSettings();
  bool ScoresCleared() const { return scoresCleared_; }
  bool PlayCountsReset() const { return playCountsReset_; }
  bool UnclassifiedRemoved() const { return unclassifiedRemoved_; }
  bool SkinChanged() const { return skinChanged_; }
  bool AudioChanged() const { return audioChanged_; }

  // The live pack (borrowed) and the charset; applyCharset gives the
  // charset to every font of the screen.
  void ApplySettingsSkin(TSkinPack* pack, TFontCharset charset, bool applyCharset);

  const std::vector<std::string>& SkinList() const { return skins_; }
  int FirstShown() const { return firstShown_; }
  bool IsCurrentSkin(const std::string& name) const;
  void ShowSkinPreviews();
  void ShowClickOnGlyphs();

  void btnOkClick(TObject* sender);
  void btnClearHighScoresClick(TObject* sender);
  void btnResetGreatestClick(TObject* sender);
  void btnRemoveUnclassifiedClick(TObject* sender);
  void btnUpClick(TObject* sender);
  void btnDownClick(TObject* sender);
  void imgSkin1Click(TObject* sender);
  void btnClickOnClick(TObject* sender);
  void btnUpdateSoftwareClick(TObject* sender);
  void btnHelpClick(TObject* sender);

  TepImagePanel* bgImg = nullptr;
  TepBitmap* bg1 = nullptr;
  TepBMPButton* btnOk = nullptr;
  TepBMPButton* btnClearHighScores = nullptr;
  TepBMPButton* btnResetGreatest = nullptr;
  TepBMPButton* btnRemoveUnclassified = nullptr;
  TepBMPButton* btnUpdateSoftware = nullptr;
  TepBMPButton* btnUp = nullptr;
  TepBMPButton* btnDown = nullptr;
  TepBMPButton* btnClickOn = nullptr;
  TepBMPButton* btnHelp = nullptr;
  TImage* imgSkin1 = nullptr;
  TImage* imgSkin2 = nullptr;
  TImage* imgBGSkin1 = nullptr;
  TImage* imgBGSkin2 = nullptr;
  TepBitmap* bmpSelected = nullptr;
  TepBitmap* bmpUnselected = nullptr;
  TepBitmap* bmpClickOn_Up = nullptr;
  TepBitmap* bmpClickOn_Active = nullptr;
  TepBitmap* bmpClickOn_Down = nullptr;

 private:
  struct TCleanUp;
  void RunCleanUp(const TCleanUp& cleanUp);
  void ShowPreview(int index, TImage* frame, TImage* picture);
  bool SwitchLivePack(const std::string& name);
  void FormKeyDown(TObject* sender, WORD& key, TShiftState shift);

  UMidiEntryCollection* catalogue_ = nullptr;
  TfrmMessage* messageBox_ = nullptr;
  std::vector<std::string> skins_;
  int firstShown_ = 0;
  std::string currentSkin_;
  TSkinPack* livePack_ = nullptr;
  TFontCharset charset_ = DEFAULT_CHARSET;
  std::string updateLink_;
  bool scoresCleared_ = false;
  bool playCountsReset_ = false;
  bool unclassifiedRemoved_ = false;
  bool skinChanged_ = false;
  bool audioChanged_ = false;
};

extern TfrmSettings* frmSettings;
