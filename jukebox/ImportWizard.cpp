/*
 * Runs the three-page local import wizard on one form, with a TImportScan holding the scan and a
 * TImportSelectionView holding the selection page. Picking a folder in the tree resets the pages
 * at once. Once the selection rests, the folder is walked for .KAR, .MID and .MIDI files, and the
 * walk's final report hands them to the scan's found list. timerAnalysis then does one step per
 * tick. On the analysis page it keys one found file, moving to the selection page once all are
 * keyed and no walk runs; on the selection page it builds one record. Buttons move between pages,
 * import the marked songs or close the form with the wizard's result.
 */
#include "jukebox/ImportWizard.h"

#include <algorithm>
#include <utility>

#include "engine/catalogue/EntryCollection.h"
#include "jukebox/FilterBox.h"
#include "jukebox/ScreenParts.h"
#include "platform/core/Clock.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/core/StringList.h"
#include "platform/core/Timer.h"
#include "platform/gfx/ImageList.h"
#include "platform/ui/Edit.h"
#include "platform/ui/FolderTree.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PaintBox.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"
#include "services/DisplaySetUp.h"
#include "services/FileEnumerator.h"
#include "services/FontTools.h"
#include "services/MessageBox.h"
#include "services/SkinnedDialog.h"
#include "services/TextSource.h"
#include "skinctl/AniImage.h"
#include "skinctl/BmpButton.h"
#include "skinctl/ImagePanel.h"
#include "skinctl/ParentImage.h"
#include "skinctl/PictureHolder.h"

TfrmJukeBox* frmJukeBox = nullptr;

namespace {

// How long the tree's selection rests before its folder is walked: longer
// than the pause between repeated arrow keys, short beside a deliberate
// click.
constexpr uint32_t kFolderRestMs = 500;
// Progress of the walk is shown at most every 100 ms, except for its final report.
constexpr uint32_t kScanReportMs = 100;
// The count of records left is shown at most every 200 ms.
constexpr uint32_t kLeftReportMs = 200;
// After the first visible tick, the analysis timer runs every 2 ms and handles one file or record
// per tick.
constexpr uint32_t kAnalysisTickMs = 2;
// The trace list keeps the last 10 file names.
constexpr int kTraceLines = 10;
// Where the working gear sits on the folder and analysis pages, and where it sits on the selection
// page.
const TPoint kWorkingOnPages12{664, 370};
const TPoint kWorkingOnPage3{681, 344};

TLabel* PlaceLabel(TWinControl* page, const char* name, TRect bounds, const std::string& caption) {
  auto* label = PlaceControl<TLabel>(page, name, bounds);
  label->SetTransparent(true);
  // The label fills the well painted for it, its text centred on the well's height.
  label->SetAutoSize(false);
  label->SetLayout(tlCenter);
  label->SetCaption(caption);
  return label;
}

constexpr TGlyphSize kNavGlyph{22, 57};
constexpr TGlyphSize kCheckAllGlyph{64, 48};
constexpr TGlyphSize kLyricsGlyph{52, 44};
// The gear and its panel are 32 pixels square.
constexpr int kWorkingSize = 32;

// The holder of the working gear: it shows the page beneath it, so the gear
// turns on the page's own picture like every animated picture does, rather
// than on a face of the panel's.
class TSeeThroughPanel : public TPanel {
  LARKSPUR_CLASS(TSeeThroughPanel, TPanel)

 public:
  explicit TSeeThroughPanel(TComponent* owner) : TPanel(owner) {}

 protected:
  // Paint copies the parent's picture under the panel instead of drawing a face.
  void Paint() override { CopyParentImage1(this, Canvas()); }
  // Returning 1 tells Windows the background is erased, so nothing is painted before Paint copies
  // the parent's image.
  void WMEraseBkgnd(TMessage& m) override { m.Result = 1; }
};

// Places a glyph button at a point and wires its click; TButton defaults to the plain skinned
// button.
template <class TButton = TepBMPButton>
TButton* PlaceButton(TWinControl* page, const char* name, TPoint at, TGlyphSize glyph, TNotifyEvent click) {
  auto* button = PlaceGlyphButton<TButton>(page, name, at.X, at.Y, glyph);
  button->OnClick = std::move(click);
  return button;
}

std::string Count(size_t n) { return std::to_string(n); }

}  // namespace

