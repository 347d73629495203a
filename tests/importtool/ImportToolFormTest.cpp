// The import dialog driven as a user would: OK clicked, every message box
// read and answered, against the HTTP fixture on 127.0.0.1.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

#include "engine/catalogue/EntryCollection.h"
#include "importtool/ImportToolForm.h"
#include "platform/core/Files.h"
#include "tests/importtool/ChildRun.h"
#include "tests/importtool/HttpFixture.h"
#include "tests/importtool/SongFixtures.h"
#include "tests/importtool/TreeSnapshot.h"
#include "tests/importtool/ZipBuilder.h"
#include "tests/platform/ui/WindowFixture.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

const std::string kDownloadError = "Error: Download error";
const std::string kOpenError = "Error: Open file error";
const std::string kCorrupted = "Error: File corrupted";
const std::string kNoHost =
    "Error: No download address is set: set host in the [Download] section of LKSNetImport.ini";
const std::map<std::string, std::string> kUnpacked = {{"a.mid", NumberedSong(1)}, {"b.kar", NumberedSong(2)}};

class ImportDialogTest : public WindowFixture {
 protected:
  static void SetUpTestSuite() {
    archiveDir = new testsupport::TempDir;
    const std::string zip = archiveDir->file("default.zip");
    ASSERT_TRUE(WriteZip(zip, {{"songs/", "", 040755}, {"songs/a.mid", NumberedSong(1)},
                               {"songs/b.kar", NumberedSong(2)}}));
    server = new THttpFixture(zip);
  }
  static void TearDownTestSuite() {
    delete server;
    delete archiveDir;
  }

  void SetUp() override {
    WindowFixture::SetUp();
    Application->ResetForTests();
    for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
      unsetenv(name);
    program = std::make_unique<testsupport::TempDir>();
    fs::create_directories(Path("data/music"));
    SetProgramPathOverride(Path("LKSNetImport"));
    server->TakeRequests();
  }
  void TearDown() override {
    delete form;
    form = nullptr;
    SetProgramPathOverride("");
    Application->ResetForTests();
    WindowFixture::TearDown();
  }

  std::string Path(const std::string& relative) const { return program->file(relative); }
  std::string Archive() const { return Target() + "/default.zip"; }
  std::string Target() const { return Path("data/music/default"); }
  void WriteIni(const std::string& host, const std::string& more = "") {
    testsupport::WriteFile(Path("LKSNetImport.ini"), "[Download]\nhost=" + host +
                                                         "\nconnect.timeout=1\nstall.timeout=1\n" + more);
  }
  TfrmVrtImportTool* Open() {
    form = new TfrmVrtImportTool(nullptr);
    form->Show();
    Pump();
    return form;
  }
  bool Settled() const {
    return !form->Visible() || (form->Cursor() == crDefault && !form->HttpCli1->Busy() &&
                                !form->Timer1->Enabled() && !form->Importing());
  }
  // Clicks OK and runs the loop until the dialog has closed or waits for the
  // user again; returns the boxes shown, as "caption: text", each answered OK.
  std::vector<std::string> ClickOk() {
    std::vector<std::string> boxes;
    std::set<HWND> answered;
    const TTimerId boxWatch = MainLoop().SetTimer(10, [&] {
      const HWND box = GetActiveWindow();
      const std::string text = MessageBoxText(box);
      if (text.empty() || !answered.insert(box).second) return;
      char caption[256] = {};
      GetWindowTextA(box, caption, sizeof caption);
      boxes.push_back(std::string(caption) + ": " + text);
      InjectKeyPress(VK_RETURN);
    });
    bool late = false;
    const TTimerId deadline = MainLoop().SetTimer(20000, [&] { late = true; });
    form->BitBtn1->Click();
    MainLoop().RunUntil([&] { return late || Settled(); });
    Pump();
    MainLoop().KillTimer(boxWatch);
    MainLoop().KillTimer(deadline);
    EXPECT_FALSE(late) << "the dialog did not settle";
    return boxes;
  }
  int SongsInCatalogue() {
    if (!FileExists(Path("data/jukebox.dat"))) return 0;
    UMidiEntryCollection songs;
    songs.Open(Path("data/jukebox.dat"));
    return songs.Count();
  }
  std::map<std::string, std::string> TargetFiles() const {
    return DirectoryExists(Target()) ? SnapshotTree(Target()) : std::map<std::string, std::string>{};
  }

