// The import wizard: how the files of a walk are sorted into new and known
// songs, files that vanish on the way, the building order of records, the
// import and the wizard's result, the analysis cache across runs, and its
// settings file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <thread>

#include "engine/song/SongKey.h"
#include "platform/automation/InputInjection.h"
#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/core/StringList.h"
#include "platform/core/SysUtils.h"
#include "platform/core/Thread.h"
#include "platform/ui/Edit.h"
#include "platform/ui/FolderTree.h"
#include "platform/ui/PaintBox.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"
#include "platform/ui/Label.h"
#include "services/ComponentTexts.h"
#include "services/MessageBox.h"
#include "platform/ui/Panel.h"
#include "skinctl/ImagePanel.h"
#include "platform/ui/ProgressBar.h"
#include "skinctl/AniImage.h"
#include "skinctl/BmpButton.h"
#include "tests/jukebox/CatalogueOnDisk.h"
#include "tests/jukebox/screens/ImportFixture.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> PathsOf(const std::vector<TFoundSong>& songs) {
  std::vector<std::string> paths;
  for (const TFoundSong& song : songs) paths.push_back(song.Path);
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Adds the song file to the catalogue at another path, as an earlier import
// of a copy would have.
void AddToCatalogue(UMidiEntryCollection& catalogue, const std::string& path, const std::string& listedAs) {
  const uint32_t crc = Crc32OfFile(path);
  std::unique_ptr<TMidiEntry> entry = CreateEntryFromMidiFile(path, crc);
  entry->Locations = {listedAs};
  ASSERT_TRUE(catalogue.AddIfNew(entry));
}

// Opens a catalogue that takes no song: a damaged file that can be neither
// kept aside nor replaced is only read.
void OpenRefusing(UMidiEntryCollection& catalogue, const std::string& file) {
  testsupport::WriteFile(file, "not a song catalogue");
  fs::create_directory(ChangeFileExt(file, ".001_TMP"));
  ASSERT_TRUE(catalogue.Open(file));
  ASSERT_TRUE(catalogue.ReadOnly());
}

class ImportWizardTest : public ImportFixture {};

TEST_F(ImportWizardTest, FoundFilesAreSortedIntoNewAndKnownSongs) {
  const std::string known = PutSong("known.mid", 60);
  const std::string listed = PutSong("listed.kar", 61);
  const std::string fresh = PutSong("fresh.mid", 62);
  const std::string copy = music_ + "sub/fresh copy.MIDI";
  fs::create_directories(music_ + "sub");
  fs::copy_file(fresh, copy);
  PutSong("notes.txt", 63);
  AddToCatalogue(catalogue_, known, "/elsewhere/known.mid");
  AddToCatalogue(catalogue_, listed, listed);

  Scan(music_);
  EXPECT_EQ(wizard_->lblFileCount->Caption(), "4");
  EXPECT_EQ(wizard_->lblFileInDirCount->Caption(), "3");
  EXPECT_TRUE(wizard_->btnNext->Enabled());
  wizard_->btnNextClick(wizard_->btnNext);
  ASSERT_EQ(wizard_->Page(), TWizardPage::Analysis);
  RunTicks();

  EXPECT_EQ(PathsOf(wizard_->Scan().NewSongs()), std::vector<std::string>{fresh});
  EXPECT_EQ(PathsOf(wizard_->Scan().InCatalogue()), (std::vector<std::string>{known, listed, copy}));
  EXPECT_EQ(wizard_->lblUniqueFound->Caption(), "1");
  EXPECT_EQ(wizard_->lblDuplicateFound->Caption(), "3");
  EXPECT_EQ(wizard_->lblErrorFound->Caption(), "0");
  // The known song now also lists the path it was found at.
  TMidiEntry* entry = catalogue_.FindEntry(FileSizeOf(known), Crc32OfFile(known));
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->HasLocation(known));
  EXPECT_TRUE(entry->HasLocation("/elsewhere/known.mid"));
  // With every file keyed after the walk ended, page 3 follows by itself.
  EXPECT_EQ(wizard_->Page(), TWizardPage::Selection);
}

// The language library keys a screen's texts "form->control->property",
// whichever page panel shows the control.
TEST_F(ImportWizardTest, TheLanguageLibraryReachesTheLabelsOfEveryPage) {
  TStringList keys, texts;
  keys.Add("frmJukeBox->lblSearchingForFiles->Caption");
  texts.Add("Recherche des fichiers");
  keys.Add("frmJukeBox->lblS2New->Caption");
  texts.Add("Nouveaux");
  keys.Add("frmJukeBox->lblS2AlreadyInJKB->Caption");
  texts.Add("Deja dans le juke-box");
  applyComponentTexts(Application, keys, texts);
  EXPECT_EQ(wizard_->lblSearchingForFiles->Caption(), "Recherche des fichiers");
  EXPECT_EQ(wizard_->lblS2New->Caption(), "Nouveaux");
  EXPECT_EQ(wizard_->lblS2AlreadyInJKB->Caption(), "Deja dans le juke-box");
}

