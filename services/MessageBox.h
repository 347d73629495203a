// The program's one message box: a borderless dialog drawn over the skin's
// picture, with a caption line, a wrapped message, OK, an optional Cancel and
// an optional "Don't ask again" box. It is made once and reused for every
// question and notice; between uses it keeps its texts, pictures and the
// state of the "Don't ask again" box.
//
// Enter answers OK (1) and Escape Cancel (2), the latter also when Cancel is
// not shown: callers of a plain notice ignore the answer.
#pragma once

#include <string>

#include "platform/gfx/GraphicsObjects.h"
#include "platform/ui/Forms.h"

class TCheckBox;
class TLabel;
class TSkinPack;
class TepBMPButton;
class TepRegionForm;

class TfrmMessage : public TForm {
  LARKSPUR_CLASS(TfrmMessage, TForm)

 public:
  explicit TfrmMessage(TComponent* owner);

  TepRegionForm* rgnForm = nullptr;
  TepBMPButton* btnOk = nullptr;
  TepBMPButton* btnCancel = nullptr;
  TLabel* lblCaption = nullptr;
  TLabel* lblMessage = nullptr;
  TLabel* lblAskAgain = nullptr;
  TCheckBox* cbAskAgain = nullptr;

 private:
  void btnOkClick(TObject* sender);
  void btnCancelClick(TObject* sender);
  void FormKeyPress(TObject* sender, char& key);
  void lblAskAgainClick(TObject* sender);
};

// The program's message box, made with its other windows; null until then.
extern TfrmMessage* frmMessage;

// Shows the caption and text with OK, and Cancel when cancel is set, and the
// "Don't ask again" box when askAgain is set; returns the modal result (1 OK,
// 2 Cancel).
int ShowMessageBox(TfrmMessage* form, const std::string& caption, const std::string& text, bool cancel,
                   bool askAgain);

// Dresses the box in the skin: its picture, the two buttons' pictures and the
// fonts of the pack's "skin.ini" section [Message]; with applyCharset every
// font of the box first gets the charset. Without a picture the box keeps its
// plain face, where its texts read.
void ApplyMessageSkin(TfrmMessage* form, TSkinPack* pack, TFontCharset charset, bool applyCharset);
