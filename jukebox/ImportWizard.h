// The local import wizard: page 1 picks a folder and walks it for song
// files on a worker thread, page 2 keys every file found (size and CRC-32)
// and sorts it into new songs and songs the catalogue already has, page 3
// builds a record for every new song into the analysis cache and lets the
// user mark songs (ImportSelectionPage.cpp) and copy them into the catalogue.
// What each step decides is the import scan's (ImportScan.h); the wizard
// shows it and paces it.
//
// The catalogue is the main window's and only lent; the analysis cache, a
// second catalogue file under data/tmp, is the wizard's for the whole run so
// records built once are found again by later scans and later runs.
//
// Page 2 keys one file and page 3 builds one record per tick of a 2 ms
// timer, so the screen stays responsive; both run on the UI thread, and the
// walk reports only through synchronised calls.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "jukebox/DesignedColours.h"
#include "jukebox/ImportScan.h"
#include "jukebox/ImportSelectionView.h"
#include "jukebox/Paging.h"
#include "jukebox/RestTimer.h"
#include "platform/gfx/GraphicsObjects.h"
#include "platform/ui/Forms.h"

class TEdit;
class TFilterBox;
class TFlatProgressBar;
class TFolderNode;
class TFolderTree;
class TImageList;
class TLabel;
class TListBox;
class TPaintBox;
class TPanel;
class TSkinPack;
class TStringList;
class TTheadFileEnumerator;
class TTimer;
class TepAniImage;
class TepBMPButton;
class TepBitmap;
class TepImagePanel;
class TepSpecialButton;
class UMidiEntryCollection;

// The wizard's pages, numbered as the skin's pictures and layout name them.
enum class TWizardPage : int { Folder = 1, Analysis = 2, Selection = 3 };

class TfrmJukeBox : public TForm {
  LARKSPUR_CLASS(TfrmJukeBox, TForm)

 public:
  static constexpr int kSlotCount = TImportSelectionView::kSlotCount;

  // Opens (or creates) the analysis cache "data/tmp/cache.dat" under the
  // program folder.
  explicit TfrmJukeBox(TComponent* owner);
  ~TfrmJukeBox() override;

  // --- What the main window calls before every showing, in this order.
  // The catalogue imports go to (borrowed).
  void SetTargetJukebox(UMidiEntryCollection* catalogue);
  // Walks the last folder again, in the background, unless a walk runs.
  void RescanTargetFolder();
  void SetWizardPage(TWizardPage page);
  // Nothing when onlyFirstTime is set and the wizard was skinned before.
  void ApplyImportSkin(TSkinPack* pack, TFontCharset charset, bool onlyFirstTime);
  // 1 when any import of this run added a song, else 2 (also ShowModal's).
  int WizardResult() const { return scan_.Imported() ? 1 : 2; }

  // --- The walk.
  void StartFolderScan(const std::string& folder);
  // Cancels a running walk and waits for it, serving its last reports.
  void StopFileEnumerator();
  TTheadFileEnumerator* WalkThread() const { return walk_.get(); }
  bool WalkRunning() const { return walkRunning_; }

  // --- Handlers (public so the main window's tests can act as the user).
  void btnNextClick(TObject* sender);
  void btnCancelClick(TObject* sender);
  void btnImportClick(TObject* sender);
  void btnHelp3Click(TObject* sender);
  void timerAnalysisTimer(TObject* sender);
  // A new selection in the folder tree; its folder is walked once the
  // selection has rested.
  void VETEXChange(TObject* sender, TFolderNode* node);

  // --- The selection page (ImportSelectionPage.cpp).
  void FillSelectionPage();
  void ShowSelectedCount();
  void PaintBox1Paint(TObject* sender);
  void PaintBox1DblClick(TObject* sender);
  void btnNavPrevClick(TObject* sender);
  void btnNavPrevMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void btnNavPrevMouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void btnSelectAllClick(TObject* sender);
  void btnLyricsFilterClick(TObject* sender);
  void edtFilterChange(TObject* sender);
  void timerPermanentTimer(TObject* sender);

  // --- State the screens and tests read.
  TWizardPage Page() const { return page_; }
  // What the scan found, keyed, built and marked.
  TImportScan& Scan() { return scan_; }
  // What the selection page shows: the shown list, the filter, the page.
  const TImportSelectionView& SelectionView() const { return view_; }
  bool SaveCacheOnExit() const { return saveCacheOnExit_; }