// scan_ takes the cache that OpenCache opened, and folderRest_ waits kFolderRestMs before
// reporting a folder.
TfrmJukeBox::TfrmJukeBox(TComponent* owner) : TForm(owner), scan_(OpenCache()), folderRest_(kFolderRestMs) {
  BeginLoad();
  SetUpScreenForm(this, "frmJukeBox");
  OnKeyDown = [this](TObject* s, WORD& key, TShiftState shift) { FormKeyDown(s, key, shift); };
  OnClose = [this](TObject* s, TCloseAction& action) { FormClose(s, action); };
  OnDestroy = [this](TObject* s) { FormDestroy(s); };

  BuildPage1();
  BuildPage2();
  BuildPage3();
  pnlFileSearching =
      PlaceControl<TSeeThroughPanel>(this, "pnlFileSearching", Bounds(664, 370, kWorkingSize, kWorkingSize));
  pnlFileSearching->SetBevelOuter(bvNone);
  pnlFileSearching->SetVisible(false);
  animWorking = PlaceControl<TepAniImage>(pnlFileSearching, "animWorking", Bounds(0, 0, kWorkingSize, kWorkingSize));

  // timerAnalysis starts at 100 ms and is switched on at the end of construction; its first tick
  // while the form is visible drops it to 2 ms.
  timerAnalysis = new TTimer(this);
  timerAnalysis->SetEnabled(false);
  timerAnalysis->SetInterval(100);
  timerAnalysis->SetOnTimer([this](TObject* s) { timerAnalysisTimer(s); });
  // Each tick of timerPermanent shows the build progress and steps a held page arrow.
  timerPermanent = new TTimer(this);
  timerPermanent->SetInterval(100);
  timerPermanent->SetOnTimer([this](TObject* s) { timerPermanentTimer(s); });
  EndLoad();

  // A rested folder only starts its walk, because ChooseFolder already prepared the page when the
  // folder was picked.
  folderRest_.OnRested = [this](const std::string& folder) { StartFolderWalk(folder); };
  PlaceForm(this, kScreenWidth, kScreenHeight);
  // The tree is active from the start, and the form opens on the folder page, which clears the
  // cache's marks.
  VETEX->SetActive(true);
  SetWizardPage(TWizardPage::Folder);
  timerAnalysis->SetEnabled(true);
}

// The cache only saves building records again: a file that cannot be opened
// or made (in use, unwritable) leaves it in memory for this run rather than
// stopping the program's start, and so does a damaged one the catalogue
// could only read, since it would refuse every record built.
std::unique_ptr<UMidiEntryCollection> TfrmJukeBox::OpenCache() {
  auto cache = std::make_unique<UMidiEntryCollection>();
  try {
    cache->Open(GetProgramFolder() + "data/tmp/cache.dat");
  } catch (const Exception&) {
  }
  if (cache->ReadOnly()) cache = std::make_unique<UMidiEntryCollection>();
  return cache;
}

TfrmJukeBox::~TfrmJukeBox() {
  // The walk reports into this form, and the cache is saved from it: both
  // happen while the form is whole.
  BeforeDestruction();
}

