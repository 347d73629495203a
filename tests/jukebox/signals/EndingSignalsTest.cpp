// The program ended from outside by SIGTERM, SIGINT or SIGHUP: the screen
// shown over the main window closes first (a song that plays stops and its
// record is written), then the main window closes as by its Close button,
// saving the settings and the catalogue. A program of its own: what the
// signals end stays ended for the tests after them.
#include <gtest/gtest.h>
#include <signal.h>

#include "jukebox/SettingsScreen.h"
#include "platform/core/TerminationSignals.h"
#include "platform/media/MidiRecorder.h"
#include "platform/media/WaveInFileDevice.h"
#include "platform/ui/Label.h"
#include "singing/SingingScreen.h"
#include "tests/jukebox/CatalogueOnDisk.h"
#include "tests/jukebox/JukeboxFixture.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

using jukebox_test::Song;

class EndingSignalsTest : public JukeboxFixture {
 protected:
  void SetUp() override {
    JukeboxFixture::SetUp();
    BlockTerminationSignals();
  }
  void TearDown() override {
    JukeboxFixture::TearDown();
    // The test program ends by these signals again (a time-out's SIGTERM).
    sigset_t set;
    sigemptyset(&set);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&set, signal);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  }
  void RunUntilTerminated() {
    const TTimerId stuck = MainLoop().SetTimer(60000, [] {
      ADD_FAILURE() << "the program did not end";
      Application->Terminate();
    });
    while (!Application->Terminated()) Application->HandleMessage();
    MainLoop().KillTimer(stuck);
  }
  void EndProgram() {
    Application->ResetForTests();
    ForgetWindows();
    MainLoop().Reset();
  }
};

TEST_F(EndingSignalsTest, EachSignalClosesTheSettingsScreenThenTheMainWindowWhichSaves) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    WriteIni("[Defaults]\ndeveloper.mode=1\n");
    WriteCatalogue({{"Song", "Singer"}});
    Start();
    frmMain->State().settings.customListNames[0] = "Signal " + std::to_string(signal);
    frmMain->SongLists().EntryOfRow(0)->Entry->PlayCount = signal;  // reaches the file only by the close's save
    bool settingsClosed = false;
    WhenShown([] { return frmSettings; }, [signal] { raise(signal); });
    MainLoop().Post([&] {
      frmMain->btnSettingsClick(frmMain->btnSettings);
      settingsClosed = !frmSettings->Visible();
    });
    RunUntilTerminated();
    EXPECT_TRUE(settingsClosed);
    EndProgram();
    EXPECT_EQ(TIniFile(folder_.path() + "Larkspur.ini").ReadString("user", "category.1", "?"),
              "Signal " + std::to_string(signal));
    EXPECT_EQ(ReadCatalogue().at(0).PlayCount, signal);
  }
}

TEST_F(EndingSignalsTest, ASignalMidSongStopsItWritesItsRecordAndSaves) {
  const unsigned recorder = AddMidiRecordingDevice("ending signals test");
  const std::string wav = folder_.path() + "silence.wav";
  testsupport::WriteFile(wav, testsupport::WavBytes(std::vector<float>(11025 * 2 * 30), 11025, 2, 16));
  const unsigned voice = WaveInAddFileDevice(wav, TWaveFilePace::RealTime);
  folder_.Put("music/karaoke.kar", testsupport::ReadFile(testsupport::DataDir() + "/midi/karaoke.kar"));
  WriteIni("[Defaults]\ndeveloper.mode=1\n[Device]\nmidi.out=" + std::to_string(recorder) +
           "\nwave.in=" + std::to_string(voice) + "\n");
  Song song{"Karaoke", "Singer", "karaoke.kar"};
  WriteCatalogue({song});
  // The catalogue keeps full paths: point the song at the copy.
  {
    UMidiEntryCollection catalogue;
    catalogue.Open(CataloguePath());
    catalogue.Item(0)->GetEntry(*catalogue.GetStream())->Locations = {folder_.path() + "music/karaoke.kar"};
    catalogue.Save();
  }
  Start();
  ClickRow(0);
  // Changed in memory only: the record reaches the file when the song ends.
  TMidiEntry* playing = frmMain->SongLists().Selected()->Entry.get();
  playing->PlayCount = 41;
  // What the file holds once the song has ended, before the main window's
  // close saves the whole catalogue.
  int32_t playsInMemory = -1;
  std::vector<TMidiEntry> onDiskBeforeTheSave;
  frmMain->OnCloseQuery = [&](TObject*, bool&) {
    playsInMemory = playing->PlayCount;
    onDiskBeforeTheSave = SongsOnDiskNow(CataloguePath());
  };
  bool sawSong = false;
  WhenShown([] { return frmMidiLab; }, [&] {
    MainLoop().SetTimer(3000, [&sawSong] {
      static bool once = false;
      if (once) return;
      once = true;
      sawSong = frmMidiLab->Visible();
      raise(SIGTERM);
    });
  });
  MainLoop().Post([&] { frmMain->btnPlayClick(frmMain->btnPlay); });
  RunUntilTerminated();
  EXPECT_TRUE(sawSong);
  EXPECT_FALSE(frmMidiLab->Visible());
  size_t sent = MidiRecording(recorder).size();
  EXPECT_GT(sent, 0u);
  ASSERT_EQ(onDiskBeforeTheSave.size(), 1u) << "the main window closed";
  EXPECT_GE(playsInMemory, 41);
  EXPECT_EQ(onDiskBeforeTheSave[0].PlayCount, playsInMemory) << "the record was written when the song ended";
  EndProgram();
  const std::vector<TMidiEntry> stored = ReadCatalogue();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].Title, "Karaoke");
  EXPECT_TRUE(FileExists(folder_.path() + "Larkspur.ini"));
  EXPECT_EQ(TIniFile(folder_.path() + "Larkspur.ini").ReadString("Device", "midi.out", "?"),
            std::to_string(recorder));
}

}  // namespace
