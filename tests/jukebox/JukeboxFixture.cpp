/*
 * Builds what the main window's tests share: catalogue records and flat-coloured skin pictures
 * made from plain song descriptions, a timer-driven watcher that answers message boxes, and the
 * fixture's set-up, tear-down and helpers. A test first puts the settings file, catalogue and skin
 * into the program folder, then Start makes the windows and runs 350 ms of driven time. RunFor and
 * the polling timers of TNoticeWatch and WhenShown advance driven time through the main loop
 * instead of blocking, so modal loops keep turning while a test waits. TearDown clears the window
 * variables and the instance state before it drops the driven clock.
 */
#include "tests/jukebox/JukeboxFixture.h"

#include <unistd.h>

#include <cstdlib>

#include "jukebox/AboutBox.h"
#include "jukebox/AudioDeviceScreen.h"
#include "jukebox/ImportSourceChooser.h"
#include "jukebox/ImportWizard.h"
#include "jukebox/SettingsScreen.h"
#include "platform/core/SysUtils.h"
#include "platform/system/InstanceMarker.h"
#include "platform/ui/Label.h"
#include "singing/HiScoreDialog.h"
#include "singing/SingingScreen.h"
#include "tests/jukebox/CatalogueOnDisk.h"
#include "tests/support/TestSupport.h"

namespace jukebox_test {

// Gives each pictogram its own colour, so one pixel tells which picture is drawn: image 0 gives
// 0x101090 and image 7 gives 0x808100.
TColor PictoColour(int image) { return TColor(0x101010 * (image + 1) + 0x000080); }

// The caller's file size is the record's key. The CRC is that size times an odd constant, wrapping
// at 32 bits, so different sizes always give different CRCs. The song's location is /music/ plus
// its file name, or plus "<title>.mid" when no file name is given.
std::unique_ptr<TMidiMemoryEntry> SongRecord(const Song& s, int32_t fileSize) {
  auto entry = std::make_unique<TMidiEntry>();
  entry->FileSize = fileSize;
  entry->Crc = uint32_t(fileSize) * 2654435761u;
  entry->Title = s.title;
  entry->Artist = s.artist;
  entry->Locations.push_back("/music/" + (s.file.empty() ? s.title + ".mid" : s.file));
  entry->Category = s.category;
  entry->PlayCount = s.plays;
  entry->Rating = s.rating;
  entry->HighScores[0].Score = s.best;
  entry->Length = s.lengthMs;
  // A song without lyrics or without a melody gets -1 in place of a track number.
  entry->LyricTrack = s.lyric ? 1 : -1;
  entry->MelodyTrack = s.melody ? 2 : -1;
  // The memory entry is keyed by the same size and CRC as the record it takes over.
  return std::make_unique<TMidiMemoryEntry>(entry->FileSize, entry->Crc, std::move(entry));
}

std::vector<Song> Numbered(int count) {
  std::vector<Song> songs;
  // With %02d the names read "Song 00" to "Song 99", so sorting them as text keeps the order of
  // their numbers.
  for (int i = 0; i < count; ++i) songs.push_back({Format("Song %02d", i), Format("Artist %02d", i)});
  return songs;
}

// Every picture is a single colour. The row colours are kRowOff and kRowOn, the stars use
// kStarColours and the pictograms use PictoColour.
skinfixtures::TEntries FlatSkin(int starWidth) {
  using skinfixtures::SolidBmp;
  skinfixtures::TEntries entries = {
      {"main-row-off.bmp", SolidBmp(458, 62, kRowOff, clFuchsia)},
      {"main-row-on.bmp", SolidBmp(458, 62, kRowOn, clFuchsia)},
      {"short-row-off.bmp", SolidBmp(290, 62, kRowOff, clFuchsia)},
      {"short-row-on.bmp", SolidBmp(290, 62, kRowOn, clFuchsia)},
      {"panel-score-off.bmp", SolidBmp(192, 420, clGray, clFuchsia)},
      {"panel-score-on.bmp", SolidBmp(192, 420, clTeal, clFuchsia)},
  };
  // When starWidth is zero or less, the star entries are still packed, but with empty bytes in
  // place of a picture.
  for (int i = 0; i < 4; ++i)
    entries.push_back({Format("star-%02d.bmp", i + 1), starWidth > 0 ? SolidBmp(starWidth, 15, kStarColours[i], clFuchsia)
                                                                     : std::string()});
  for (const char* button : {"btn-table-next", "btn-table-previous"})
    for (const char* state : {"up", "down", "active", "un"})
      entries.push_back({Format("%s-%s.bmp", button, state), SolidBmp(22, 57, clSilver, clFuchsia)});
  for (int i = 0; i < 8; ++i)
    entries.push_back({Format("picto-%02d.bmp", i + 1), SolidBmp(35, 20, PictoColour(i), clFuchsia)});
  return entries;
}

}  // namespace jukebox_test

namespace {

// The main window holds the program's single-instance marker. Each test
// program gives itself a marker prefix of its own, so that test programs
// run side by side (ctest -j), another suite and a Larkspur the user runs
// meanwhile never meet it as an instance.
void UseInstancesOfThisProcess() {
  // The process id makes the prefix differ between test programs running at the same time. The
  // last argument of setenv is 1, so each SetUp overwrites the value.
  const std::string prefix = "tests-" + std::to_string(getpid()) + "-";
  setenv(kInstancePrefixVariable, prefix.c_str(), 1);
}

}  // namespace

