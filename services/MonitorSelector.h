// The monitor chooser: a borderless skinned dialog that lists the monitors
// the program may run on, one line each ("<device>. <description>
// (<width>x<height>)", the first selected), and an OK button. The display
// set-up shows it at start when more than one monitor can show the screens;
// the selected line's leading number is the chosen device. Enter answers as
// OK does, so a skin without the button's pictures cannot stop the start.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/gfx/GraphicsObjects.h"
#include "platform/ui/Forms.h"
#include "services/DisplaySetUp.h"

class TLabel;
class TListBox;
class TSkinPack;
class TepBMPButton;
class TepRegionForm;

class TfrmMonitorSelector : public TForm {
  LARKSPUR_CLASS(TfrmMonitorSelector, TForm)

 public:
  explicit TfrmMonitorSelector(TComponent* owner);

  // Lists the lines and selects the first.
  void SetLines(const std::vector<std::string>& lines);
  // The line selected now; empty when none is.
  std::string SelectedLine();

  TepRegionForm* rgnForm = nullptr;
  TepBMPButton* btnOk = nullptr;
  TLabel* lblCaption = nullptr;
  TLabel* lblMessage = nullptr;
  TListBox* lstMon = nullptr;

 private:
  void btnOkClick(TObject* sender);
};

// Dresses the chooser in the skin: the background picture, the OK button's
// pictures and the fonts of the pack's "skin.ini" section [ScreenSelect]
// (the caption takes the message font's colour); with applyCharset every
// font of the chooser first gets the charset. Without a skin (the pack
// closed) OK gets a plain face.
void ApplyMonitorSelectorSkin(TfrmMonitorSelector* form, TSkinPack* pack, TFontCharset charset, bool applyCharset);

// Re-applies the current language to the texts of the program's windows
// (the localiser's setLangIndex with the language it has).
using TApplyLanguage = std::function<void()>;

// The chooser for SetMonitorChooser: makes the chooser form when first
// needed (owned by the application, named "frmMonitorSelector"), lists the
// lines, skins it with the charset, lets applyLanguage (when given) put the
// current language's texts on it, shows it modally and returns the selected
// line. Without a language the designed English texts stand.
TMonitorChooser MonitorSelectorChooser(TApplyLanguage applyLanguage = {});