void TfrmJukeBox::BuildPage1() {
  bmpBG1 = MakePictureHolder(this, "bmpBG1");
  bmpLocal = MakePictureHolder(this, "bmpLocal");
  bmpWWW = MakePictureHolder(this, "bmpWWW");
  bg1 = PlaceScreenPanel(this, "bg1", bmpBG1);
  // VETEX is the folder tree; each change of its selection goes to VETEXChange.
  VETEX = PlaceControl<TFolderTree>(bg1, "VETEX", Bounds(40, 100, 424, 396));
  VETEX->OnChange = [this](TObject* s, TFolderNode* node) { VETEXChange(s, node); };
  lblSearchingForFiles = PlaceLabel(bg1, "lblSearchingForFiles", Bounds(498, 60, 266, 26), "Searching for files in :");
  lblTargetDir = PlaceLabel(bg1, "lblTargetDir", Bounds(498, 96, 266, 42), "");
  lblTargetDir->SetWordWrap(true);
  lblFilesFoundIn = PlaceLabel(bg1, "lblFilesFoundIn", Bounds(498, 152, 196, 22), "Files found in this folder :");
  // lblFileInDirCount counts only the selected folder itself, while lblFileCount counts the whole
  // walk.
  lblFileInDirCount = PlaceLabel(bg1, "lblFileInDirCount", Bounds(700, 152, 64, 22), "0");
  lblTotalFilesFoundIncludeSubdir =
      PlaceLabel(bg1, "lblTotalFilesFoundIncludeSubdir", Bounds(498, 186, 196, 22), "Total files found :");
  lblFileCount = PlaceLabel(bg1, "lblFileCount", Bounds(700, 186, 64, 22), "0");
  pnlLocal = PlaceControl<TepImagePanel>(bg1, "pnlLocal", Bounds(40, 58, 160, 40));
  pnlLocal->SetBevelOuter(bvNone);
  pnlLocal->SetWallpaper(bmpLocal);
  pnlWWW = PlaceControl<TepImagePanel>(bg1, "pnlWWW", Bounds(204, 58, 160, 40));
  pnlWWW->SetBevelOuter(bvNone);
  pnlWWW->SetWallpaper(bmpWWW);
  pnlWWW->SetVisible(false);  // its click does nothing
  btnNext = PlaceButton(bg1, "btnNext", {656, 524}, kWideGlyph, [this](TObject* s) { btnNextClick(s); });
  // Next stays off until a walk reports at least one file.
  btnNext->SetEnabled(false);
  btnCancel = PlaceButton(bg1, "btnCancel", {40, 524}, kWideGlyph, [this](TObject* s) { btnCancelClick(s); });
  btnHelp3 = PlaceButton(bg1, "btnHelp3", {753, 10}, kHelpGlyph, [this](TObject* s) { btnHelp3Click(s); });
}

void TfrmJukeBox::BuildPage2() {
  bmpBG2 = MakePictureHolder(this, "bmpBG2");
  bg2 = PlaceScreenPanel(this, "bg2", bmpBG2);
  lblAction = PlaceLabel(bg2, "lblAction", Bounds(40, 60, 424, 28), "");
  lbTrace = PlaceControl<TListBox>(bg2, "lbTrace", Bounds(40, 100, 424, 230));
  lblS2New = PlaceLabel(bg2, "lblS2New", Bounds(498, 66, 196, 22), "New songs :");
  lblUniqueFound = PlaceLabel(bg2, "lblUniqueFound", Bounds(700, 66, 64, 22), "0");
  lblS2AlreadyInJKB = PlaceLabel(bg2, "lblS2AlreadyInJKB", Bounds(498, 106, 196, 22), "Already in jukebox :");
  lblDuplicateFound = PlaceLabel(bg2, "lblDuplicateFound", Bounds(700, 106, 64, 22), "0");
  lblS2Bad = PlaceLabel(bg2, "lblS2Bad", Bounds(498, 146, 196, 22), "Bad files :");
  lblErrorFound = PlaceLabel(bg2, "lblErrorFound", Bounds(700, 146, 64, 22), "0");
  Label1 = PlaceLabel(bg2, "Label1", Bounds(498, 196, 196, 22), "Total :");
  lblTotalFound = PlaceLabel(bg2, "lblTotalFound", Bounds(700, 196, 64, 22), "0");
  progress = PlaceControl<TFlatProgressBar>(bg2, "progress", Bounds(40, 346, 424, 22));
  // On the analysis page, Stop and Go import reuse the Cancel and Next handlers, which act
  // according to the page shown.
  btnStopScanning =
      PlaceButton(bg2, "btnStopScanning", {40, 524}, kWideGlyph, [this](TObject* s) { btnCancelClick(s); });
  btnGoImport = PlaceButton(bg2, "btnGoImport", {656, 524}, kWideGlyph, [this](TObject* s) { btnNextClick(s); });
  btnGoImport->SetEnabled(false);
  btnHelp2 = PlaceButton(bg2, "btnHelp2", {753, 10}, kHelpGlyph, [this](TObject* s) { btnHelp3Click(s); });
}