TNoticeWatch::TNoticeWatch() {
  // Polls every 5 ms. It skips a box that is absent, hidden or already answered (ModalResult no
  // longer mrNone), so each box is recorded once, and then it answers with OK.
  poll_ = MainLoop().SetTimer(5, [this] {
    if (!frmMessage || !frmMessage->Visible() || frmMessage->ModalResult() != mrNone) return;
    texts.push_back(frmMessage->lblMessage->Caption());
    frmMessage->SetModalResult(mrOk);
  });
}

// The timer's callback captures this, so the timer must be killed before the watch is gone.
TNoticeWatch::~TNoticeWatch() { MainLoop().KillTimer(poll_); }

void JukeboxFixture::SetUp() {
  // The prefix is set first, before the dialog fixture's set-up. The resets then clear display,
  // instance and transition state left by an earlier test, and the driven clock is installed last.
  UseInstancesOfThisProcess();
  DialogFixture::SetUp();
  ResetDisplaySetUpForTests();
  TSingleAppInstance::ResetProcessForTests();
  TfrmTransition::ResetRunForTests();
  clock_ = std::make_unique<TDrivenClockScope>();
}

void JukeboxFixture::TearDown() {
  Application->ResetForTests();
  ForgetWindows();
  ResetDisplaySetUpForTests();
  TSingleAppInstance::ResetProcessForTests();
  // The clock goes only after the application and the window variables are reset, which is the
  // reverse of SetUp's order.
  clock_.reset();
  DialogFixture::TearDown();
}

std::string JukeboxFixture::ReadIni() const { return testsupport::ReadFile(folder_.path() + "Larkspur.ini"); }

void JukeboxFixture::WriteCatalogue(const std::vector<jukebox_test::Song>& songs) {
  UMidiEntryCollection catalogue;
  catalogue.Open(CataloguePath());
  std::vector<std::unique_ptr<TMidiMemoryEntry>> items;
  // Sizes start at 1001 and rise by one per song, so each record gets its own key.
  int32_t size = 1000;
  for (const jukebox_test::Song& s : songs) items.push_back(jukebox_test::SongRecord(s, ++size));
  ASSERT_TRUE(catalogue.AddAll(std::move(items)));
  ASSERT_TRUE(catalogue.Save());
}

std::vector<TMidiEntry> JukeboxFixture::ReadCatalogue() const {
  UMidiEntryCollection catalogue;
  catalogue.Open(CataloguePath());
  return SongsOf(catalogue);
}

void JukeboxFixture::PutSkin(const std::string& name, const skinfixtures::TEntries& entries) {
  folder_.Put("data/skins/" + name + ".skin", skinfixtures::PackBytes(skinfixtures::SolidBmp(clWhite), entries));
}

void JukeboxFixture::Start() {
  CreateProgramWindows();
  frmMain->Show();
  // Pending messages are handled before the 350 ms of driven time begin.
  Pump();
  RunFor(350);
}

void JukeboxFixture::StartWith(const std::vector<jukebox_test::Song>& songs, const skinfixtures::TEntries& skin) {
  PutSkin("Flat", skin);
  WriteIni("[Defaults]\ndeveloper.mode=1\nSkin=Flat\n");
  WriteCatalogue(songs);
  Start();
}

// The main window's close ends the program's loop; a next start in the same
// test runs it anew.
void JukeboxFixture::CloseAndFree() {
  frmMain->Close();
  FreeWithoutClosing();
}

void JukeboxFixture::FreeWithoutClosing() {
  Application->ResetForTests();
  ForgetWindows();
  // Clearing the loop's terminated flag lets a later Start in the same test run the loop again.
  MainLoop().ClearTerminated();
}

void JukeboxFixture::ForgetWindows() {
  frmMain = nullptr;
  frmHiScore = nullptr;
  frmMessage = nullptr;
  frmJukeBox = nullptr;
  frmSettings = nullptr;
  frmSelectImport = nullptr;
  frmMidiLab = nullptr;
  frmAudioParams = nullptr;
  frmTransition = nullptr;
  frmAbout = nullptr;
}

void JukeboxFixture::RunFor(uint32_t ms) {
  const uint64_t end = NowMs() + ms;
  // The empty timer is due exactly at the end, so RunUntil gets a wake-up then even when nothing
  // else is scheduled. The timer is killed in case the loop stopped without it firing.
  const TTimerId wake = MainLoop().SetTimer(ms, [] {});
  MainLoop().RunUntil([end] { return NowMs() >= end; });
  MainLoop().KillTimer(wake);
  Pump();
}

TPoint JukeboxFixture::OnRow(int row, int x, int y) const {
  TPaintBox* box = frmMain->pbxItem[row];
  return OnMain(box->Left() + x, box->Top() + y);
}

std::vector<std::string> JukeboxFixture::ShownTitles() const {
  std::vector<std::string> titles;
  for (TMidiMemoryEntry* item : frmMain->SongLists().Shown()) titles.push_back(item->Entry->Title);
  return titles;
}

void JukeboxFixture::WhenShown(const std::function<TCustomForm*()>& find, const std::function<void()>& user) {
  // The timer id is known only after SetTimer returns, so it is shared with the callback, which
  // then kills its own timer. It kills the timer before calling user(), so user() runs once, after
  // a Pump.
  auto poll = std::make_shared<TTimerId>(0);
  *poll = MainLoop().SetTimer(5, [find, user, poll] {
    TCustomForm* form = find();
    if (!form || !form->Visible()) return;
    MainLoop().KillTimer(*poll);
    Pump();
    user();
  });
}
