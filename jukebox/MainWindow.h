// TfrmMain: the jukebox's main window and the program's main form: its
// controls and their wiring. The program's start (ProgramStart.h) runs on
// it once it is loaded; its timer finishes the start and runs the held page
// buttons and the star refresh, its filter box (FilterBox.h) filters the
// lists once the typed text has rested, and its close saves the settings
// and the catalogue. What it works with (the settings as they
// stand, the skin pack, the catalogue, the player) is a TMainWindowState
// (MainWindowState.h); the song lists it shows are held by a TSongListModel
// (SongListModel.h) and shown by SongLists.cpp and SongRows.cpp, the
// commands on songs SongCommands.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/catalogue/EntryCollection.h"
#include "engine/playback/MidiOutPlayer.h"
#include "jukebox/FilterBox.h"
#include "jukebox/JukeBoxConfig.h"
#include "jukebox/MainWindowSettings.h"
#include "jukebox/MainWindowState.h"
#include "jukebox/Paging.h"
#include "jukebox/ProgramStart.h"
#include "jukebox/SongListModel.h"
#include "platform/core/IniFiles.h"
#include "platform/core/Timer.h"
#include "platform/gfx/GraphicsObjects.h"
#include "platform/gfx/ImageList.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Label.h"
#include "platform/ui/PaintBox.h"
#include "services/Localizer.h"
#include "services/SingleAppInstance.h"
#include "services/SkinPack.h"
#include "skinctl/BmpButton.h"
#include "skinctl/ImagePanel.h"
#include "skinctl/PictureHolder.h"
#include "skinctl/Wave.h"
#include "skinctl/WavePlayer.h"

constexpr int kListPanels = 6;  // the PLAY LIST and the five custom lists
constexpr int kDesignedStarWidth = 15;

// The texts a song row shows: the display title and artist (a missing
// title, or else a missing artist, is the first location's file name with
// every underscore a blank) and the length as minutes and seconds.
struct TSongRowTexts {
  std::string title, artist, length;
};
TSongRowTexts SongRowTextsOf(const TMidiEntry& song);

class TfrmMain : public TForm, public TStartWindow {
  LARKSPUR_CLASS(TfrmMain, TForm)

 public:
  // Loads the form: its controls, their wiring and the single-instance
  // check, which tells a second copy of the program that it is one.
  explicit TfrmMain(TComponent* owner);
  ~TfrmMain() override;

  // ---- controls
  TepImagePanel* pnlMain = nullptr;
  TepBMPButton* btnImport = nullptr;
  TepBMPButton* btnSettings = nullptr;
  TepBMPButton* btnPlay = nullptr;
  TepBMPButton* btnClose = nullptr;
  TepBMPButton* btnHelp = nullptr;
  TEdit* edtFilter = nullptr;
  TEdit* edtDummy = nullptr;
  TTimer* timerPermanent = nullptr;
  TepWavePlayer* wavButtons = nullptr;
  TepWavePlayer* wavList = nullptr;
  TepWavePlayer* wavMulti = nullptr;
  TOrlMultilang* LOCALIZER = nullptr;
  TSingleAppInstance* SingleAppInstance1 = nullptr;
  TepBitmap* bmpMidiLogo = nullptr;
  TepBitmap* bmpBackground = nullptr;

  TepImagePanel* pnlMultiple = nullptr;
  TepImagePanel* pnlCustom[kCustomLists] = {};
  TepBMPButton* btnSwitch = nullptr;
  TPaintBox* pbxItem[kRows] = {};
  TLabel* lblTotal = nullptr;
  TLabel* lblPages = nullptr;
  TPaintBox* pbxScore = nullptr;
  TepSpecialButton* btnNavPrev = nullptr;
  TepSpecialButton* btnNavNext = nullptr;
  TImageList* imgPicto35x20 = nullptr;
  TImageList* imgStars = nullptr;
  TepBitmap* imgRowOn = nullptr;
  TepBitmap* imgRowOff = nullptr;
  TepBitmap* imgSmallRowOn = nullptr;
  TepBitmap* imgSmallRowOff = nullptr;
  TepBitmap* imgPanelScoreOn = nullptr;
  TepBitmap* imgPanelScoreOff = nullptr;
  TEdit* edtHitInfoEdit = nullptr;
  TEdit* edtCategoryEditor = nullptr;

  // ---- what the start asks of the window (MainWindow.cpp)
  TOrlMultilang& Localizer() override { return *LOCALIZER; }
  void TakeCharset(TFontCharset charset) override;
  void ShowSplash() override;
  void ShowStartLists() override;
  void SwitchDisplay() override;
  void StartTimer() override;

  // ---- timer, close (MainWindow.cpp)
  void FormShow(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);
  void FormDestroy(TObject* sender);
  void SingleAppInstance1SecondInstance(TObject* sender, bool& shutDown);
  void timerPermanentTimer(TObject* sender);
  void btnCloseClick(TObject* sender);
  void SetPermanentTimer(bool on);
  void UpdateClickSounds();
  // Skins the window from the current pack (MainWindowSkin.cpp).
  void ApplyMainSkin(TFontCharset charset, bool applyCharset);

