#include "jukebox/MainWindow.h"

#include "jukebox/ProgramWindows.h"
#include "jukebox/Splash.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/SysUtils.h"
#include "services/DisplaySetUp.h"
#include "services/FontTools.h"
#include "services/HelpViewer.h"
#include "services/MessageBox.h"
#include "services/UrlLauncher.h"

TfrmMain* frmMain = nullptr;

namespace {

constexpr uint32_t kSplashMs = 6000;
// The panel press time starts far in the future, so that no release counts
// as a long press before a press was seen.
constexpr uint32_t kNoPressYet = 200000;
constexpr int kStarRefreshEvery = 5;

}  // namespace

TfrmMain::TfrmMain(TComponent* owner) : TForm(owner) {
  try {
    LoadForm();
  } catch (...) {
    // A form that fails to load leaves its end to the base classes: this
    // window's part is gone by then.
    OnDestroy = nullptr;
    OnClose = nullptr;
    throw;
  }
}

// The window's own state goes before the base classes unwind.
TfrmMain::~TfrmMain() { BeforeDestruction(); }

// Loading the form runs the single-instance check: a second instance learns
// here that it is one.
void TfrmMain::LoadForm() {
  BeginLoad();
  BuildControls();
  EndLoad();
  LoadDesignedPictures();
  for (auto& wave : clickWaves_) wave = std::make_unique<TepWave>();
  state_.titleFont = std::make_unique<TFont>();
  panelPressTime_ = GetTickCount() + kNoPressYet;
}

// ---- what the start asks of the window -------------------------------------------

void TfrmMain::TakeCharset(TFontCharset charset) { SetChildFontsCharset(this, charset); }

void TfrmMain::ShowSplash() {
  frmTransition = new TfrmTransition(Application);
  frmTransition->SetSplashDuration(kSplashMs);
  frmTransition->SetSplashCharset(state_.settings.charset);
  frmTransition->SetSplashLinkParameters(state_.languageCode);
  frmTransition->SetSplashNewsAddress(state_.settings.newsAddress);
  frmTransition->ShowSplash();
}

// The window in its skin, on the PLAY LIST's first page.
void TfrmMain::ShowStartLists() {
  ApplyStartSkin();
  SelectListPanel(0);
  ShowPlayListMode();
  RebuildLists();
}

void TfrmMain::SwitchDisplay() {
  SetUpDisplay(state_.skinPack.get(), state_.settings.charset, monitorNumber_, monitorLeft_, monitorTop_);
  state_.displaySwitched = true;
}

void TfrmMain::StartTimer() { timerPermanent->SetEnabled(true); }

void TfrmMain::FormShow(TObject*) { PlaceForm(this, 800, 600); }

void TfrmMain::SingleAppInstance1SecondInstance(TObject*, bool& shutDown) {
  state_.secondInstance = true;
  shutDown = true;
}

void TfrmMain::ReapplyLanguage() { LOCALIZER->setLangIndex(LOCALIZER->getLangIndex()); }

// ---- the timer -------------------------------------------------------------------

void TfrmMain::timerPermanentTimer(TObject*) {
  if (ticks_ < 3) {
    if (++ticks_ == 3) FinishStartUp();
    return;
  }
  StepHeldNavigation();
  if (++starTicks_ % kStarRefreshEvery == 0) RefreshStars();
  // The start is over: a filter typed meanwhile (a language may give the box
  // a text) is applied from now on.
  filterBox_->SetHeld(false);
}

void TfrmMain::FinishStartUp() {
  if (startUpFinished_) return;
  startUpFinished_ = true;
  SkinScreensAtStart(state_.skinPack.get(), state_.settings.charset);
  {
    TIniFile ini(SettingsFilePath());
    LOCALIZER->setLangIndex(ReadLanguageIndex(ini));
  }
  btnPlay->SetEnabled(true);
  btnSettings->SetEnabled(true);
  btnImport->SetEnabled(true);
  // A catalogue found damaged as it opened was repaired, or can only be
  // read: the user hears of it before the run's ratings, scores and imports
  // are made (in a catalogue only read they are not kept).
  TellAtStart("Song catalogue", state_.catalogue->DamageNotice());
  TellAtStart("Attention", SkinNotice());
  TellAtStart("Attention", LOCALIZER->LoadNotice());
}

// A notice at the end of the start, told once in the skinned box; the
// timer's work waits while the box is up.
void TfrmMain::TellAtStart(const std::string& title, const std::string& notice) {
  if (notice.empty() || !frmMessage) return;
  timerPermanent->SetEnabled(false);
  ShowMessageBox(frmMessage, title, notice, false, false);
  if (!tornDown_) timerPermanent->SetEnabled(true);
}

void TfrmMain::StepHeldNavigation() {
  if (const int direction = heldPageButton_.StepDue(GetTickCount()))
    btnNavPrevClick(direction > 0 ? btnNavNext : btnNavPrev);
}

void TfrmMain::RefreshStars() {
  if (BestScoreView()) return;
  for (int r = 0; r < kRows; ++r) {
    if (!pbxItem[r]->Visible()) continue;
    const TPoint pointer = pbxItem[r]->ScreenToClient(Mouse().CursorPos());
    if (PtInRect(RatingStarArea(r), pointer)) continue;
    DrawRatingStars(r, lists_.EntryOfRow(r), 0);
  }
}

// The timer's work waits while the lists are built again.
void TfrmMain::ApplyRestedFilter(const std::string& filter) {
  timerPermanent->SetEnabled(false);
  lists_.SetFilter(filter);
  ApplyTextFilter();
  ShowListTotals();
  ShowListPage();
  timerPermanent->SetEnabled(true);
}

void TfrmMain::SetPermanentTimer(bool on) { timerPermanent->SetEnabled(on); }

// ---- close -----------------------------------------------------------------------

void TfrmMain::btnCloseClick(TObject*) { Close(); }

void TfrmMain::FormClose(TObject*, TCloseAction&) {
  CWinCHMHelp().Show(GetProgramFolder() + "data/help/", "", true);
  WriteSettings();
  if (!state_.catalogue->Save() && frmMessage)
    ShowMessageBox(frmMessage, "Error", "The catalogue could not be saved: " + state_.catalogue->LastError(), false,
                   false);
}

void TfrmMain::WriteSettings() {
  try {
    TIniFile ini(SettingsFilePath());
    state_.settings.Write(ini);
  } catch (const EIniFileException& e) {
    // A settings file that cannot be read is never replaced: the user hears
    // of it once, and the catalogue is still saved.
    if (settingsUnwritable_ || !frmMessage) return;
    settingsUnwritable_ = true;
    ShowMessageBox(frmMessage, "Error", std::string("The settings were not saved: ") + e.what(), false, false);
  }
}

void TfrmMain::FormDestroy(TObject*) {
  if (tornDown_) return;
  tornDown_ = true;
  timerPermanent->SetEnabled(false);
  if (state_.displaySwitched && !state_.settings.developerSwitch) RestoreDisplay();
  if (state_.outPlayer) state_.outPlayer->Close();
  state_.outPlayer.reset();
  filterBox_.reset();
  lists_.Clear();
  state_.catalogue.reset();
  state_.titleFont.reset();
  state_.skinPack.reset();
}