TEST_F(ImportWizardTest, AWalkThatFindsNothingLeavesNextDisabled) {
  PutSong("readme.txt", 60);
  Scan(music_);
  EXPECT_EQ(wizard_->lblFileCount->Caption(), "0");
  EXPECT_FALSE(wizard_->btnNext->Enabled());
  EXPECT_TRUE(wizard_->Scan().Found().empty());
}

TEST_F(ImportWizardTest, AFileGoneAfterTheWalkIsCountedBadAndTheRestAnalysed) {
  const std::string gone = PutSong("a gone.mid", 60);
  const std::string kept = PutSong("b kept.mid", 61);
  Scan(music_);
  fs::remove(gone);
  wizard_->btnNextClick(wizard_->btnNext);
  RunTicks();
  EXPECT_EQ(wizard_->Scan().Unreadable(), std::vector<std::string>{gone});
  EXPECT_EQ(wizard_->lblErrorFound->Caption(), "1");
  EXPECT_EQ(PathsOf(wizard_->Scan().NewSongs()), std::vector<std::string>{kept});
  EXPECT_EQ(wizard_->Page(), TWizardPage::Selection);
}

TEST_F(ImportWizardTest, ASongGoneBeforeItsRecordIsBuiltFailsAndTheRestAreBuilt) {
  const std::string gone = PutSong("a gone.mid", 60);
  const std::string kept = PutSong("b kept.mid", 61);
  Scan(music_);
  wizard_->btnNextClick(wizard_->btnNext);
  wizard_->timerAnalysisTimer(nullptr);
  wizard_->timerAnalysisTimer(nullptr);
  ASSERT_EQ(wizard_->Page(), TWizardPage::Selection);
  fs::remove(gone);
  RunTicks();
  EXPECT_EQ(wizard_->Scan().RecordsLeft(), 0);
  EXPECT_FALSE(wizard_->timerAnalysis->Enabled());
  const std::vector<TFoundSong>& songs = wizard_->Scan().NewSongs();
  ASSERT_EQ(songs.size(), 2u);
  for (const TFoundSong& song : songs) {
    TMidiMemoryEntry* item = wizard_->Scan().CacheItemOf(song);
    ASSERT_NE(item, nullptr) << song.Path;
    EXPECT_EQ(item->Failed, song.Path == gone) << song.Path;
    EXPECT_EQ(wizard_->Scan().RecordOf(song) != nullptr, song.Path == kept) << song.Path;
  }
}

TEST_F(ImportWizardTest, ASongThatIsNoMidiFileFailsAndCannotBeMarked) {
  testsupport::WriteFile(music_ + "broken.mid", "MThd but nothing else");
  ScanToSelection(music_);
  ASSERT_EQ(wizard_->Scan().NewSongs().size(), 1u);
  const TFoundSong song = wizard_->Scan().NewSongs()[0];
  ASSERT_NE(wizard_->Scan().CacheItemOf(song), nullptr);
  EXPECT_TRUE(wizard_->Scan().CacheItemOf(song)->Failed);
  wizard_->btnSelectAllClick(wizard_->btnSelectAll);
  EXPECT_EQ(wizard_->Scan().MarkCount(), 0);
  EXPECT_FALSE(wizard_->btnImport->Enabled());
}

// Blocks until the walk waits for the screen to take a report.
void WaitUntilTheWalkWaits() {
  while (!SynchronizePending()) std::this_thread::yield();
}

TEST_F(ImportWizardTest, NextDuringTheWalkAnalysesOnlyWhatWasFound) {
  for (int i = 0; i < 10; ++i) PutSong(Format("top%02d.mid", i), 30 + i);
  for (int i = 0; i < 30; ++i) PutSong(Format("d%02d/song.mid", i), 40 + i);
  wizard_->StartFolderScan(music_);
  WaitUntilTheWalkWaits();
  wizard_->btnNextClick(wizard_->btnNext);  // cancels the walk and waits for it
  EXPECT_EQ(wizard_->WalkThread(), nullptr);
  ASSERT_EQ(wizard_->Page(), TWizardPage::Analysis);
  const size_t found = wizard_->Scan().Found().size();
  EXPECT_LT(found, 40u);
  RunTicks();
  EXPECT_EQ(wizard_->Scan().NewSongs().size(), found);
  EXPECT_EQ(wizard_->Page(), TWizardPage::Selection);
}

