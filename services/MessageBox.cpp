/*
 * Builds the reusable message dialog in code. ShowMessageBox lays out its buttons and the "Don't
 * ask again" pair for each call and runs it modally, and ApplyMessageSkin dresses it from a skin
 * pack. The constructor places every control and hides the background surface and the "Don't ask
 * again" pair; ShowMessageBox shows or hides them per call. The button and key handlers end the
 * modal loop only by setting the modal result.
 */
#include "services/MessageBox.h"

#include "platform/ui/CheckBox.h"
#include "platform/ui/Label.h"
#include "services/FontTools.h"
#include "services/SkinPack.h"
#include "services/SkinnedDialog.h"
#include "skinctl/BmpButton.h"
#include "skinctl/RegionForm.h"

// The functions here take the form as a parameter rather than reading this pointer.
TfrmMessage* frmMessage = nullptr;

namespace {

// OK sits left of Cancel when both show, and in the middle when alone.
constexpr int kOkLeftWithCancel = 112;
constexpr int kOkLeftAlone = 200;
// OK at 112 with width 89 ends at 201, and Cancel at 232 starts 31 pixels after it and ends at
// 321.
constexpr int kCancelLeft = 232;

constexpr char kEnter = 13;
constexpr char kEscape = 27;

}  // namespace

TfrmMessage::TfrmMessage(TComponent* owner) : TForm(owner) {
  BeginLoad();
  SetName("frmMessage");
  SetBorderStyle(bsNone);
  SetClientSize(401, 301);
  SetPosition(poMainFormCenter);
  // Key preview gives the form each key press first, so Enter and Escape reach FormKeyPress
  // whichever control has the focus.
  SetKeyPreview(true);
  SetScaled(false);
  OnKeyPress = [this](TObject* sender, char& key) { FormKeyPress(sender, key); };

  rgnForm = PlaceDialogSurface(this);
  rgnForm->SetVisible(false);  // the skin shows it with its picture

  btnOk = PlaceControl<TepBMPButton>(this, "btnOk", Bounds(kOkLeftWithCancel, 232, 89, 52));
  btnOk->OnClick = [this](TObject* sender) { btnOkClick(sender); };
  btnCancel = PlaceControl<TepBMPButton>(this, "btnCancel", Bounds(kCancelLeft, 232, 89, 52));
  btnCancel->OnClick = [this](TObject* sender) { btnCancelClick(sender); };

  lblCaption = PlaceCaptionLabel(this);

  lblMessage = PlaceControl<TLabel>(this, "lblMessage", Bounds(16, 40, 369, 161));
  lblMessage->SetAutoSize(false);
  lblMessage->SetAlignment(taCenter);
  lblMessage->SetWordWrap(true);

  lblAskAgain = PlaceControl<TLabel>(this, "lblAskAgain", Bounds(32, 204, 73, 13));
  lblAskAgain->SetAutoSize(false);
  lblAskAgain->SetTransparent(true);
  lblAskAgain->SetCaption("Don't ask again");
  lblAskAgain->SetVisible(false);
  lblAskAgain->OnClick = [this](TObject* sender) { lblAskAgainClick(sender); };

  cbAskAgain = PlaceControl<TCheckBox>(this, "cbAskAgain", Bounds(8, 204, 13, 13));
  cbAskAgain->SetVisible(false);
  EndLoad();
}

void TfrmMessage::btnOkClick(TObject*) { SetModalResult(mrOk); }

void TfrmMessage::btnCancelClick(TObject*) { SetModalResult(mrCancel); }

void TfrmMessage::FormKeyPress(TObject*, char& key) {
  if (key == kEnter) SetModalResult(mrOk);
  if (key == kEscape) SetModalResult(mrCancel);
}

// Clicking the label flips the check box, so the label works as part of the box.
void TfrmMessage::lblAskAgainClick(TObject*) { cbAskAgain->SetChecked(!cbAskAgain->Checked()); }

int ShowMessageBox(TfrmMessage* form, const std::string& caption, const std::string& text, bool cancel,
                   bool askAgain) {
  form->lblCaption->SetCaption(caption);
  form->lblMessage->SetCaption(text);
  // Both positions and both buttons' visibility are set on every call, because an earlier call may
  // have left OK centred or Cancel hidden.
  form->btnOk->SetLeft(cancel ? kOkLeftWithCancel : kOkLeftAlone);
  form->btnCancel->SetLeft(kCancelLeft);
  form->btnCancel->SetVisible(cancel);
  form->btnOk->SetVisible(true);
  form->lblAskAgain->SetVisible(askAgain);
  form->cbAskAgain->SetVisible(askAgain);
  // Returns once a handler or key has set the modal result: mrOk for OK or Enter, mrCancel for
  // Cancel or Escape.
  return form->ShowModal();
}

void ApplyMessageSkin(TfrmMessage* form, TSkinPack* pack, TFontCharset charset, bool applyCharset) {
  form->lblCaption->SetTransparent(true);
  form->lblMessage->SetTransparent(true);
  form->btnOk->SetTransparent(true);
  form->btnCancel->SetTransparent(true);
  // The charset reaches every control's font before the skin's fonts are loaded below.
  if (applyCharset) SetChildFontsCharset(form, charset);
  // Made visible here, undoing the constructor's hiding, before its picture is loaded.
  form->rgnForm->SetVisible(true);
  pack->LoadPicture(form->rgnForm->Picture(), "bg-messagebox.jpg");
  GivePlainSurface(form->rgnForm);
  LoadButtonGlyphs(pack, form->btnOk, "btn-msgok");
  LoadButtonGlyphs(pack, form->btnCancel, "btn-msgcancel");
  LoadSkinFonts(pack, "Message", {{"message.font", form->lblMessage->Font()},
                                  {"message.caption.font", form->lblCaption->Font()},
                                  {"message.askagain.font", form->lblAskAgain->Font()}});
}
