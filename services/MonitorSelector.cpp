#include "services/MonitorSelector.h"

#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "services/FontTools.h"
#include "services/SkinPack.h"
#include "services/SkinnedDialog.h"
#include "services/TextSource.h"
#include "skinctl/BmpButton.h"
#include "skinctl/RegionForm.h"

namespace {

constexpr char kFormName[] = "frmMonitorSelector";
constexpr char kEnter = 13;

// The current language's texts once the program has bound the language
// library (the display set-up runs after that), the English ones until then.
std::string ChooserMessage() {
  return ScreenText(29, "Your computer supports multi-monitors.\r\n") +
         ScreenText(30, "Please select the display monitor for\r\n") + ScreenText(31, "Larkspur.");
}

TfrmMonitorSelector* ChooserForm() {
  if (auto* form = dynamic_cast<TfrmMonitorSelector*>(Application->FindComponent(kFormName))) return form;
  return new TfrmMonitorSelector(Application);
}

}  // namespace

TfrmMonitorSelector::TfrmMonitorSelector(TComponent* owner) : TForm(owner) {
  BeginLoad();
  SetName(kFormName);
  SetBorderStyle(bsNone);
  SetClientSize(403, 301);
  SetPosition(poMainFormCenter);
  SetScaled(false);
  // Enter answers as OK does: a skin without the button's pictures leaves
  // a button that cannot be clicked, and the start-up must go on.
  SetKeyPreview(true);
  OnKeyPress = [this](TObject*, char& key) {
    if (key == kEnter) SetModalResult(mrOk);
  };

  rgnForm = PlaceDialogSurface(this);

  btnOk = PlaceControl<TepBMPButton>(this, "btnOk", Bounds(168, 240, 80, 50));
  btnOk->SetTransparent(true);
  btnOk->OnClick = [this](TObject* sender) { btnOkClick(sender); };

  // Both texts stand on the skin's picture, which the skin's fonts are
  // chosen to read on.
  lblCaption = PlaceCaptionLabel(this);
  lblCaption->SetTransparent(true);

  lblMessage = PlaceControl<TLabel>(this, "lblMessage", Bounds(16, 64, 369, 73));
  lblMessage->SetAutoSize(false);
  lblMessage->SetWordWrap(true);
  lblMessage->SetTransparent(true);
  lblMessage->SetCaption(ChooserMessage());

  lstMon = PlaceControl<TListBox>(this, "lstMon", Bounds(8, 144, 385, 89));
  lstMon->SetItemHeight(13);
  EndLoad();
}

void TfrmMonitorSelector::SetLines(const std::vector<std::string>& lines) {
  lstMon->Items()->Clear();
  for (const std::string& line : lines) lstMon->Items()->Add(line);
  lstMon->SetItemIndex(0);
}

std::string TfrmMonitorSelector::SelectedLine() {
  const int selected = lstMon->ItemIndex();
  return selected >= 0 && selected < lstMon->Count() ? lstMon->Items()->Strings(selected) : std::string();
}

void TfrmMonitorSelector::btnOkClick(TObject*) { SetModalResult(mrOk); }

void ApplyMonitorSelectorSkin(TfrmMonitorSelector* form, TSkinPack* pack, TFontCharset charset, bool applyCharset) {
  if (applyCharset) SetChildFontsCharset(form, charset);
  pack->LoadPicture(form->rgnForm->Picture(), "bg-screenselect.jpg");
  GivePlainSurface(form->rgnForm);
  LoadButtonGlyphs(pack, form->btnOk, "btn-screenselect");
  LoadSkinFonts(pack, "ScreenSelect", {{"message.font", form->lblMessage->Font()},
                                       {"list.font", form->lstMon->Font()}});
  // The skin names no caption font: the caption is written in the message's
  // colour, which the skin made to read on its picture.
  form->lblCaption->Font()->SetColor(form->lblMessage->Font()->Color());
  // A program without a skin asks before its windows are skinned: the
  // chooser's OK shows a plain face then.
  if (pack->State() == TSkinPack::TState::Closed) GiveDesignedFaces(form);
}

TMonitorChooser MonitorSelectorChooser(TApplyLanguage applyLanguage) {
  return [applyLanguage = std::move(applyLanguage)](const std::vector<std::string>& lines, TSkinPack* pack,
                                                     TFontCharset charset) {
    TfrmMonitorSelector* form = ChooserForm();
    form->SetLines(lines);
    if (pack != nullptr) ApplyMonitorSelectorSkin(form, pack, charset, true);
    if (applyLanguage) applyLanguage();
    form->ShowModal();
    return form->SelectedLine();
  };
}