TEST_F(ImportWizardTest, StoppingAWalkThatWaitsOnTheScreenDoesNotHang) {
  for (int i = 0; i < 20; ++i) PutSong(Format("d%02d/song.mid", i), 40 + i);
  for (int round = 0; round < 3; ++round) {
    wizard_->StartFolderScan(music_);
    WaitUntilTheWalkWaits();
    wizard_->StopFileEnumerator();
    EXPECT_EQ(wizard_->WalkThread(), nullptr);
    EXPECT_FALSE(wizard_->WalkRunning());
    EXPECT_EQ(wizard_->lblAction->Caption(), "Analyzing ...") << "the last report was taken";
  }
}

TEST_F(ImportWizardTest, AShownSongIsBuiltBeforeTheHeadOfTheQueue) {
  for (int i = 0; i < 17; ++i) PutSong(Format("song%02d.mid", i), 40 + i);
  ScanAndKey(music_);
  ASSERT_EQ(wizard_->Scan().RecordsLeft(), 17);
  // Turn to the second page before anything is built and let it paint.
  wizard_->Show();
  wizard_->btnNavPrevClick(wizard_->btnNavNext);
  Pump();
  wizard_->timerAnalysisTimer(nullptr);
  const std::vector<TFoundSong>& songs = wizard_->Scan().NewSongs();
  EXPECT_EQ(wizard_->Scan().CacheItemOf(songs[0]), nullptr) << "the queue's head waits";
  int builtOnPage = 0;
  for (const TFoundSong& slot : wizard_->SelectionView().Slots())
    if (!slot.Path.empty() && wizard_->Scan().CacheItemOf(slot)) ++builtOnPage;
  EXPECT_EQ(builtOnPage, 1);
  RunTicks();
  EXPECT_EQ(wizard_->Scan().RecordsLeft(), 0);
  for (const TFoundSong& song : songs) EXPECT_NE(wizard_->Scan().RecordOf(song), nullptr) << song.Path;
  wizard_->Hide();
}

TEST_F(ImportWizardTest, ImportCopiesMarkedSongsAlsoHiddenOnesAndTheResultSticks) {
  const std::string a = PutSong("alpha.mid", 60);
  const std::string b = PutSong("beta.mid", 61);
  const std::string c = PutSong("gamma.mid", 62);
  ScanToSelection(music_);
  wizard_->btnSelectAllClick(wizard_->btnSelectAll);
  ASSERT_EQ(wizard_->Scan().MarkCount(), 3);
  // Unmark gamma, then hide beta behind a filter before importing.
  for (int i = 0; i < TfrmJukeBox::kSlotCount; ++i)
    if (wizard_->SelectionView().Slots()[size_t(i)].Path == c) wizard_->PaintBox1DblClick(wizard_->PaintBoxes[size_t(i)]);
  wizard_->edtFilter->SetText("alp");
  FilterRestPasses();
  ASSERT_EQ(PathsOf(wizard_->SelectionView().Shown()), std::vector<std::string>{a});

  const int before = catalogue_.Count();
  wizard_->btnImportClick(wizard_->btnImport);
  EXPECT_EQ(catalogue_.Count(), before + 2);
  EXPECT_NE(catalogue_.Find(FileSizeOf(a), Crc32OfFile(a)), nullptr);
  EXPECT_NE(catalogue_.Find(FileSizeOf(b), Crc32OfFile(b)), nullptr);
  EXPECT_EQ(catalogue_.Find(FileSizeOf(c), Crc32OfFile(c)), nullptr);
  EXPECT_EQ(PathsOf(wizard_->Scan().NewSongs()), std::vector<std::string>{c});
  EXPECT_TRUE(wizard_->SelectionView().Shown().empty());
  EXPECT_EQ(wizard_->Scan().MarkCount(), 0);
  EXPECT_EQ(wizard_->lblTotaux->Caption(), "0 / 1");
  EXPECT_EQ(wizard_->WizardResult(), 1);

  // Records reach the catalogue file at once, before any save.
  const std::vector<TMidiEntry> stored = SongsOnDiskNow(folder_.path() + "data/jukebox.dat");
  ASSERT_EQ(int(stored.size()), before + 2);
  for (const TMidiEntry& song : stored) EXPECT_TRUE(song.HasLocation(a) || song.HasLocation(b)) << song.Title;

  // Later showings keep the result even when nothing more is imported.
  wizard_->SetWizardPage(TWizardPage::Folder);
  const int result = AnswerModal(wizard_, [&] { return wizard_->ShowModal(); },
                                 [&] { wizard_->btnCancelClick(wizard_->btnCancel); });
  EXPECT_EQ(result, 1);
}