void TfrmJukeBox::BuildPage3() {
  bmpBG3 = MakePictureHolder(this, "bmpBG3");
  bg3 = PlaceScreenPanel(this, "bg3", bmpBG3);
  BuildSlots();
  lblPageCount = PlaceLabel(bg3, "lblPageCount", Bounds(332, 356, 110, 22), "- / -");
  lblTotaux = PlaceLabel(bg3, "lblTotaux", Bounds(452, 356, 130, 22), "0 / 0");
  // Both arrows get the same mouse-down and mouse-up handlers, which start and stop a held page
  // turn.
  auto navMouse = [this](TepSpecialButton* button) {
    button->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
      btnNavPrevMouseDown(s, b, sh, x, y);
    };
    button->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
      btnNavPrevMouseUp(s, b, sh, x, y);
    };
  };
  // Both arrows also share btnNavPrevClick, which reads the sender to pick the direction.
  btnNavPrev = PlaceButton<TepSpecialButton>(bg3, "btnNavPrev", {378, 140}, kNavGlyph,
                                             [this](TObject* s) { btnNavPrevClick(s); });
  btnNavNext = PlaceButton<TepSpecialButton>(bg3, "btnNavNext", {401, 140}, kNavGlyph,
                                             [this](TObject* s) { btnNavPrevClick(s); });
  navMouse(btnNavPrev);
  navMouse(btnNavNext);
  // Select all and Unselect all share one handler, which tells them apart by sender.
  btnSelectAll = PlaceButton(bg3, "btnSelectAll", {28, 396}, kCheckAllGlyph, [this](TObject* s) { btnSelectAllClick(s); });
  btnUnselectAll =
      PlaceButton(bg3, "btnUnselectAll", {100, 396}, kCheckAllGlyph, [this](TObject* s) { btnSelectAllClick(s); });
  bmpLyrics_Up = MakePictureHolder(this, "bmpLyrics_Up");
  bmpLyrics_Un = MakePictureHolder(this, "bmpLyrics_Un");
  bmpLyrics_Active = MakePictureHolder(this, "bmpLyrics_Active");
  bmpLyrics_Down = MakePictureHolder(this, "bmpLyrics_Down");
  btnLyricsFilter =
      PlaceButton(bg3, "btnLyricsFilter", {268, 346}, kLyricsGlyph, [this](TObject* s) { btnLyricsFilterClick(s); });
  edtFilter = PlaceControl<TEdit>(bg3, "edtFilter", Bounds(56, 355, 200, 24));
  // The filter box watches the edit and calls ApplyRestedFilter with the text once it rests.
  filterBox_ = std::make_unique<TFilterBox>(edtFilter, FilterRestColor, FilterWaitColor);
  filterBox_->OnFilter = [this](const std::string& filter) { ApplyRestedFilter(filter); };
  edtFilter->OnChange = [this](TObject* s) { edtFilterChange(s); };
  progressCaching = PlaceControl<TFlatProgressBar>(bg3, "progressCaching", Bounds(452, 398, 220, 14));
  // The maximum is 100 because BuildNextRecord sets the position as a percentage.
  progressCaching->SetMax(100);
  lblLeftCount = PlaceLabel(bg3, "lblLeftCount", Bounds(680, 394, 92, 22), "0");
  btnImport = PlaceButton(bg3, "btnImport", {348, 524}, kWideGlyph, [this](TObject* s) { btnImportClick(s); });
  btnImport->SetEnabled(false);
  // Return and Exit reuse the Cancel and Next handlers: on this page they go back to the folder
  // page and close the wizard.
  btnReturn = PlaceButton(bg3, "btnReturn", {28, 524}, kWideGlyph, [this](TObject* s) { btnCancelClick(s); });
  btnExit = PlaceButton(bg3, "btnExit", {668, 524}, kWideGlyph, [this](TObject* s) { btnNextClick(s); });
  btnHelp = PlaceButton(bg3, "btnHelp", {770, 0}, kHelpGlyph, [this](TObject* s) { btnHelp3Click(s); });
  // The check, pictogram and gear image lists start empty here, and DrawPicture skips any index
  // they do not hold.
  imgCheck = new TImageList(this);
  imgPicto35x20 = new TImageList(this);
  imgLstGear = new TImageList(this);
}