  // ---- song lists (SongLists.cpp, SongRows.cpp)
  void SelectListPanel(int index);
  void pnlMultipleClick(TObject* sender);
  void btnSwitchClick(TObject* sender);
  void ShowPlayListMode();
  void BuildBaseList();
  void ApplyTextFilter();
  void ShowListTotals();
  void ShowListPage();
  void btnNavPrevClick(TObject* sender);
  void btnNavNextMouseDown(TObject* sender);
  void btnNavNextMouseUp();
  void SetSelectedEntry(TMidiMemoryEntry* entry);
  void pbxItem1Click(TObject* sender);
  void pbxItem1Paint(TObject* sender);
  TRect RatingStarArea(int row) const;
  void DrawRatingStars(int row, TMidiMemoryEntry* entry, int count);
  void pbxItem1MouseMove(TObject* sender, TShiftState shift, int x, int y);
  void pbxItem1MouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void pbxScorePaint(TObject* sender);
  void edtFilterChange(TObject* sender);
  // The star count a press or hover at x of the row's star area means.
  int StarsAt(int row, int x) const;
  int StarWidth() const;
  bool BestScoreView() const { return lists_.BestScoreView(); }
  int RowOf(TObject* sender) const;

  // ---- song commands (SongCommands.cpp)
  void editDisableClick(TObject* sender);
  void edtHitInfoEditExit(TObject* sender);
  void edtCategoryEditorExit(TObject* sender);
  void EditorKeyPress(TObject* sender, char& key);
  void pnlCustom1MouseDown(TObject* sender);
  void pnlCustom1MouseUp(TObject* sender);
  void pbxItem1MouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void pbxItem1StartDrag(TObject* sender, TDragObject*& dragObject);
  void pnlMultipleDragOver(TObject* sender, TObject* source, int x, int y, TDragState state, bool& accept);
  void pnlMultipleDragDrop(TObject* sender, TObject* source, int x, int y);
  void FormKeyDown(TObject* sender, WORD& key, TShiftState shift);
  void RemoveEntry(TMidiMemoryEntry* entry);
  void btnHelpClick(TObject* sender);
  void pbxItem1DblClick(TObject* sender);
  void btnPlayClick(TObject* sender);
  void btnImportClick(TObject* sender);
  void btnSettingsClick(TObject* sender);

  // ---- what the window holds: its settings, skin pack, catalogue and player
  // (MainWindowState.h), and the song lists it shows.
  const TMainWindowState& State() const { return state_; }
  TMainWindowState& State() override { return state_; }
  const TSongListModel& SongLists() const { return lists_; }

 private:
  friend class TMainWindowTestAccess;
  void LoadForm();
  void BuildControls();
  void BuildListControls();
  void BuildEditors();
  void ApplyStartSkin();
  // Why the saved skin is not the one shown, or that the one shown is
  // damaged; "" when there is nothing to tell.
  std::string SkinNotice() const;
  bool IsCloseKey(WORD key, TShiftState shift) const;
  void LoadDesignedPictures();
  void FinishStartUp();
  void TellAtStart(const std::string& title, const std::string& notice);
  void StepHeldNavigation();
  void RefreshStars();
  // The filter box's text, rested: the lists show what it keeps.
  void ApplyRestedFilter(const std::string& filter);
  void WriteSettings();
  void ReapplyLanguage();
  void EndEditors();
  void RepaintRows();
  void RepaintRowsFrom(int row);
  // The score box and the row widths of the best-score view or another.
  void SetRowWidthsForView(bool scores);
  void ApplyPanelLook(int index, bool selected);
  void LoadSwitchGlyphs(bool playListCurrent);
  void FitListCaptions();
  void RebuildLists();
  void TakeBackSettings();
  void TrackRowPress(int row, int x, int y);
  void StartRowDrag(int row, TShiftState shift);
  void PaintRowTexts(TCanvas* canvas, TMidiMemoryEntry* entry, TRect rowRect, int row);
  int ListPanelIndex(TObject* sender) const;
  TepImagePanel* ListPanel(int index) const { return index == 0 ? pnlMultiple : pnlCustom[index - 1]; }

  // display set-up outputs
  int monitorNumber_ = 0, monitorLeft_ = 0, monitorTop_ = 0;
  TepBitmap* panelWallpapers_[kListPanels][2] = {};  // normal, selected
  TMainWindowState state_;
  TSongListModel lists_;
  uint32_t panelPressTime_ = 0;
  TepImagePanel* pressedPanel_ = nullptr;
  TepImagePanel* editedPanel_ = nullptr;
  // Held until the start is over (the fourth timer tick).
  std::unique_ptr<TFilterBox> filterBox_;
  uint32_t rowPressTime_ = 0;
  int pressedRow_ = -1;
  int editedRow_ = -1;
  bool lowerHalf_ = false;
  int listFontSize_ = 16;  // the list panels' size as designed or as the skin gives it
  std::unique_ptr<TepWave> clickWaves_[3];  // buttons, list, play-list switch
  // A page button held longer than this turns a page every timer tick.
  static constexpr uint32_t kHeldPageDelayMs = 499;
  THeldPageButton heldPageButton_{kHeldPageDelayMs};
  // timer
  int ticks_ = 0;
  int starTicks_ = 0;
  bool startUpFinished_ = false;
  bool settingsUnwritable_ = false;
  bool tornDown_ = false;
};

// The program's main window (made by the program's start).
extern TfrmMain* frmMain;