TEST_F(ImportWizardTest, AnImportedSongListsThePathItWasFoundAt) {
  // The cache keeps the record built where the song was first found; the
  // song has since moved, and is imported from where it is now.
  const std::string before = PutSong("old/alpha.mid", 60);
  ScanToSelection(music_ + "old");
  wizard_->btnCancelClick(wizard_->btnReturn);
  const std::string now = music_ + "new/alpha.mid";
  fs::create_directories(music_ + "new");
  fs::rename(before, now);
  ScanToSelection(music_ + "new");
  wizard_->btnSelectAllClick(wizard_->btnSelectAll);
  wizard_->btnImportClick(wizard_->btnImport);
  TMidiEntry* entry = catalogue_.FindEntry(FileSizeOf(now), Crc32OfFile(now));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(GetEntryLocation(*entry, 0), now) << "played from where it is";
}

TEST_F(ImportWizardTest, SongsTheCatalogueCannotTakeStayListedAndMarked) {
  const std::string file = folder_.path() + "data/refusing.dat";
  UMidiEntryCollection refusing;
  ASSERT_NO_FATAL_FAILURE(OpenRefusing(refusing, file));
  PutSong("alpha.mid", 60);
  ScanToSelection(music_);
  for (UMidiEntryCollection* catalogue : {&refusing, static_cast<UMidiEntryCollection*>(nullptr)}) {
    SCOPED_TRACE(catalogue ? "read-only catalogue" : "no catalogue");
    wizard_->SetTargetJukebox(catalogue);
    wizard_->btnSelectAllClick(wizard_->btnSelectAll);
    ASSERT_EQ(wizard_->Scan().MarkCount(), 1);
    wizard_->btnImportClick(wizard_->btnImport);
    EXPECT_EQ(wizard_->Scan().NewSongs().size(), 1u);
    EXPECT_EQ(wizard_->SelectionView().Shown().size(), 1u);
    EXPECT_EQ(wizard_->Scan().MarkCount(), 1);
    EXPECT_EQ(wizard_->lblTotaux->Caption(), "1 / 1");
    EXPECT_TRUE(wizard_->btnImport->Enabled());
    EXPECT_EQ(wizard_->WizardResult(), 2) << "nothing was imported";
  }
  EXPECT_EQ(refusing.Count(), 0);
  EXPECT_EQ(testsupport::ReadFile(file), "not a song catalogue");
}

TEST_F(ImportWizardTest, ACatalogueThatRefusesTheSongsIsReportedAndEarlierImportsCount) {
  const std::string alpha = PutSong("alpha.mid", 60);
  PutSong("beta.mid", 61);
  ScanToSelection(music_);
  for (int i = 0; i < TfrmJukeBox::kSlotCount; ++i)
    if (wizard_->SelectionView().Slots()[size_t(i)].Path == alpha) wizard_->PaintBox1DblClick(wizard_->PaintBoxes[size_t(i)]);
  wizard_->btnImportClick(wizard_->btnImport);
  ASSERT_EQ(wizard_->WizardResult(), 1);

  const std::string file = folder_.path() + "data/refusing.dat";
  UMidiEntryCollection refusing;
  ASSERT_NO_FATAL_FAILURE(OpenRefusing(refusing, file));
  wizard_->SetTargetJukebox(&refusing);
  wizard_->btnSelectAllClick(wizard_->btnSelectAll);
  // The import processes pending messages first, so the box is answered
  // once it shows rather than by a task posted ahead of it.
  frmMessage = new TfrmMessage(Application);
  std::string told;
  frmMessage->OnShow = [&told](TObject*) {
    told = frmMessage->lblMessage->Caption();
    MainLoop().Post([] { frmMessage->SetModalResult(mrOk); });
  };
  wizard_->btnImportClick(wizard_->btnImport);
  delete frmMessage;
  frmMessage = nullptr;
  EXPECT_NE(told.find(refusing.LastError()), std::string::npos) << told;
  EXPECT_FALSE(refusing.LastError().empty());
  EXPECT_EQ(wizard_->Scan().NewSongs().size(), 1u);
  EXPECT_EQ(wizard_->WizardResult(), 1) << "the first import still counts";
}

TEST_F(ImportWizardTest, ResultIsTwoWithoutAnImportOnBothWaysOut) {
  PutSong("alpha.mid", 60);
  int result = AnswerModal(wizard_, [&] { return wizard_->ShowModal(); },
                           [&] { wizard_->btnCancelClick(wizard_->btnCancel); });
  EXPECT_EQ(result, 2);
  ScanToSelection(music_);
  result = AnswerModal(wizard_, [&] { return wizard_->ShowModal(); },
                       [&] { wizard_->btnNextClick(wizard_->btnExit); });
  EXPECT_EQ(result, 2);
}

