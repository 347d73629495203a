// What the main window's tests share: a program folder with a settings
// file, a catalogue of songs built by the test and a flat-coloured skin
// (one colour a picture, so a pixel tells which picture shows), the main
// window and the message box made as the program makes them, driven time,
// and input at client points of the main window.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/catalogue/EntryCollection.h"
#include "jukebox/MainWindow.h"
#include "jukebox/ProgramWindows.h"
#include "jukebox/Splash.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/MessageLoop.h"
#include "services/DisplaySetUp.h"
#include "services/MessageBox.h"
#include "services/SingleAppInstance.h"
#include "tests/services/DialogFixture.h"

namespace jukebox_test {

struct Song {
  std::string title, artist;
  std::string file = "";  // file name under /music/; "" gives "<title>.mid"
  int category = 0;
  int plays = 0;
  int rating = 0;
  int best = 0;  // place 0 of the score table
  int lengthMs = 61000;
  bool lyric = true, melody = true;
};

// Flat pictures: rows, score box, 4 star images and 8 pictograms.
constexpr TColor kRowOff = TColor(0x400000), kRowOn = TColor(0x004000);
constexpr TColor kStarColours[4] = {TColor(0x0000FF), TColor(0x00FFFF), TColor(0xFF00FF), TColor(0xFFFF00)};
TColor PictoColour(int image);

skinfixtures::TEntries FlatSkin(int starWidth = 15);

// The catalogue record of the song, keyed by its file size.
std::unique_ptr<TMidiMemoryEntry> SongRecord(const Song& song, int32_t fileSize);

// Songs "Song 00" by "Artist 00" on, in the order of their numbers.
std::vector<Song> Numbered(int count);

}  // namespace jukebox_test

// Every message box shown while it lives: its text kept, answered with OK.
// Looked for by a timer, so that driven time goes on meanwhile.
class TNoticeWatch {
 public:
  TNoticeWatch();
  ~TNoticeWatch();
  TNoticeWatch(const TNoticeWatch&) = delete;
  TNoticeWatch& operator=(const TNoticeWatch&) = delete;

  std::vector<std::string> texts;

 private:
  TTimerId poll_ = 0;
};

class JukeboxFixture : public DialogFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  void WriteIni(const std::string& text) { folder_.Put("Larkspur.ini", text); }
  std::string ReadIni() const;
  std::string CataloguePath() const { return folder_.path() + "data/jukebox.dat"; }
  void WriteCatalogue(const std::vector<jukebox_test::Song>& songs);
  // The catalogue's songs as a new reader finds them on disk (the main
  // window must have let the file go).
  std::vector<TMidiEntry> ReadCatalogue() const;
  void PutSkin(const std::string& name, const skinfixtures::TEntries& entries);

  // Makes the main window and the message box as the program does, shows
  // the main window and lets its start-up finish (three timer ticks).
  void Start();
  // Starts the main window in developer mode with the skin "Flat" (the flat
  // skin unless another is given) on a catalogue of the given songs.
  void StartWith(const std::vector<jukebox_test::Song>& songs,
                 const skinfixtures::TEntries& skin = jukebox_test::FlatSkin());
  // Closes the main window as its Close button does and frees the windows.
  void CloseAndFree();
  // Frees the windows without closing the main window: nothing is saved, so
  // the catalogue file holds only what was written to it at once.
  void FreeWithoutClosing();
  // The program's window variables, cleared after the windows were freed.
  static void ForgetWindows();

  // Lets the program run for ms of driven time.
  void RunFor(uint32_t ms);
  TPoint OnMain(int x, int y) const { return ClientPointOnDesktop(frmMain->Handle(), TPoint{x, y}); }
  TPoint OnRow(int row, int x, int y) const;
  void ClickMain(int x, int y) {
    InjectClick(OnMain(x, y));
    Pump();
  }
  void ClickRow(int row, int x = 100, int y = 30) {
    InjectClick(OnRow(row, x, y));
    Pump();
  }
  std::vector<std::string> ShownTitles() const;
  // Once the window (found by find) shows, runs user() from inside its modal
  // loop; looked for by a timer, so that driven time goes on meanwhile.
  static void WhenShown(const std::function<TCustomForm*()>& find, const std::function<void()>& user);

  std::unique_ptr<TDrivenClockScope> clock_;
};