void TfrmJukeBox::BuildSlots() {
  for (int i = 0; i < kSlotCount; ++i) {
    const std::string name = "PaintBox" + std::to_string(i + 1);
    // Two columns of four: slot i = 5 goes to left 429 and top 30 + 1 * 77 = 107. Slots are 75
    // high, with 2 pixels between rows.
    const int left = i < 4 ? 28 : 429;
    const int top = 30 + (i % 4) * 77;
    TPaintBox* slot = PlaceControl<TPaintBox>(bg3, name.c_str(), Bounds(left, top, 343, 75));
    slot->OnPaint = [this](TObject* s) { PaintBox1Paint(s); };
    slot->OnDblClick = [this](TObject* s) { PaintBox1DblClick(s); };
    PaintBoxes[size_t(i)] = slot;
  }
}

// --- Hand-over from the main window.

void TfrmJukeBox::SetTargetJukebox(UMidiEntryCollection* catalogue) { scan_.SetCatalogue(catalogue); }

void TfrmJukeBox::RescanTargetFolder() {
  // Rescans only when a folder was chosen and no walk runs; the scan starts at once, without the
  // rest a tree change waits for.
  if (!lblTargetDir->Caption().empty() && !walkRunning_) StartFolderScan(lblTargetDir->Caption());
}

void TfrmJukeBox::SetWizardPage(TWizardPage page) {
  page_ = page;
  bg1->SetVisible(page == TWizardPage::Folder);
  bg2->SetVisible(page == TWizardPage::Analysis);
  bg3->SetVisible(page == TWizardPage::Selection);
  // The gear moves to its place on the page shown and is brought above that page's panel.
  const TPoint at = page == TWizardPage::Selection ? kWorkingOnPage3 : kWorkingOnPages12;
  pnlFileSearching->SetLeft(at.X);
  pnlFileSearching->SetTop(at.Y);
  pnlFileSearching->BringToFront();
  // Going back to the folder page unmarks every cached record. Entering the selection page queues
  // every new song for its record and restarts the mark count at 0.
  if (page == TWizardPage::Folder) scan_.ClearMarks();
  if (page != TWizardPage::Selection) return;
  // Queueing comes before the view resets and the slots repaint, so slot paints that ask for a
  // record find their paths waiting.
  scan_.QueueRecords();
  ResetSelectionPage();
  ShowWorkingAnimation(false);
  FillSelectionPage();
  ShowSelectedCount();
  RepaintSlots();
  // From here the timer builds one record per tick.
  timerAnalysis->SetEnabled(true);
}

// --- The walk.

void TfrmJukeBox::StartFolderScan(const std::string& folder) {
  // Unlike ChooseFolder, the walk starts at once.
  PrepareFolderScan(folder);
  StartFolderWalk(folder);
}

// The page shows the folder from the start: its counts at 0 and Next off
// until its own walk finds a song.
void TfrmJukeBox::PrepareFolderScan(const std::string& folder) {
  // Any running walk is cancelled and waited for before the scan lists are cleared.
  StopFileEnumerator();
  for (TLabel* label : {lblFileInDirCount, lblFileCount, lblDuplicateFound, lblUniqueFound, lblErrorFound,
                        lblTotalFound})
    label->SetCaption("0");
  btnNext->SetEnabled(false);
  btnGoImport->SetEnabled(false);
  lbTrace->Items()->Clear();
  lblAction->SetCaption(ScreenText(1, "Scanning ..."));
  // scanning_ stays true until the walk's final report, which keeps the gear on and holds back the
  // move to the selection page.
  scanning_ = true;
  progress->SetPosition(0);
  // Empties the found, new, known and unreadable lists of the scan, and the selection view.
  ClearScanLists();
  ShowWorkingAnimation(true);
  lblTargetDir->SetCaption(folder);
}