TEST_F(ImportWizardTest, PagesStepBackwards) {
  PutSong("alpha.mid", 60);
  Scan(music_);
  wizard_->btnNextClick(wizard_->btnNext);
  EXPECT_EQ(wizard_->Page(), TWizardPage::Analysis);
  wizard_->btnCancelClick(wizard_->btnStopScanning);
  EXPECT_EQ(wizard_->Page(), TWizardPage::Folder);
  EXPECT_FALSE(wizard_->timerAnalysis->Enabled());
  wizard_->btnNextClick(wizard_->btnNext);
  wizard_->btnNextClick(wizard_->btnGoImport);
  EXPECT_EQ(wizard_->Page(), TWizardPage::Selection);
  EXPECT_EQ(wizard_->pnlFileSearching->Left(), 681);
  EXPECT_EQ(wizard_->pnlFileSearching->Top(), 344);
  EXPECT_FALSE(wizard_->pnlFileSearching->Visible());
  wizard_->btnCancelClick(wizard_->btnReturn);
  EXPECT_EQ(wizard_->Page(), TWizardPage::Folder);
  EXPECT_EQ(wizard_->pnlFileSearching->Left(), 664);
  EXPECT_EQ(wizard_->pnlFileSearching->Top(), 370);
  EXPECT_TRUE(wizard_->bg1->Visible());
  EXPECT_FALSE(wizard_->bg3->Visible());
}

// Records are built one a tick only on the selection page: Return while some
// are left stops the timer, and coming back builds the rest.
TEST_F(ImportWizardTest, ReturnWhileRecordsAreBuiltStopsTheirTimer) {
  PutSong("alpha.mid", 60);
  PutSong("beta.mid", 62);
  ScanAndKey(music_);
  wizard_->timerAnalysisTimer(nullptr);
  ASSERT_EQ(wizard_->Scan().RecordsLeft(), 1) << "one record built, one left";
  ASSERT_TRUE(wizard_->timerAnalysis->Enabled());

  wizard_->btnCancelClick(wizard_->btnReturn);
  ASSERT_EQ(wizard_->Page(), TWizardPage::Folder);
  EXPECT_FALSE(wizard_->timerAnalysis->Enabled());

  wizard_->btnNextClick(wizard_->btnNext);
  RunTicks();
  ASSERT_EQ(wizard_->Page(), TWizardPage::Selection) << "nothing left to key: straight on to the selection";
  EXPECT_EQ(wizard_->Scan().RecordsLeft(), 0);
  EXPECT_FALSE(wizard_->timerAnalysis->Enabled());
}

TEST_F(ImportWizardTest, RescanWalksTheLastFolderAgain) {
  PutSong("alpha.mid", 60);
  wizard_->RescanTargetFolder();  // no folder yet: nothing
  EXPECT_EQ(wizard_->WalkThread(), nullptr);
  Scan(music_);
  PutSong("beta.mid", 61);
  wizard_->RescanTargetFolder();
  ASSERT_NE(wizard_->WalkThread(), nullptr);
  wizard_->WalkThread()->WaitFor();
  EXPECT_EQ(wizard_->Scan().Found().size(), 2u);
}

// Clicks the folder's name in the tree, opening the folders on its way.
void ClickFolder(TFolderTree* tree, std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  TFolderNode* node = nullptr;
  for (int i = 0; i < tree->RootCount(); ++i) {
    const std::string& root = tree->Root(i)->Path();
    const bool under = root == "/" || path == root || path.rfind(root + "/", 0) == 0;
    if (under && (!node || root.size() > node->Path().size())) node = tree->Root(i);
  }
  while (node && node->Path() != path) {
    tree->Expand(node);
    TFolderNode* next = nullptr;
    for (int i = 0; i < node->Count() && !next; ++i) {
      const std::string& child = node->Child(i)->Path();
      if (path == child || path.rfind(child + "/", 0) == 0) next = node->Child(i);
    }
    node = next;
  }
  ASSERT_NE(node, nullptr) << path;
  TRect row = tree->DisplayRect(node);
  tree->SetTopRow(tree->TopRow() + row.Top / std::max(row.Height(), 1));
  row = tree->DisplayRect(node);
  InjectClick(tree->ClientToScreen({row.Left + node->Level() * 16 + 24, (row.Top + row.Bottom) / 2}));
}

