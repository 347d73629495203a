#include "jukebox/ProgramStart.h"

#include <memory>

#include "engine/catalogue/EntryCollection.h"
#include "engine/playback/MidiOutPlayer.h"
#include "jukebox/MainWindowState.h"
#include "jukebox/StartSkin.h"
#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/core/Random.h"
#include "services/DisplaySetUp.h"
#include "services/Localizer.h"
#include "services/MonitorSelector.h"
#include "services/SkinPack.h"
#include "services/TextSource.h"

struct TProgramStart::TStep {
  const char* name;
  void (TProgramStart::*run)();
};

const std::vector<TProgramStart::TStep>& TProgramStart::Steps() {
  static const std::vector<TStep> steps = {
      {"program folder", &TProgramStart::PrepareProgramFolder},
      {"working parts", &TProgramStart::MakeWorkingParts},
      {"language library", &TProgramStart::BindLanguageLibrary},
      {"monitor chooser", &TProgramStart::SetUpMonitorChooser},
      {"settings", &TProgramStart::ReadSettings},
      {"language", &TProgramStart::TakeLanguageAndCharset},
      {"splash", &TProgramStart::ShowSplash},
      {"skin", &TProgramStart::OpenStartSkin},
      {"catalogue", &TProgramStart::OpenCatalogue},
      {"lists", &TProgramStart::ShowLists},
      {"display", &TProgramStart::SetUpDisplay},
      {"timer", &TProgramStart::StartTimer},
  };
  return steps;
}

TProgramStart::TProgramStart(TStartWindow& window) : window_(window), state_(window.State()) {}

std::vector<std::string> TProgramStart::StepNames() {
  std::vector<std::string> names;
  for (const TStep& step : Steps()) names.push_back(step.name);
  return names;
}

bool TProgramStart::RunNextStep() {
  if (next_ >= Steps().size()) return false;
  (this->*Steps()[next_++].run)();
  return true;
}

void TProgramStart::Run() {
  while (RunNextStep()) {
  }
}

// Relative paths (the skins, the help) are the program folder's; the skin
// pack unpacks into its data/tmp.
void TProgramStart::PrepareProgramFolder() {
  SetCurrentDir(GetProgramFolder());
  temporary_ = GetProgramFolder() + "data/tmp";
  if (!DirectoryExists(temporary_)) ForceDirectories(temporary_);
}

void TProgramStart::MakeWorkingParts() {
  state_.skinPack = std::make_unique<TSkinPack>(temporary_);
  Randomize();
}

// The language library sits beside the program, named after it.
void TProgramStart::BindLanguageLibrary() {
  TOrlMultilang& localizer = window_.Localizer();
  localizer.SetProjectName(ChangeFileExt(GetProgramPath(), ".bpr"));
  localizer.SetDLLName(ChangeFileExt(GetProgramPath(), "Loc.so"));
  localizer.SetRCFileName(ChangeFileExt(GetProgramPath(), "Loc.rc"));
  localizer.initFromDLL();
}

// The chooser puts the language in use on its texts when it shows.
void TProgramStart::SetUpMonitorChooser() {
  TOrlMultilang* localizer = &window_.Localizer();
  SetMonitorChooser(MonitorSelectorChooser([localizer] { localizer->setLangIndex(localizer->getLangIndex()); }));
}

void TProgramStart::ReadSettings() {
  TIniFile ini(SettingsFilePath());
  state_.settings = TMainWindowSettings::Read(ini);
}

void TProgramStart::TakeLanguageAndCharset() {
  TOrlMultilang& localizer = window_.Localizer();
  localizer.setLangIndex(state_.settings.languageIndex);
  state_.languageCode = localizer.TextSource().getLangCode(localizer.getLangIndex());
  window_.TakeCharset(state_.settings.charset);
}

void TProgramStart::ShowSplash() {
  if (!state_.settings.developerSwitch) window_.ShowSplash();
}

// The saved skin may be a folder whatever the settings say: the switch
// governs only the skins looked for after it.
void TProgramStart::OpenStartSkin() {
  SetSkinFoldersAllowed(true);
  const std::string saved = SkinNameOf(state_.settings.skin);
  const TStartSkin opened = ::OpenStartSkin(*state_.skinPack, saved, temporary_);
  SetSkinFoldersAllowed(state_.settings.skinFoldersAllowed);
  state_.skinNotice = opened.notice;
  // The saved skin stays the user's choice when another one stands in for
  // it this run (it was damaged, or gone for a while): only a skin picked
  // in the settings replaces it.
  if (opened.savedShown) state_.settings.skin = saved;
}

// A catalogue held by another program raises the platform's error here,
// which ends the start (the first copy of the program keeps it).
void TProgramStart::OpenCatalogue() {
  state_.catalogue = std::make_unique<UMidiEntryCollection>();
  state_.catalogue->Open(GetProgramFolder() + "data/jukebox.dat");
  state_.outPlayer = std::make_unique<TMidiOutPlayer>();
}

void TProgramStart::ShowLists() { window_.ShowStartLists(); }

// A second copy leaves the display to the first.
void TProgramStart::SetUpDisplay() {
  if (!state_.settings.developerSwitch && !state_.secondInstance) window_.SwitchDisplay();
}

void TProgramStart::StartTimer() { window_.StartTimer(); }

void RunProgramStart(TStartWindow& window) { TProgramStart(window).Run(); }