void TfrmJukeBox::StartFolderWalk(const std::string& folder) {
  walk_ = std::make_unique<TTheadFileEnumerator>();
  walk_->OnFile = [this](double& total, TStringList* files, bool cancelled, bool finished) {
    OnScanProgress(total, files, cancelled, finished);
  };
  walk_->OnDirDone = [this](double& total, int folderFiles, const std::string& dir, bool cancelled, bool finished) {
    OnFolderCount(total, folderFiles, dir, cancelled, finished);
  };
  walk_->RootFolder = folder;
  // Only files with these extensions are reported.
  walk_->ExtensionList = ".KAR,.MID,.MIDI";
  // walkRunning_ is set before Start. It goes back to false at the final report or when the walk
  // is stopped.
  walkRunning_ = true;
  // The first progress report is due 100 ms after the start.
  lastScanReport_ = GetTickCount();
  walk_->Start();
}

void TfrmJukeBox::ClearScanLists() {
  scan_.Clear();
  view_.Clear();
}

void TfrmJukeBox::StopFileEnumerator() {
  // A walk waiting for the selection to rest is stopped before it starts.
  folderRest_.Stop();
  // Without a walk, only the pending rest is stopped.
  if (!walk_) return;
  if (walkRunning_) {
    walk_->Cancel();
    walk_->WaitFor();  // serves the walk's last reports
  }
  // The enumerator is released only after it has ended, and the flag follows.
  walk_.reset();
  walkRunning_ = false;
}

void TfrmJukeBox::OnScanProgress(double&, TStringList* files, bool, bool finished) {
  const uint32_t now = GetTickCount();
  // Unsigned subtraction keeps the test right when the tick count wraps: with now at 5 after
  // 4294967290, now - last is 11.
  if (finished || now - lastScanReport_ >= kScanReportMs) {
    lastScanReport_ = now;
    lblFileCount->SetCaption(Count(size_t(files->Count())));
    lblTotalFound->SetCaption(lblFileCount->Caption());
    // Next is on as soon as a file is found, before the walk finishes.
    btnNext->SetEnabled(files->Count() > 0);
  }
  if (!finished) return;
  // Only the final report hands the files to the scan; earlier reports only update the counts.
  for (int i = 0; i < files->Count(); ++i) scan_.AddFound(files->Strings(i));
  if (page_ == TWizardPage::Folder) ShowWorkingAnimation(false);
  // foundTotal_ is at least 1, so the bar's maximum is never 0: with no files found it is 1 and
  // the position stays at 0.
  foundTotal_ = std::max(1, int(scan_.Found().size()));
  progress->SetMax(foundTotal_);
  progress->SetPosition(0);
  walkRunning_ = false;
  lblAction->SetCaption(ScreenText(0, "Analyzing ..."));
  scanning_ = false;
  // Keying that started on the analysis page before the walk ended resumes here.
  if (page_ == TWizardPage::Analysis) timerAnalysis->SetEnabled(true);
}

void TfrmJukeBox::OnFolderCount(double&, int folderFiles, const std::string& folder, bool, bool) {
  // The walk names folders without their trailing delimiter, as the root
  // folder "/" would otherwise never match.
  if (ExcludeTrailingPathDelimiter(folder) == ExcludeTrailingPathDelimiter(lblTargetDir->Caption()))
    lblFileInDirCount->SetCaption(std::to_string(folderFiles));
}

void TfrmJukeBox::VETEXChange(TObject*, TFolderNode* node) {
  SetBusyCursor(crHourGlass);
  // A change to no node gives an empty path, and nothing is scanned.
  const std::string path = node ? VETEX->SelectedPath() : std::string();
  if (!path.empty()) ChooseFolder(path);
  SetBusyCursor(crDefault);
}

// Arrowing through the tree passes many folders on the way to one, the
// root of the disk among them: the walk of a folder left behind ends at
// once, and the folder selected is walked only once the selection rests.
void TfrmJukeBox::ChooseFolder(const std::string& folder) {
  // The page is reset at once for each folder passed; only the walk waits.
  PrepareFolderScan(folder);
  folderRest_.Change(folder);
}

// --- Buttons.