// Arrowing through the tree walks no folder on the way (one Down from a
// folder can select the root of the disk): the selected folder is walked
// once the selection rests on it, and a walk ends as soon as its folder is
// no longer the one selected.
TEST_F(ImportWizardTest, TheTreeWalksAFolderOnlyOnceTheSelectionRestsOnIt) {
  PutSong("a/one.mid", 60);
  PutSong("b/one.mid", 61);
  PutSong("b/two.mid", 62);
  for (int i = 0; i < 20; ++i) PutSong(Format("c/d%02d/song.mid", i), 40 + i);
  wizard_->Show();
  Pump();
  ClickFolder(wizard_->VETEX, music_ + "a");
  Pump();
  for (const char* folder : {"a", "b", "c"}) {
    SCOPED_TRACE(folder);
    if (std::string(folder) != "a") {
      RunFor(100);  // the key's repeat
      InjectKeyPress(VK_DOWN);
      Pump();
    }
    ASSERT_EQ(wizard_->VETEX->SelectedPath(), music_ + folder);
    EXPECT_EQ(wizard_->WalkThread(), nullptr) << "no walk while the selection moves";
    EXPECT_EQ(wizard_->lblTargetDir->Caption(), music_ + folder) << "the page shows the folder at once";
    EXPECT_FALSE(wizard_->btnNext->Enabled());
  }

  // Resting on c starts its walk, and only its.
  const uint64_t giveUp = NowMs() + 2000;
  const TTimerId wake = MainLoop().SetTimer(2000, [] {});
  MainLoop().RunUntil([&] { return wizard_->WalkRunning() || NowMs() >= giveUp; });
  MainLoop().KillTimer(wake);
  ASSERT_NE(wizard_->WalkThread(), nullptr);
  EXPECT_EQ(wizard_->WalkThread()->RootFolder, music_ + "c");

  // Up while c is walked: the walk ends, nothing it found stays.
  WaitUntilTheWalkWaits();
  InjectKeyPress(VK_UP);
  Pump();
  ASSERT_EQ(wizard_->VETEX->SelectedPath(), music_ + "b");
  EXPECT_EQ(wizard_->WalkThread(), nullptr);
  EXPECT_EQ(wizard_->lblFileCount->Caption(), "0");
  EXPECT_TRUE(wizard_->Scan().Found().empty());

  RunFor(1000);
  ASSERT_NE(wizard_->WalkThread(), nullptr);
  wizard_->WalkThread()->WaitFor();
  EXPECT_EQ(wizard_->lblTargetDir->Caption(), music_ + "b");
  EXPECT_EQ(wizard_->lblFileCount->Caption(), "2");
  EXPECT_TRUE(wizard_->btnNext->Enabled());

  // Cancel before the selection rested: no walk starts afterwards.
  InjectKeyPress(VK_DOWN);
  Pump();
  wizard_->btnCancelClick(wizard_->btnCancel);
  RunFor(1000);
  EXPECT_EQ(wizard_->WalkThread(), nullptr);
}

// A gear picture: a square of the colour amid the key colour.
std::string GearBmp(int size, TColor colour) {
  TBitmap picture;
  picture.SetPixelFormat(pf24bit);
  picture.SetSize(size, size);
  picture.Canvas()->Brush()->SetColor(clFuchsia);
  picture.Canvas()->FillRect({0, 0, size, size});
  picture.Canvas()->Brush()->SetColor(colour);
  picture.Canvas()->FillRect({size / 4, size / 4, size - size / 4, size - size / 4});
  return skinfixtures::BmpBytes(picture);
}

// The working gear shows while a picked folder waits to be walked: each of
// the skin's gear pictures is a frame at its own size, see-through on the
// page's picture.
TEST_F(ImportWizardTest, TheWorkingGearTurnsSeeThroughOnThePageAtItsPicturesSize) {
  OpenSkin({{"import-bg-01.jpg", skinfixtures::SolidJpeg(800, 600, clNavy)},
            {"gear-01.bmp", GearBmp(24, clYellow)},
            {"gear-02.bmp", GearBmp(24, clLime)},
            {"gear-03.bmp", GearBmp(24, clAqua)}});
  wizard_->ApplyImportSkin(&pack_, DEFAULT_CHARSET, true);
  EXPECT_EQ(wizard_->animWorking->NumGlyphs(), 3);
  EXPECT_EQ(wizard_->animWorking->Width(), 24);
  EXPECT_EQ(wizard_->animWorking->Height(), 24);

  wizard_->Show();
  Pump();
  ClickFolder(wizard_->VETEX, music_);
  Pump();
  // A pick quicker than the wizard's first tick: the tick finds no song yet
  // and must leave the gear of the walk to come turning.
  wizard_->timerAnalysisTimer(nullptr);
  Pump();
  ASSERT_TRUE(wizard_->pnlFileSearching->Visible());
  const TPoint gear = wizard_->animWorking->ClientToScreen({0, 0});
  for (const TPoint corner : {TPoint{0, 0}, TPoint{23, 0}, TPoint{0, 23}, TPoint{23, 23}})
    EXPECT_TRUE(NearColour(ScreenPixel(gear.X + corner.X, gear.Y + corner.Y), clNavy))
        << "the page shows at " << corner.X << "," << corner.Y;
  EXPECT_EQ(ScreenPixel(gear.X + 12, gear.Y + 12), ColorToRGB(clYellow)) << "the first frame";
  wizard_->btnCancelClick(wizard_->btnCancel);
}

