#include "jukebox/ProgramWindows.h"

#include "jukebox/AudioDeviceScreen.h"
#include "jukebox/ImportSourceChooser.h"
#include "jukebox/ImportWizard.h"
#include "jukebox/MainWindow.h"
#include "jukebox/SettingsScreen.h"
#include "platform/ui/Forms.h"
#include "services/MessageBox.h"
#include "singing/HiScoreDialog.h"
#include "singing/SingingScreen.h"

void CreateProgramWindows() {
  Application->CreateForm(frmMain);
  Application->CreateForm(frmHiScore);
  Application->CreateForm(frmMessage);
  Application->CreateForm(frmJukeBox);
  Application->CreateForm(frmSettings);
  Application->CreateForm(frmSelectImport);
  Application->CreateForm(frmMidiLab);
  Application->CreateForm(frmAudioParams);
}

void SkinScreensAtStart(TSkinPack* pack, TFontCharset charset) {
  if (frmJukeBox) frmJukeBox->ApplyImportSkin(pack, charset, true);
  if (frmMessage) ApplyMessageSkin(frmMessage, pack, charset, true);
  if (frmHiScore) ApplyHiScoreSkin(frmHiScore, pack, charset, true);
  if (frmSettings) frmSettings->ApplySettingsSkin(pack, charset, true);
}

void ReskinScreens(TSkinPack* pack, TFontCharset charset) {
  if (frmJukeBox) frmJukeBox->ApplyImportSkin(pack, charset, false);
  if (frmMessage) ApplyMessageSkin(frmMessage, pack, charset, false);
  if (frmHiScore) ApplyHiScoreSkin(frmHiScore, pack, charset, false);
}

void FreeProgramWindows() {
  for (int i = Application->ComponentCount() - 1; i >= 0; --i)
    if (auto* form = dynamic_cast<TCustomForm*>(Application->Components(i))) form->BeforeDestruction();
  while (Application->ComponentCount() > 0) delete Application->Components(Application->ComponentCount() - 1);
}
