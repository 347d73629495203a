// A saved skin that cannot be read, or that is damaged in one picture of
// another window, never locks the program: the start ends with its buttons
// enabled, on another skin that reads or on a plain look whose every button
// shows and takes clicks, and the user is told once. A damaged skin chosen
// in the settings is refused, and the window's timer, devices and click
// sounds are taken back all the same.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "jukebox/ImportWizard.h"
#include "jukebox/SettingsScreen.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "tests/jukebox/JukeboxFixture.h"

namespace {

using jukebox_test::FlatSkin;
using skinfixtures::PackBytes;
using skinfixtures::SolidBmp;

bool Mentions(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class DamagedSkinTest : public JukeboxFixture {
 protected:
  std::vector<TepBMPButton*> MainButtons() const {
    return {frmMain->btnPlay,    frmMain->btnImport,  frmMain->btnSettings, frmMain->btnClose,
            frmMain->btnHelp,    frmMain->btnNavPrev, frmMain->btnNavNext,  frmMain->btnSwitch};
  }
  // Starts the program as Start does, with meanwhile() run between the
  // making of the windows and the showing of the main window, and answers
  // the boxes it shows. The start must end with Play, Import and Settings
  // enabled and one notice that names the skin saved, whose text is returned.
  std::string StartToldOnce(const std::string& saved, const std::function<void()>& meanwhile = {}) {
    TNoticeWatch notices;
    EXPECT_NO_THROW({
      CreateProgramWindows();
      if (meanwhile) meanwhile();
      frmMain->Show();
      Pump();
      RunFor(1350);
    });
    EXPECT_TRUE(frmMain->btnPlay->Enabled());
    EXPECT_TRUE(frmMain->btnImport->Enabled());
    EXPECT_TRUE(frmMain->btnSettings->Enabled());
    EXPECT_EQ(notices.texts.size(), 1u);
    const std::string told = notices.texts.empty() ? std::string() : notices.texts.front();
    EXPECT_TRUE(Mentions(told, "\"" + saved + "\"")) << told;
    return told;
  }
};

// The example of a damaged skin: a picture of the import wizard that does
// not decode. The window it belongs to is skinned only after the main
// window shows, which once left Play, Import and Settings off for good.
TEST_F(DamagedSkinTest, APictureOfAnotherWindowThatDoesNotDecodeNeverLocksTheStart) {
  skinfixtures::TEntries broken = FlatSkin();
  broken.push_back({"import-bg-01.jpg", skinfixtures::UndecodableJpeg()});
  for (bool defaultThere : {true, false}) {
    SCOPED_TRACE(defaultThere ? "a default skin that reads" : "no other skin");
    skinfixtures::ProgramFolder folder;
    folder.Put("data/skins/Broken.skin", PackBytes(SolidBmp(clWhite), broken));
    if (defaultThere) folder.Put("data/skins/default.skin", PackBytes(SolidBmp(clWhite), FlatSkin()));
    folder.Put("Larkspur.ini", "[Defaults]\ndeveloper.mode=1\nSkin=Broken\n");
    StartToldOnce("Broken");
    EXPECT_EQ(frmMain->State().skinPack->State() != TSkinPack::TState::Closed, defaultThere);
    // The wizard is there to open, with nothing of the broken skin.
    EXPECT_EQ(frmJukeBox->bmpBG1->Bitmap()->Width(), 0);
    CloseAndFree();
    EXPECT_EQ(TIniFile(folder.path() + "Larkspur.ini").ReadString("Defaults", "Skin", "?"), "Broken");
  }
}

// A picture damaged after the skin was tried (a file of a skin folder
// rewritten meanwhile) is met by the windows skinned once the main window
// shows: that picture is left out, the rest of the skin applies, the start
// ends with its buttons enabled and the user hears of the damage once.
TEST_F(DamagedSkinTest, APictureThatNoLongerDecodesIsLeftOutWhenTheOtherWindowsAreSkinned) {
  folder_.Put("data/skins/Late/skin.bmp", SolidBmp(clWhite));
  for (const auto& [name, bytes] : FlatSkin()) folder_.Put("data/skins/Late/" + name, bytes);
  folder_.Put("data/skins/Late/import-bg-01.jpg", skinfixtures::SolidJpeg(8, 8, clRed));
  folder_.Put("data/skins/Late/import-bg-02.jpg", skinfixtures::SolidJpeg(8, 8, clRed));
  WriteIni("[Defaults]\ndeveloper.mode=1\nSkin=Late\n");
  StartToldOnce("Late", [&] {
    EXPECT_EQ(frmMain->State().skinPack->Name(), "Late");
    folder_.Put("data/skins/Late/import-bg-01.jpg", skinfixtures::UndecodableJpeg());
  });
  EXPECT_EQ(frmJukeBox->bmpBG1->Bitmap()->Width(), 0);
  EXPECT_EQ(frmJukeBox->bmpBG2->Bitmap()->Width(), 8);
  EXPECT_EQ(frmMain->State().skinPack->Name(), "Late");
}

// "default.skin", the skin saved, damaged in the ways a file can be: the
// start goes on with another skin that reads, or else with the plain look,
// where every button shows and takes clicks and Escape and Alt+F4 close the
// window; the user hears of it once.
TEST_F(DamagedSkinTest, ASavedSkinThatCannotBeReadFallsBackToAnotherSkinThenToThePlainLook) {
  const std::string good = PackBytes(SolidBmp(clWhite), FlatSkin());
  const size_t firstNameHeader = 30 + SolidBmp(clWhite).size() + 34;
  std::string oneByte = good;
  oneByte[firstNameHeader + 8] = 'x';  // the '[' of the first name's block header
  std::string random(4096, '\0');
  for (size_t i = 0; i < random.size(); ++i) random[i] = char((i * 37 + 11) % 251);
  enum Kind { kOneByte, kEmpty, kRandom, kFolder, kFifo, kMissing };
  enum Close { kByEscape, kByAltF4, kByCloseButton };
  struct Case {
    const char* what;
    Kind kind;
    Close close;  // how the plain look is closed
  };
  const Case cases[] = {{"one byte changed", kOneByte, kByEscape}, {"empty", kEmpty, kByAltF4},
                        {"random bytes", kRandom, kByCloseButton}, {"a folder", kFolder, kByEscape},
                        {"a named pipe", kFifo, kByAltF4},         {"missing", kMissing, kByCloseButton}};
  for (const Case& c : cases) {
    for (bool otherThere : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (otherThere ? ", another skin there" : ", no other skin"));
      skinfixtures::ProgramFolder folder;
      const std::string saved = folder.path() + "data/skins/default.skin";
      switch (c.kind) {
        case kOneByte: folder.Put("data/skins/default.skin", oneByte); break;
        case kEmpty: folder.Put("data/skins/default.skin", ""); break;
        case kRandom: folder.Put("data/skins/default.skin", random); break;
        case kFolder: std::filesystem::create_directories(saved); break;
        case kFifo: ASSERT_EQ(mkfifo(saved.c_str(), 0600), 0); break;
        case kMissing: break;
      }
      if (otherThere) folder.Put("data/skins/daylight.skin", good);
      else if (c.kind == kMissing) folder.Put("data/skins/readme.txt", "not a skin");
      folder.Put("Larkspur.ini", "[Defaults]\ndeveloper.mode=1\nSkin=default\n");
      const std::string told = StartToldOnce("default");
      if (otherThere) {
        EXPECT_EQ(frmMain->State().skinPack->Name(), "daylight");
        EXPECT_TRUE(Mentions(told, "\"daylight\""));
        CloseAndFree();
        continue;
      }
      EXPECT_EQ(frmMain->State().skinPack->State(), TSkinPack::TState::Closed);
      for (TepBMPButton* button : MainButtons()) {
        EXPECT_TRUE(button->Visible()) << button->Name();
        EXPECT_TRUE(button->IsOverFace(button->Width() / 2, button->Height() / 2)) << button->Name();
      }
      switch (c.close) {
        case kByEscape: InjectKeyPress(VK_ESCAPE); break;
        case kByAltF4:
          InjectKey(VK_MENU, true);
          InjectKeyPress(VK_F4);
          InjectKey(VK_MENU, false);
          break;
        case kByCloseButton:
          ClickMain(frmMain->btnClose->Left() + frmMain->btnClose->Width() / 2,
                    frmMain->btnClose->Top() + frmMain->btnClose->Height() / 2);
          break;
      }
      Pump();
      EXPECT_TRUE(Application->Terminated()) << "the window closed";
      FreeWithoutClosing();
    }
  }
}

// A skin whose main-window picture does not decode, chosen in the settings:
// it is tried before it becomes the one in use, refused with a word to the
// user, never saved, and the window takes back the rest (a clean-up, its
// devices and click sounds) and gets its timer back (the filter works).
TEST_F(DamagedSkinTest, ADamagedSkinChosenInTheSettingsIsRefusedAndTheTakeBackStillRuns) {
  skinfixtures::TEntries broken = FlatSkin();
  broken.push_back({"main-bg-01.jpg", skinfixtures::UndecodableJpeg()});
  PutSkin("Broken", broken);
  StartWith({{"Yellow Sub", "Beat", "", 1}, {"Blue Moon", "Crooner", "", 1}, {"Loose", "Nobody"}});
  TNoticeWatch notices;  // answers the skin's notice and the clean-up's question with OK
  WhenShown([] { return frmSettings; }, [] {
    ASSERT_EQ(frmSettings->SkinList().at(0), "Broken");
    frmSettings->imgSkin1Click(frmSettings->imgSkin1);
    frmSettings->btnRemoveUnclassifiedClick(frmSettings->btnRemoveUnclassified);
    frmSettings->MidiOutDevice = 3;
    frmSettings->WaveInDevice = 2;
    frmSettings->ClickSoundsOn = false;
    frmSettings->SetModalResult(mrOk);
  });
  frmMain->btnSettingsClick(frmMain->btnSettings);
  Pump();
  ASSERT_EQ(notices.texts.size(), 2u);
  EXPECT_TRUE(Mentions(notices.texts[0], "\"Broken\""));
  EXPECT_FALSE(frmSettings->SkinChanged());
  EXPECT_EQ(ShownTitles(), (std::vector<std::string>{"Yellow Sub", "Blue Moon"}));
  EXPECT_EQ(frmMain->State().skinPack->Name(), "Flat");
  EXPECT_EQ(frmMain->State().settings.midiOutDevice, 3);
  EXPECT_EQ(frmMain->State().settings.waveInDevice, 2);
  EXPECT_FALSE(frmMain->State().settings.clickSoundsOn);
  EXPECT_TRUE(frmMain->timerPermanent->Enabled());
  frmMain->edtFilter->SetFocus();
  InjectText("yel");
  Pump();
  RunFor(2000);
  EXPECT_EQ(frmMain->SongLists().Filter(), "YEL");
  CloseAndFree();
  EXPECT_EQ(TIniFile(folder_.path() + "Larkspur.ini").ReadString("Defaults", "Skin", "?"), "Flat");
}

}  // namespace