// The cache file's inode: Save replaces the file, appends keep it.
ino_t InodeOf(const std::string& path) {
  struct stat st{};
  stat(path.c_str(), &st);
  return st.st_ino;
}

TEST_F(ImportWizardTest, CacheRecordsAreReadBackAndSavedAtExitOnlyWhenAsked) {
  const std::string cacheFile = folder_.path() + "data/tmp/cache.dat";
  for (const int save : {0, 1}) {
    SCOPED_TRACE(save);
    folder_.Put("Larkspur.ini", Format("[Advanced]\nSaveCacheOnExit=%d\n", save));
    delete wizard_;
    fs::remove(cacheFile);
    fs::remove_all(music_);
    wizard_ = NewWizard();
    PutSong(Format("song%d.mid", save), 60 + save);
    wizard_->Show();
    wizard_->timerAnalysisTimer(nullptr);  // the first visible tick reads the settings
    wizard_->Hide();
    EXPECT_EQ(wizard_->SaveCacheOnExit(), save == 1);
    ScanToSelection(music_);
    const TFoundSong song = wizard_->Scan().NewSongs().at(0);
    ASSERT_NE(wizard_->Scan().RecordOf(song), nullptr);
    // Records reach the cache file as they are built; a change made in
    // memory only reaches it with the save at exit (a save with nothing to
    // write leaves the file alone).
    wizard_->Scan().RecordOf(song)->PlayCount = 5;

    const ino_t before = InodeOf(cacheFile);
    delete wizard_;
    EXPECT_EQ(InodeOf(cacheFile) != before, save == 1);
    // A second wizard on the same cache finds the record without building it.
    wizard_ = NewWizard();
    TMidiMemoryEntry* item = wizard_->Scan().CacheItemOf(song);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->Failed);
    ASSERT_NE(wizard_->Scan().RecordOf(song), nullptr);
    EXPECT_EQ(wizard_->Scan().RecordOf(song)->PlayCount, save == 1 ? 5 : 0);
  }
}