void TfrmJukeBox::btnNextClick(TObject*) {
  switch (page_) {
    case TWizardPage::Folder:
      // A walk still running is cancelled and waited for before the analysis page shows.
      StopFileEnumerator();
      SetWizardPage(TWizardPage::Analysis);
      timerAnalysis->SetEnabled(true);
      break;
    case TWizardPage::Analysis:
      SetWizardPage(TWizardPage::Selection);
      timerAnalysis->SetEnabled(true);
      break;
    case TWizardPage::Selection:
      // Building stops before the form closes with the wizard's result.
      timerAnalysis->SetEnabled(false);
      CloseWithResult();
      break;
  }
}

void TfrmJukeBox::btnCancelClick(TObject*) {
  switch (page_) {
    case TWizardPage::Folder:
      StopFileEnumerator();
      CloseWithResult();
      break;
    case TWizardPage::Analysis:
      timerAnalysis->SetEnabled(false);
      // The gear stays on while a walk still runs.
      if (!scanning_) ShowWorkingAnimation(false);
      SetWizardPage(TWizardPage::Folder);
      break;
    case TWizardPage::Selection:
      // Records are built only for the selection page; left running, the
      // 2 ms timer would tick for nothing for the rest of the run.
      timerAnalysis->SetEnabled(false);
      SetWizardPage(TWizardPage::Folder);
      ShowWorkingAnimation(false);
      break;
  }
}

// Shown modally, the result ends the modal loop. Shown otherwise, Close runs FormClose, which sets
// the result when none is set.
void TfrmJukeBox::CloseWithResult() {
  if (Modal()) SetModalResult(WizardResult());  // the modal loop closes the form
  else Close();
}

void TfrmJukeBox::btnImportClick(TObject*) {
  SetBusyCursor(crHourGlass);
  const TImportOutcome outcome = scan_.ImportMarked();
  // The refusal is told before the view drops what was taken, which after a refusal can still hold
  // songs the catalogue already had.
  if (!outcome.Refusal.empty()) TellImportFailed(outcome.Refusal);
  // DropTaken goes back to the first page, and the count and the Import button follow the shorter
  // list.
  view_.DropTaken(outcome.Taken);
  FillSelectionPage();
  ShowSelectedCount();
  RepaintSlots();
  SetBusyCursor(crDefault);
}

void TfrmJukeBox::TellImportFailed(const std::string& why) {
  // Without the message form, the refusal is not shown.
  if (frmMessage) ShowMessageBox(frmMessage, ScreenText(9, "Attention"), why, false, false);
}

void TfrmJukeBox::btnHelp3Click(TObject*) { OpenHelp(); }

void TfrmJukeBox::FormKeyDown(TObject*, WORD& key, TShiftState) {
  if (key == VK_F1) OpenHelp();
}

void TfrmJukeBox::OpenHelp() { ShowScreenHelp("interfaceimport.htm"); }

void TfrmJukeBox::FormClose(TObject*, TCloseAction&) {
  // A close with no modal result set gets the wizard's result.
  if (ModalResult() == mrNone) SetModalResult(WizardResult());
  try {
    TIniFile ini(SettingsFilePath());
    // The folder on show is written under Defaults / Dir on every close, empty when none was
    // chosen.
    ini.WriteString("Defaults", "Dir", lblTargetDir->Caption());
  } catch (const Exception&) {
    // An unreadable settings file is left as it is; the main window tells
    // the user when it writes its own settings at its close.
  }
}

void TfrmJukeBox::FormDestroy(TObject*) {
  // The walk stops before the cache is saved. Only the SaveCacheOnExit setting saves it; without
  // it, records built this run are not written.
  StopFileEnumerator();
  if (saveCacheOnExit_) scan_.Cache().Save();
}

// --- Analysis.

void TfrmJukeBox::ReadAdvancedSettings() {
  try {
    TIniFile ini(SettingsFilePath());
    // Any non-zero value turns saving on. A missing key reads as 0, and a failure to read the
    // settings turns saving off.
    saveCacheOnExit_ = ini.ReadInteger("Advanced", "SaveCacheOnExit", 0) != 0;
  } catch (const Exception&) {
    saveCacheOnExit_ = false;
  }
}