  // Page 1.
  TepImagePanel* bg1 = nullptr;
  TepBitmap* bmpBG1 = nullptr;
  TFolderTree* VETEX = nullptr;
  TLabel* lblSearchingForFiles = nullptr;
  TLabel* lblTargetDir = nullptr;
  TLabel* lblFilesFoundIn = nullptr;
  TLabel* lblTotalFilesFoundIncludeSubdir = nullptr;
  TLabel* lblFileInDirCount = nullptr;
  TLabel* lblFileCount = nullptr;
  TepBMPButton* btnNext = nullptr;
  TepBMPButton* btnCancel = nullptr;
  TepBMPButton* btnHelp3 = nullptr;
  TepImagePanel* pnlLocal = nullptr;
  TepImagePanel* pnlWWW = nullptr;
  TepBitmap* bmpLocal = nullptr;
  TepBitmap* bmpWWW = nullptr;
  // Page 2.
  TepImagePanel* bg2 = nullptr;
  TepBitmap* bmpBG2 = nullptr;
  TLabel* lblAction = nullptr;
  TListBox* lbTrace = nullptr;
  TLabel* lblS2New = nullptr;
  TLabel* lblS2AlreadyInJKB = nullptr;
  TLabel* lblS2Bad = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* lblUniqueFound = nullptr;
  TLabel* lblDuplicateFound = nullptr;
  TLabel* lblErrorFound = nullptr;
  TLabel* lblTotalFound = nullptr;
  TFlatProgressBar* progress = nullptr;
  TepBMPButton* btnStopScanning = nullptr;
  TepBMPButton* btnGoImport = nullptr;
  TepBMPButton* btnHelp2 = nullptr;
  // Page 3.
  TepImagePanel* bg3 = nullptr;
  TepBitmap* bmpBG3 = nullptr;
  std::array<TPaintBox*, kSlotCount> PaintBoxes{};
  TLabel* lblPageCount = nullptr;
  TLabel* lblTotaux = nullptr;
  TepSpecialButton* btnNavPrev = nullptr;
  TepSpecialButton* btnNavNext = nullptr;
  TepBMPButton* btnSelectAll = nullptr;
  TepBMPButton* btnUnselectAll = nullptr;
  TepBMPButton* btnLyricsFilter = nullptr;
  TepBitmap* bmpLyrics_Up = nullptr;
  TepBitmap* bmpLyrics_Un = nullptr;
  TepBitmap* bmpLyrics_Active = nullptr;
  TepBitmap* bmpLyrics_Down = nullptr;
  TEdit* edtFilter = nullptr;
  TFlatProgressBar* progressCaching = nullptr;
  TLabel* lblLeftCount = nullptr;
  TepBMPButton* btnImport = nullptr;
  TepBMPButton* btnReturn = nullptr;
  TepBMPButton* btnExit = nullptr;
  TepBMPButton* btnHelp = nullptr;
  TImageList* imgCheck = nullptr;
  TImageList* imgPicto35x20 = nullptr;
  TImageList* imgLstGear = nullptr;
  // Every page.
  TPanel* pnlFileSearching = nullptr;
  TepAniImage* animWorking = nullptr;
  TTimer* timerAnalysis = nullptr;
  TTimer* timerPermanent = nullptr;

  // Filter edit colours at rest and while the typed text settles.
  TColor FilterRestColor = kImportFilterRestColour;
  TColor FilterWaitColor = kFilterSettlingColour;

 private:
  static std::unique_ptr<UMidiEntryCollection> OpenCache();
  void BuildPage1();
  void BuildPage2();
  void BuildPage3();
  void BuildSlots();
  void ShowWorkingAnimation(bool show);
  void AddTraceLine(const std::string& path);
  void SetBusyCursor(TCursor cursor);
  void CloseWithResult();
  void FormKeyDown(TObject* sender, WORD& key, TShiftState shift);
  void FormClose(TObject* sender, TCloseAction& action);
  void FormDestroy(TObject* sender);
  // A scan is the page made ready for the folder, then its walk.
  void PrepareFolderScan(const std::string& folder);
  void StartFolderWalk(const std::string& folder);
  void ChooseFolder(const std::string& folder);
  void OnScanProgress(double& total, TStringList* files, bool cancelled, bool finished);
  void OnFolderCount(double& total, int folderFiles, const std::string& folder, bool cancelled,
                     bool finished);
  void ReadAdvancedSettings();
  void AnalyseNextFoundFile();
  void ShowKeyed(TFoundFileSort sort);
  void BuildNextRecord();
  void ShowRecordsLeft();
  void TellImportFailed(const std::string& why);
  void RepaintSlotOf(const std::string& path);
  void RepaintSlots();
  void ClearScanLists();
  void ResetSelectionPage();
  void ApplyRestedFilter(const std::string& filter);
  void ShowLyricsGlyphs();
  void TurnPage(int direction);
  void ApplySkinIni(TSkinPack* pack);
  void OpenHelp();

  TWizardPage page_ = TWizardPage::Folder;
  TImportScan scan_;
  std::unique_ptr<TTheadFileEnumerator> walk_;
  bool walkRunning_ = false;
  bool scanning_ = false;  // lblAction shows the walk's text
  bool firstVisibleTick_ = true;
  bool saveCacheOnExit_ = false;
  bool skinned_ = false;
  TFontCharset charset_ = DEFAULT_CHARSET;
  uint32_t lastScanReport_ = 0;
  uint32_t lastLeftReport_ = 0;
  int foundTotal_ = 0;  // progress maximum of page 2

  // Selection page.
  TImportSelectionView view_;
  // A page button held longer than this turns a page every timer tick.
  static constexpr uint32_t kHeldPageDelayMs = 999;
  THeldPageButton heldPageButton_{kHeldPageDelayMs};
  std::unique_ptr<TFilterBox> filterBox_;
  // Tells the folder selected in the tree once the selection has rested.
  TRestTimer folderRest_;
};

extern TfrmJukeBox* frmJukeBox;
