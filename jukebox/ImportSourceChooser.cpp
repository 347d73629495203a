/*
 * Builds the skinned form that asks where songs come from, and reports the choice only as its
 * modal result. The shop button gives kChooseSongShop, the local button kChooseLocalImport, and
 * Cancel or Escape mrCancel. The shop button stays disabled until a non-empty address is set. The
 * skin is loaded separately by ApplySelectImportSkin after construction.
 */
#include "jukebox/ImportSourceChooser.h"

#include "jukebox/ScreenParts.h"
#include "platform/ui/Messages.h"
#include "services/DisplaySetUp.h"
#include "services/FontTools.h"
#include "services/SkinPack.h"
#include "services/SkinnedDialog.h"
#include "skinctl/BmpButton.h"
#include "skinctl/ImagePanel.h"
#include "skinctl/PictureHolder.h"

TfrmSelectImport* frmSelectImport = nullptr;

namespace {

// Both choice buttons are 300 by 220 pixels.
constexpr TGlyphSize kChoiceGlyph{300, 220};

// The two large choices share one look: "up" also when disabled.
void LoadChoiceGlyphs(TSkinPack* pack, TepBMPButton* button, const std::string& prefix) {
  pack->LoadBitmap(button->ActiveGlyph(), prefix + "_active.bmp", true);
  pack->LoadBitmap(button->DownGlyph(), prefix + "_down.bmp", true);
  pack->LoadBitmap(button->UnEnGlyph(), prefix + "_up.bmp", true);
  pack->LoadBitmap(button->UpGlyph(), prefix + "_up.bmp", true);
}

}  // namespace

TfrmSelectImport::TfrmSelectImport(TComponent* owner) : TForm(owner) {
  BeginLoad();
  SetUpScreenForm(this, "frmSelectImport");
  OnKeyDown = [this](TObject* s, WORD& key, TShiftState shift) { FormKeyDown(s, key, shift); };
  bg1 = MakePictureHolder(this, "bg1");
  bgImg = PlaceScreenPanel(this, "bgImg", bg1);
  btnLKSCom = PlaceGlyphButton<TepBMPButton>(bgImg, "btnLKSCom", 90, 170, kChoiceGlyph);
  btnLKSCom->OnClick = [this](TObject* s) { btnLKSComClick(s); };
  btnLocalImport = PlaceGlyphButton<TepBMPButton>(bgImg, "btnLocalImport", 410, 170, kChoiceGlyph);
  btnLocalImport->OnClick = [this](TObject* s) { btnLocalImportClick(s); };
  btnCancel = PlaceGlyphButton<TepBMPButton>(bgImg, "btnCancel", 348, 500, kWideGlyph);
  btnCancel->OnClick = [this](TObject* s) { btnCancelClick(s); };
  btnHelp = PlaceControl<TepBMPButton>(bgImg, "btnHelp", Bounds(40, 530, 50, 50));
  btnHelp->OnClick = [this](TObject* s) { btnHelpClick(s); };
  // The help button is placed but hidden; F1 still opens the same help page.
  btnHelp->SetVisible(false);
  EndLoad();
  PlaceForm(this, kScreenWidth, kScreenHeight);
  // The address is empty at the start, so the shop choice stays off until the main window gives
  // one.
  SetSongShopAddress("");
}

void TfrmSelectImport::SetSongShopAddress(const std::string& address) {
  songShopAddress_ = address;
  btnLKSCom->SetEnabled(!address.empty());
}

void TfrmSelectImport::btnLKSComClick(TObject*) { SetModalResult(kChooseSongShop); }

void TfrmSelectImport::btnLocalImportClick(TObject*) { SetModalResult(kChooseLocalImport); }

void TfrmSelectImport::btnCancelClick(TObject*) { SetModalResult(mrCancel); }

void TfrmSelectImport::btnHelpClick(TObject*) { ShowScreenHelp("interfaceimport.htm"); }

// Escape leaves as Cancel does, like the skinned message box.
void TfrmSelectImport::FormKeyDown(TObject*, WORD& key, TShiftState) {
  if (key == VK_F1) ShowScreenHelp("interfaceimport.htm");
  if (key == VK_ESCAPE) btnCancelClick(btnCancel);
}

void TfrmSelectImport::ApplySelectImportSkin(TSkinPack* pack, TFontCharset charset, bool applyCharset) {
  // Fonts get the charset before the pictures load, and the panel is invalidated at the end so the
  // new background and glyphs show.
  if (applyCharset) SetChildFontsCharset(this, charset);
  pack->LoadPicture(bg1->Bitmap(), "import-www-bg-00.jpg");
  LoadChoiceGlyphs(pack, btnLKSCom, "btn_weblks");
  LoadChoiceGlyphs(pack, btnLocalImport, "btn_import");
  LoadButtonGlyphs(pack, btnCancel, "btn-cancel");
  bgImg->Invalidate();
}
