// TfrmAbout: the about box the splash opens, with the program's version and
// the licence agreement ("Larkspurlic.txt" beside the program, read once
// when the box is made, each paragraph wrapped to the box; without it the
// text area stays empty).
#pragma once

#include <string>

#include "platform/gfx/GraphicsObjects.h"
#include "platform/ui/Forms.h"

class TLabel;
class TMemo;
class TepBMPButton;
class TepRegionForm;

class TfrmAbout : public TForm {
  LARKSPUR_CLASS(TfrmAbout, TForm)

 public:
  explicit TfrmAbout(TComponent* owner);

  TepRegionForm* epRegionForm1 = nullptr;
  TepBMPButton* btnOk = nullptr;
  TLabel* Label3 = nullptr;
  TMemo* Memo1 = nullptr;

  void SetAboutInfo(const std::string& version);
  // The charset every font of the box gets before it shows.
  void SetAboutCharset(TFontCharset charset) { charset_ = charset; }

 private:
  void btnOkClick(TObject* sender);
  void FormShow(TObject* sender);

  TFontCharset charset_ = DEFAULT_CHARSET;
};

extern TfrmAbout* frmAbout;
