// The import-source chooser: the song shop on the web, the local import
// wizard, or nothing. Its modal result tells the main window which.
#pragma once

#include <string>

#include "platform/gfx/GraphicsObjects.h"
#include "platform/ui/Forms.h"

class TSkinPack;
class TepBMPButton;
class TepBitmap;
class TepImagePanel;

// Modal results of the chooser (Cancel, Escape and any other close give mrCancel).
constexpr int kChooseSongShop = 1001;
constexpr int kChooseLocalImport = 1002;

class TfrmSelectImport : public TForm {
  LARKSPUR_CLASS(TfrmSelectImport, TForm)

 public:
  explicit TfrmSelectImport(TComponent* owner);

  // The song shop's page address; empty disables its button (showing the
  // skin's disabled picture). The main window opens the page itself.
  void SetSongShopAddress(const std::string& address);
  const std::string& SongShopAddress() const { return songShopAddress_; }

  // Skins the chooser; with applyCharset every font first gets the charset.
  void ApplySelectImportSkin(TSkinPack* pack, TFontCharset charset, bool applyCharset);

  void btnLKSComClick(TObject* sender);
  void btnLocalImportClick(TObject* sender);
  void btnCancelClick(TObject* sender);
  void btnHelpClick(TObject* sender);

  TepImagePanel* bgImg = nullptr;
  TepBitmap* bg1 = nullptr;
  TepBMPButton* btnLKSCom = nullptr;
  TepBMPButton* btnLocalImport = nullptr;
  TepBMPButton* btnCancel = nullptr;
  TepBMPButton* btnHelp = nullptr;

 private:
  void FormKeyDown(TObject* sender, WORD& key, TShiftState shift);

  std::string songShopAddress_;
};


extern TfrmSelectImport* frmSelectImport;