  static inline testsupport::TempDir* archiveDir = nullptr;
  static inline THttpFixture* server = nullptr;
  std::unique_ptr<testsupport::TempDir> program;
  TfrmVrtImportTool* form = nullptr;
};

TEST_F(ImportDialogTest, EachServerAnswerEndsInTheSongsOrOneClearBox) {
  struct Case {
    std::string name;
    std::vector<std::string> boxes;
    bool imported;
    std::string settings = "";
  } cases[] = {
      {"ok", {}, true},          {"chunked", {}, true},           {"redirect", {}, true},
      {"notfound", {kDownloadError}, false}, {"error", {kDownloadError}, false},
      {"notzip", {kOpenError}, false},       {"truncate", {kDownloadError}, false},
      {"stall", {kDownloadError}, false},
      // Past the download's bounds: the server stops being read and nothing of it stays.
      {"trickle", {kDownloadError}, false, "time.limit=1\n"},
      {"endless", {kDownloadError}, false, "size.limit.kb=64\n"},
      {"large", {kDownloadError}, false, "size.limit.kb=64\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    WriteIni(server->Host(c.name), c.settings);
    Open();
    EXPECT_EQ(ClickOk(), c.boxes);
    const std::map<std::string, std::string> left = c.imported ? kUnpacked : std::map<std::string, std::string>{};
    EXPECT_EQ(TargetFiles(), left);
    EXPECT_EQ(SongsInCatalogue(), c.imported ? 2 : 0);
    EXPECT_EQ(form->Visible(), !c.imported) << "closes after importing, else waits at its question";
    EXPECT_EQ(form->Panel2->Visible(), !c.imported);
    const std::vector<std::string> requests = server->TakeRequests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front(), "request /" + c.name + "/update/music/default.zip agent=Mozilla/3.0 (compatible) accept=*/*");
    TearDown();
  }
}

TEST_F(ImportDialogTest, AFailedDownloadIsTriedAgainByOk) {
  WriteIni(server->Host("flaky"));
  Open();
  EXPECT_EQ(ClickOk(), std::vector<std::string>{kDownloadError});
  EXPECT_TRUE(form->Visible());
  EXPECT_TRUE(TargetFiles().empty());
  EXPECT_EQ(ClickOk(), std::vector<std::string>{});
  EXPECT_FALSE(form->Visible());
  EXPECT_EQ(TargetFiles(), kUnpacked);
  EXPECT_EQ(SongsInCatalogue(), 2);
}

TEST_F(ImportDialogTest, NothingIsRequestedWithoutAPlaceToGoOrAnAddress) {
  struct Case {
    std::string what;
    std::string host;
    bool musicFolder;
    std::string box;
  } cases[] = {
      {"refused port", "http://127.0.0.1:" + std::to_string(RefusedPort()) + "/ok", true, kDownloadError},
      {"no music folder", server->Host("ok"), false, "Error: Default music directory missing"},
      {"no host", "", true, kNoHost},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    WriteIni(c.host);
    if (!c.musicFolder) fs::remove_all(Path("data/music"));
    Open();
    EXPECT_EQ(ClickOk(), std::vector<std::string>{c.box});
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(form->Cursor(), crDefault);
    EXPECT_TRUE(server->TakeRequests(200).empty());
    EXPECT_TRUE(TargetFiles().empty());
    TearDown();
  }
}