void TfrmJukeBox::timerAnalysisTimer(TObject*) {
  // The first tick while the form is visible reads the settings once, drops the interval to 2 ms
  // and switches the timer off; the page work below switches it back on while work is left.
  if (firstVisibleTick_ && Visible()) {
    firstVisibleTick_ = false;
    ReadAdvancedSettings();
    timerAnalysis->SetInterval(kAnalysisTickMs);
    timerAnalysis->SetEnabled(false);
  }
  // The gear stops when nothing is left to analyse, unless a walk is still
  // to come or under way: a folder picked before this tick keeps it turning.
  if (scan_.Found().empty() && !scanning_) ShowWorkingAnimation(false);
  // On the folder page, a tick only updates the gear.
  if (page_ == TWizardPage::Analysis) AnalyseNextFoundFile();
  else if (page_ == TWizardPage::Selection) BuildNextRecord();
}

void TfrmJukeBox::AnalyseNextFoundFile() {
  // The timer is off while a file is keyed, and is switched back on only when more files wait, so
  // ticks do not pile up.
  timerAnalysis->SetEnabled(false);
  if (!scan_.Found().empty()) {
    const std::string path = scan_.Found().front();
    // Found is not empty here, so KeyNext returns a sort. The path is read first because KeyNext
    // takes it off the list.
    ShowKeyed(*scan_.KeyNext());
    // The bar shows the files keyed: with 40 found and 15 left, the position is 25.
    progress->SetPosition(foundTotal_ - int(scan_.Found().size()));
    AddTraceLine(path);
  }
  if (!scan_.Found().empty()) {
    if (!pnlFileSearching->Visible()) ShowWorkingAnimation(true);
    timerAnalysis->SetEnabled(true);
  } else if (!scanning_) {
    // Once every file is keyed and the walk is over, the wizard moves on by itself. If the walk
    // still runs, its final report restarts the timer.
    SetWizardPage(TWizardPage::Selection);
  }
}

void TfrmJukeBox::ShowKeyed(TFoundFileSort sort) {
  switch (sort) {
    case TFoundFileSort::NewSong:
      lblUniqueFound->SetCaption(Count(scan_.NewSongs().size()));
      btnGoImport->SetEnabled(true);
      break;
    case TFoundFileSort::InCatalogue:
      lblDuplicateFound->SetCaption(Count(scan_.InCatalogue().size()));
      break;
    case TFoundFileSort::Unreadable:
      lblErrorFound->SetCaption(Count(scan_.Unreadable().size()));
      break;
  }
}

void TfrmJukeBox::AddTraceLine(const std::string& path) {
  TStrings* lines = lbTrace->Items();
  lines->Add(ExtractFileName(path));
  // Only the last 10 names stay: the oldest line goes when an eleventh arrives.
  if (lines->Count() > kTraceLines) lines->Delete(0);
}

void TfrmJukeBox::BuildNextRecord() {
  timerAnalysis->SetEnabled(false);
  if (const std::optional<TFoundSong> song = scan_.BuildNext()) RepaintSlotOf(song->Path);
  // Gives the percentage of records still waiting, with one added above and below so the divisor
  // is never 0. With 9 new songs and 9 left it is (900 + 100) / 10 = 100; with none left it is 100
  // / 10 = 10.
  progressCaching->SetPosition((scan_.RecordsLeft() * 100 + 100) / (int(scan_.NewSongs().size()) + 1));
  ShowRecordsLeft();
  // The timer stays on while a song waits or one is asked for.
  if (scan_.BuildsPending()) timerAnalysis->SetEnabled(true);
}

void TfrmJukeBox::ShowRecordsLeft() {
  const uint32_t now = GetTickCount();
  // A change within 200 ms of the last one shown waits for a later call.
  if (now - lastLeftReport_ < kLeftReportMs) return;
  lastLeftReport_ = now;
  lblLeftCount->SetCaption(std::to_string(scan_.RecordsLeft()));
  lblLeftCount->Repaint();
}

// --- Small helpers.

void TfrmJukeBox::ShowWorkingAnimation(bool show) {
  pnlFileSearching->SetVisible(show);
  // The panel and its animation switch together.
  animWorking->SetActive(show);
}

void TfrmJukeBox::SetBusyCursor(TCursor cursor) {
  Screen->SetCursor(cursor);
  // Processing messages lets the new cursor show before the work that follows; it also runs any
  // events already waiting.
  Application->ProcessMessages();
}