TEST_F(ImportWizardTest, ACacheFileThatCannotBeOpenedOrWrittenLeavesTheRecordsInMemory) {
  const std::string cacheFile = folder_.path() + "data/tmp/cache.dat";
  struct Case {
    const char* what;
    std::function<void()> spoil;
  };
  const Case cases[] = {
      {"a folder where the file would be", [&] { fs::create_directories(cacheFile); }},
      {"damaged, and neither kept aside nor replaced",
       [&] { ASSERT_NO_FATAL_FAILURE(OpenRefusing(*std::make_unique<UMidiEntryCollection>(), cacheFile)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    delete wizard_;
    wizard_ = nullptr;
    fs::remove_all(cacheFile);
    fs::remove_all(ChangeFileExt(cacheFile, ".001_TMP"));
    fs::remove_all(music_);
    c.spoil();
    ASSERT_NO_THROW(wizard_ = NewWizard());
    const std::string song = PutSong(std::string("song ") + c.what + ".mid", 60);
    ScanToSelection(music_);
    ASSERT_EQ(wizard_->Scan().NewSongs().size(), 1u);
    EXPECT_NE(wizard_->Scan().RecordOf(wizard_->Scan().NewSongs()[0]), nullptr);
    wizard_->btnSelectAllClick(wizard_->btnSelectAll);
    wizard_->btnImportClick(wizard_->btnImport);
    EXPECT_NE(catalogue_.Find(FileSizeOf(song), Crc32OfFile(song)), nullptr);
  }
}

TEST_F(ImportWizardTest, EveryCloseWritesTheFolderUnlessTheSettingsCannotBeRead) {
  PutSong("alpha.mid", 60);
  Scan(music_);
  AnswerModal(wizard_, [&] { return wizard_->ShowModal(); }, [&] { wizard_->btnCancelClick(wizard_->btnCancel); });
  TIniFile ini(folder_.path() + "Larkspur.ini");
  EXPECT_EQ(ini.ReadString("Defaults", "Dir", ""), music_);

  // A settings file that exists but cannot be read is left alone.
  fs::remove(folder_.path() + "Larkspur.ini");
  fs::create_directory(folder_.path() + "Larkspur.ini");
  const int result = AnswerModal(wizard_, [&] { return wizard_->ShowModal(); },
                                 [&] { wizard_->btnCancelClick(wizard_->btnCancel); });
  EXPECT_EQ(result, 2);
  EXPECT_TRUE(fs::is_directory(folder_.path() + "Larkspur.ini"));
}

// A program copied or linked under another name keeps its settings beside
// it under that name, as the main window does: the wizard reads and writes
// that same file and makes no second one.
TEST_F(ImportWizardTest, ARenamedProgramReadsAndWritesOneSettingsFile) {
  SetProgramPathOverride(folder_.path() + "Karaoke");
  folder_.Put("Karaoke.ini", "[Advanced]\nSaveCacheOnExit=1\n");
  delete wizard_;
  wizard_ = NewWizard();
  PutSong("alpha.mid", 60);
  Scan(music_);
  wizard_->Show();
  wizard_->timerAnalysisTimer(nullptr);  // the first visible tick reads the settings
  wizard_->Hide();
  EXPECT_TRUE(wizard_->SaveCacheOnExit());
  AnswerModal(wizard_, [&] { return wizard_->ShowModal(); }, [&] { wizard_->btnCancelClick(wizard_->btnCancel); });
  EXPECT_EQ(TIniFile(folder_.path() + "Karaoke.ini").ReadString("Defaults", "Dir", ""), music_);
  EXPECT_FALSE(fs::exists(folder_.path() + "Larkspur.ini"));
}

}  // namespace

namespace {

using skinfixtures::SolidBmp;

TEST_F(ImportWizardTest, SkinGivesPicturesListsAndTheImportSection) {
  const skinfixtures::TEntries entries = {
      {"btn-next-up.bmp", SolidBmp(20, 10, clLime, clFuchsia)},
      {"check-import-01.bmp", SolidBmp(clWhite)},
      {"check-import-02.bmp", SolidBmp(clGreen)},
      {"check-import-03.bmp", SolidBmp(clGray)},
      {"check-import-04.bmp", SolidBmp(clRed)},
      {"gear-01.bmp", SolidBmp(clBlue)},
      {"gear-02.bmp", SolidBmp(clNavy)},
      {"skin.ini", "[Import]\ngauge.on.color=FF0000\ngauge.border.color=\nedit.filter.off.color=00FF00\n"},
  };
  OpenSkin(entries);
  const TColor border = wizard_->progress->ColorBorder();
  wizard_->ApplyImportSkin(&pack_, DEFAULT_CHARSET, true);
  EXPECT_EQ(wizard_->btnNext->UpGlyph()->Canvas()->Pixel(0, 0), clLime);
  EXPECT_EQ(wizard_->imgCheck->Count(), 4);
  EXPECT_EQ(wizard_->animWorking->NumGlyphs(), 2);
  EXPECT_EQ(wizard_->progress->ColorElement(), clRed);
  EXPECT_EQ(wizard_->progressCaching->ColorElement(), clRed);
  EXPECT_EQ(wizard_->progress->ColorBorder(), border) << "an empty value keeps the look";
  EXPECT_EQ(wizard_->FilterRestColor, clLime);
  EXPECT_EQ(wizard_->edtFilter->Color(), clLime);

  // Once skinned, only a re-skin after a skin change applies again.
  pack_.Close();
  folder_.Put("data/skins/Other.skin",
              skinfixtures::PackBytes(SolidBmp(clWhite), {{"skin.ini", "[Import]\ngauge.on.color=0000FF\n"}}));
  ASSERT_TRUE(pack_.Open("Other", false));
  wizard_->ApplyImportSkin(&pack_, DEFAULT_CHARSET, true);
  EXPECT_EQ(wizard_->progress->ColorElement(), clRed);
  wizard_->ApplyImportSkin(&pack_, DEFAULT_CHARSET, false);
  EXPECT_EQ(wizard_->progress->ColorElement(), clBlue);
}

// What the wizard is doing ("Analyzing ...") heads the second page in the
// skin's header font, as the first page's header: drawn in a fixed black it
// vanished on a dark skin.
TEST_F(ImportWizardTest, TheSecondPagesHeaderTakesTheSkinsHeaderFont) {
  OpenSkin({{"skin.ini", "[Import]\npage1.header.font=Tahoma,FFD25E,0,14,1,0,0\n"}});
  wizard_->ApplyImportSkin(&pack_, DEFAULT_CHARSET, true);
  for (TLabel* header : {wizard_->lblSearchingForFiles, wizard_->lblAction}) {
    SCOPED_TRACE(header->Name());
    EXPECT_EQ(ColorToRGB(header->Font()->Color()), RGB(0xFF, 0xD2, 0x5E));
    EXPECT_EQ(header->Font()->Size(), 14);
    EXPECT_TRUE(header->Font()->Style().Contains(fsBold));
  }
}

}  // namespace
