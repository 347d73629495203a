#include "jukebox/ProgramWindows.h"

#include <exception>
#include <functional>

#include "jukebox/AudioDeviceScreen.h"
#include "jukebox/ImportSourceChooser.h"
#include "jukebox/ImportWizard.h"
#include "jukebox/MainWindow.h"
#include "jukebox/ProgramStart.h"
#include "jukebox/SettingsScreen.h"
#include "platform/ui/Forms.h"
#include "services/MessageBox.h"
#include "services/SkinPack.h"
#include "services/SkinnedDialog.h"
#include "singing/HiScoreDialog.h"
#include "singing/SingingScreen.h"

namespace {

// The main window as the program makes it: the start runs on it once it is
// loaded, before the application takes it for its main form and makes its
// window. A start that fails (a catalogue held by another program) leaves
// the window's end to the base classes, without its close and its end,
// which would save and restore what the start never made; the program ends.
class TStartedMainWindow final : public TfrmMain {
 public:
  explicit TStartedMainWindow(TComponent* owner) : TfrmMain(owner) {
    frmMain = this;
    try {
      RunProgramStart(*this);
    } catch (...) {
      OnDestroy = nullptr;
      OnClose = nullptr;
      frmMain = nullptr;
      throw;
    }
  }
};

}  // namespace

void CreateMainWindow() {
  TStartedMainWindow* window = nullptr;
  Application->CreateForm(window);
}

void CreateProgramWindows() {
  CreateMainWindow();
  Application->CreateForm(frmHiScore);
  Application->CreateForm(frmMessage);
  Application->CreateForm(frmJukeBox);
  Application->CreateForm(frmSettings);
  Application->CreateForm(frmSelectImport);
  Application->CreateForm(frmMidiLab);
  Application->CreateForm(frmAudioParams);
}

namespace {

// One window's skin step. A step that fails leaves that window as far as it
// got and the pack marked damaged, and the other windows are still skinned.
void SkinStep(TSkinPack* pack, const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception&) {
    pack->MarkDamaged();
  }
}

// Without a skin, every button of every window shows a plain face.
void GiveEveryWindowDesignedFaces() {
  for (int i = 0; i < Application->ComponentCount(); ++i)
    if (auto* form = dynamic_cast<TCustomForm*>(Application->Components(i))) GiveDesignedFaces(form);
}

}  // namespace

void SkinScreensAtStart(TSkinPack* pack, TFontCharset charset) {
  if (frmJukeBox) SkinStep(pack, [&] { frmJukeBox->ApplyImportSkin(pack, charset, true); });
  if (frmMessage) SkinStep(pack, [&] { ApplyMessageSkin(frmMessage, pack, charset, true); });
  if (frmHiScore) SkinStep(pack, [&] { ApplyHiScoreSkin(frmHiScore, pack, charset, true); });
  if (frmSettings) SkinStep(pack, [&] { frmSettings->ApplySettingsSkin(pack, charset, true); });
  if (pack->State() == TSkinPack::TState::Closed) GiveEveryWindowDesignedFaces();
}

void ReskinScreens(TSkinPack* pack, TFontCharset charset) {
  if (frmJukeBox) SkinStep(pack, [&] { frmJukeBox->ApplyImportSkin(pack, charset, false); });
  if (frmMessage) SkinStep(pack, [&] { ApplyMessageSkin(frmMessage, pack, charset, false); });
  if (frmHiScore) SkinStep(pack, [&] { ApplyHiScoreSkin(frmHiScore, pack, charset, false); });
}

void FreeProgramWindows() {
  for (int i = Application->ComponentCount() - 1; i >= 0; --i)
    if (auto* form = dynamic_cast<TCustomForm*>(Application->Components(i))) form->BeforeDestruction();
  while (Application->ComponentCount() > 0) delete Application->Components(Application->ComponentCount() - 1);
}