// No host is set: an archive already there is unpacked without a request.
TEST_F(ImportDialogTest, AnArchiveLeftByAnEarlierRunIsUnpackedWithoutDownloading) {
  struct Case {
    std::string what;
    std::vector<TZipItem> items;  // none: not an archive at all
    std::vector<std::string> boxes;
    std::map<std::string, std::string> left;
    int songs;
  } cases[] = {
      {"whole", {{"c.mid", NumberedSong(3)}}, {}, {{"c.mid", NumberedSong(3)}}, 1},
      {"an item fails its check",
       {{"c.mid", NumberedSong(3)}, {"d.mid", NumberedSong(4), 0100644, true}, {"e.mid", NumberedSong(5)}},
       {"Error: File corrupted"},
       {{"c.mid", NumberedSong(3)}},
       1},
      {"not an archive", {}, {kOpenError}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    WriteIni("");
    fs::create_directories(Target());
    if (c.items.empty()) {
      testsupport::WriteFile(Target() + "/default.zip", "<html>gone</html>");
    } else {
      ASSERT_TRUE(WriteZip(Target() + "/default.zip", c.items));
    }
    Open();
    EXPECT_EQ(ClickOk(), c.boxes);
    EXPECT_EQ(TargetFiles(), c.left) << "the archive is gone in every case";
    EXPECT_EQ(SongsInCatalogue(), c.songs);
    EXPECT_EQ(form->Visible(), c.songs == 0);
    TearDown();
  }
}

TEST_F(ImportDialogTest, TextsComeFromTheIniWithLineBreaksOrTheirDefaults) {
  Open();
  EXPECT_EQ(form->lblMessage->Caption(),
            "Import sample free music from Internet ?\r\nYour Internet connection must be active to enable download");
  EXPECT_EQ(form->Caption(), "Larkspur Import Tool");
  EXPECT_EQ(form->ClientWidth(), 545);
  EXPECT_EQ(form->ClientHeight(), 177);
  delete form;
  form = nullptr;
  WriteIni(server->Host("notzip"),
           "[Message]\nimport.ask.msg=Fetch songs?\\r\\nOnline only\n"
           "[ErrorMessages]\nerror.openfile.caption=Oops\nerror.openfile.msg=Not an archive\\r\\nat all\n");
  Open();
  EXPECT_EQ(form->lblMessage->Caption(), "Fetch songs?\r\nOnline only");
  EXPECT_EQ(ClickOk(), std::vector<std::string>{"Oops: Not an archive\r\nat all"});
}

// The question is read on the screen, not only held in the label: its box is
// the one the dialog is laid out with, and its two lines are drawn across it.
TEST_F(ImportDialogTest, TheQuestionShowsInItsBoxOnTheScreen) {
  Open();
  const TRect box = form->lblMessage->BoundsRect();
  EXPECT_EQ(box.Left, 16);
  EXPECT_EQ(box.Top, 16);
  EXPECT_EQ(box.Width(), 513);
  EXPECT_EQ(box.Height(), 105);
  ASSERT_TRUE(form->lblMessage->Visible());

  const TPoint origin = form->lblMessage->ClientToScreen(TPoint{0, 0});
  const COLORREF face = ScreenPixel(origin.X + 1, origin.Y + box.Height() - 2);
  int left = box.Width(), right = -1, top = box.Height(), bottom = -1;
  for (int y = 0; y < box.Height(); ++y)
    for (int x = 0; x < box.Width(); ++x)
      if (ScreenPixel(origin.X + x, origin.Y + y) != face) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  ASSERT_GE(right, 0) << "nothing of the question is drawn";
  // "Your Internet connection must be active to enable download" in a 16-pixel
  // Arial is far wider than half the box; one line's ink is at most 16 pixels
  // high, so two lines reach further.
  EXPECT_GT(right - left, box.Width() / 2);
  EXPECT_GT(bottom - top, 20);
  // Centred: about as much space is left on either side.
  EXPECT_LT(std::abs(left - (box.Width() - 1 - right)), 8);
}

TEST_F(ImportDialogTest, TheListShowsTheLastNineSongsAndClosingWaitsForTheImport) {
  for (int i = 0; i < 12; ++i) {
    fs::create_directories(Path("data/music/mine"));
    testsupport::WriteFile(Path("data/music/mine/s" + std::to_string(i + 10) + ".mid"), NumberedSong(100 + i));
  }
  WriteIni(server->Host("ok"));
  Open();
  int refusals = 0;
  const TTimerId probe = MainLoop().SetTimer(1, [&] {
    if (form->Importing() && !form->CloseQuery()) ++refusals;
  });
  EXPECT_EQ(ClickOk(), std::vector<std::string>{});
  MainLoop().KillTimer(probe);
  EXPECT_GT(refusals, 0);
  EXPECT_EQ(form->ListBox1->Items()->Count(), 14);
  EXPECT_EQ(form->ListBox1->TopIndex(), 5);
  EXPECT_EQ(form->ProgressBar1->Max(), 14);
  EXPECT_EQ(form->ProgressBar1->Position(), 14);
  EXPECT_EQ(SongsInCatalogue(), 14);
}

TEST_F(ImportDialogTest, AHeldCatalogueEndsTheImportWithTheDialogFreeToClose) {
  WriteIni(server->Host("ok"));
  UMidiEntryCollection held;
  held.Open(Path("data/jukebox.dat"));
  const std::string before = testsupport::ReadFile(Path("data/jukebox.dat"));
  Open();
  // Headless, with nobody to answer a box, the application tells the error
  // on standard error: it names the catalogue that could not be opened.
  ::testing::internal::CaptureStderr();
  const std::vector<std::string> boxes = ClickOk();
  const std::string told = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(boxes.empty());
  EXPECT_NE(told.find(Path("data/jukebox.dat")), std::string::npos) << told;
  EXPECT_TRUE(form->Visible());
  EXPECT_TRUE(form->Panel1->Visible());
  EXPECT_FALSE(form->Importing());
  EXPECT_EQ(testsupport::ReadFile(Path("data/jukebox.dat")), before);
  EXPECT_TRUE(form->CloseQuery());
}

TEST_F(ImportDialogTest, ClosingDuringADownloadLeavesNothingBehind) {
  WriteIni(server->Host("stall"));
  Open();
  bool late = false;
  const TTimerId deadline = MainLoop().SetTimer(300, [&] { late = true; });
  form->BitBtn1->Click();
  MainLoop().RunUntil([&] { return late; });
  MainLoop().KillTimer(deadline);
  ASSERT_TRUE(form->HttpCli1->Busy());
  form->BitBtn2->Click();
  delete form;
  form = nullptr;
  Pump();
  EXPECT_TRUE(TargetFiles().empty());
}

std::vector<TZipItem> EmptyItems(int count) {
  std::vector<TZipItem> items(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) items[size_t(i)].name = "s" + std::to_string(i) + ".mid";
  return items;
}

// Archives made to fill the disk, each left in the music folder by an earlier
// run: refused whole with one "File corrupted" box, the archive gone, and the
// songs already in the folder imported.
TEST_F(ImportDialogTest, AHostileArchiveIsOneCorruptedFileAndTheSongsAlreadyThereAreImported) {
  struct Case {
    const char* what;
    std::vector<TZipItem> items;
    std::function<bool(const std::string&)> edit;
  } cases[] = {
      // 4 MB of zeros deflate to 4 KB; an item may take 1 MB here.
      {"a bomb", {{"new.mid", NumberedSong(2)}, {"bomb.mid", std::string(4 << 20, '\0')}}, nullptr},
      {"100,000 items", EmptyItems(100000), nullptr},
      {"overlapping entries", {{"new.mid", NumberedSong(2)}, {"a.mid", NumberedSong(3)}, {"b.mid", NumberedSong(3)}},
       [](const std::string& zip) { return ShareData(zip, 2, 1); }},
      {"a too-large declared size", {{"new.mid", NumberedSong(2)}, {"big.mid", NumberedSong(3)}},
       [](const std::string& zip) { return SetStatedSize(zip, 1, 3u << 30); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    WriteIni("", "[Unpack]\nitem.size.limit.kb=1024\n");
    fs::create_directories(Target());
    testsupport::WriteFile(Target() + "/old.mid", NumberedSong(1));
    ASSERT_TRUE(WriteZip(Archive(), c.items));
    if (c.edit) {
      ASSERT_TRUE(c.edit(Archive()));
    }
    Open();
    EXPECT_EQ(ClickOk(), std::vector<std::string>{kCorrupted});
    EXPECT_EQ(TargetFiles(), (std::map<std::string, std::string>{{"old.mid", NumberedSong(1)}}));
    EXPECT_EQ(SongsInCatalogue(), 1);
    EXPECT_FALSE(form->Visible());
    TearDown();
  }
}

// 64 items of 512 KB: the dialog answers its timers and shows how far the
// unpacking is; Cancel, pressed once some of it is done, closes it and leaves
// the folder as it was, the archive kept for the next OK.
TEST_F(ImportDialogTest, TheDialogShowsTheUnpackingAndCancelTakesBackWhatItWrote) {
  WriteIni("");
  fs::create_directories(Target());
  testsupport::WriteFile(Target() + "/0.mid", "mine before");
  std::vector<TZipItem> items;
  for (int i = 0; i < 64; ++i) items.push_back({std::to_string(i) + ".mid", std::string(512 << 10, char('a' + i % 26))});
  ASSERT_TRUE(WriteZip(Archive(), items));
  const auto before = TargetFiles();
  Open();
  std::vector<std::string> shown;
  const TTimerId watch = MainLoop().SetTimer(1, [&] {
    if (!form->Unpacking()) return;
    const std::string caption = form->lblMessage->Caption();
    if (shown.empty() || shown.back() != caption) shown.push_back(caption);
    if (shown.size() > 1) form->BitBtn2->Click();
  });
  bool late = false;
  const TTimerId deadline = MainLoop().SetTimer(20000, [&] { late = true; });
  form->BitBtn1->Click();
  EXPECT_FALSE(form->BitBtn1->Enabled());
  MainLoop().RunUntil([&] { return late || !form->Visible(); });
  MainLoop().KillTimer(watch);
  MainLoop().KillTimer(deadline);
  ASSERT_FALSE(late);
  EXPECT_FALSE(form->Unpacking());
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], "Unpacking the sample songs... 0%");
  EXPECT_TRUE(shown[1].starts_with("Unpacking the sample songs... ") && shown[1].ends_with("%") && shown[1] != shown[0])
      << shown[1];
  EXPECT_EQ(TargetFiles(), before);
}

// The tool is killed once the first song is in the catalogue and before the
// catalogue is saved. With no address to download from, the next run can
// only finish the work from what the first one left behind.
TEST_F(ImportDialogTest, AToolKilledBeforeItSavedIsFinishedByTheNextRun) {
  WriteIni("");
  fs::create_directories(Target());
  std::vector<TZipItem> items;
  for (int i = 0; i < 12; ++i) items.push_back({"s" + std::to_string(i) + ".mid", NumberedSong(200 + i)});
  ASSERT_TRUE(WriteZip(Archive(), items));
  const TChildRun run = RunInChild([&] {
    Open();
    MainLoop().SetTimer(1, [&] {
      if (form->Importing() && form->ListBox1->Items()->Count() > 0) raise(SIGKILL);
    });
    bool late = false;
    MainLoop().SetTimer(20000, [&] { late = true; });
    form->BitBtn1->Click();
    MainLoop().RunUntil([&] { return late; });
    return std::string("not killed");
  });
  ASSERT_TRUE(run.killed) << run.said;
  ASSERT_LT(SongsInCatalogue(), 12) << "killed only after the import";

  Open();
  EXPECT_EQ(ClickOk(), std::vector<std::string>{});
  EXPECT_FALSE(form->Visible());
  EXPECT_EQ(SongsInCatalogue(), 12) << "every song once";
  EXPECT_EQ(TargetFiles().size(), 12u) << "the songs, and the archive gone";
}

// The unpacked songs would not fit on the music folder's file system (a
// 64 KB one here): the user is told so, not that the file is corrupted, and
// the archive stays for OK to try again once room is made.
TEST_F(ImportDialogTest, AFullDiskIsToldAsSuchAndTheQuestionStays) {
  WriteIni("");
  fs::create_directories(Target());
  const TChildRun run = RunInChild(
      [&] {
        if (!WriteZip(Archive(), {{"a.mid", std::string(100 << 10, 'a')}, {"b.mid", std::string(100 << 10, 'b')}}))
          return std::string("the archive did not fit");
        Open();
        std::string said;
        for (const std::string& box : ClickOk()) said += box + "\n";
        said += form->Visible() && form->Panel2->Visible() && form->BitBtn1->Enabled() ? "asks again\n" : "went on\n";
        for (const auto& [name, bytes] : TargetFiles()) said += name + "\n";
        return said;
      },
      Target(), "size=64k");
  if (run.skipped) GTEST_SKIP() << "no user namespace to mount a small file system in";
  EXPECT_EQ(run.said, "Error: Not enough disk space to unpack the songs\nasks again\ndefault.zip\n");
}

}  // namespace
