// What a skin gives the main window beyond its pictures: the [Main] section
// of its settings (the filter's colours, the fonts and colours of the
// editors, the list panels, the song titles and the score box), the
// wallpapers that tell the current list panel, and the play-list switch's
// two glyph sets.
//
// A saved skin that cannot be read, or that is damaged in one picture of
// another window, never locks the program: the start ends with its buttons
// enabled, on another skin that reads or on a plain look whose every button
// shows and takes clicks, and the user is told once. A damaged skin chosen
// in the settings is refused, and the window's timer, devices and click
// sounds are taken back all the same.
//
// The main window in the skins the program ships, judged by the picture it
// draws: a skin chosen in the settings while the window shows gives the
// same picture as a start with that skin, the page counters read on what
// they stand on in either skin, and the list panels' names fit their panels
// in every shipped language.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "jukebox/ImportWizard.h"
#include "jukebox/SettingsScreen.h"
#include "platform/core/SysUtils.h"
#include "platform/gfx/Png.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/MeasureCanvas.h"
#include "tests/jukebox/JukeboxFixture.h"
#include "tests/jukebox/ScreenPictures.h"
#include "tests/support/Contrast.h"

namespace {

using skinfixtures::SolidBmp;

class MainWindowSkinTest : public JukeboxFixture {
 protected:
  void StartWithSkin(const skinfixtures::TEntries& extra) {
    skinfixtures::TEntries skin = jukebox_test::FlatSkin();
    skin.insert(skin.end(), extra.begin(), extra.end());
    StartWith({{"Song", "Singer"}}, skin);
    InjectMouseMove(OnMain(5, 5));  // hovering nothing
    Pump();
  }
};

// A font as the skin settings write it, and what it must give.
struct TFontLook {
  const char* name;
  TColor colour;
  int size;
  TFontStyles style;
};

void ExpectFont(TFont* font, const TFontLook& look, const std::string& what) {
  EXPECT_EQ(font->Name(), look.name) << what;
  EXPECT_EQ(font->Color(), look.colour) << what;
  EXPECT_EQ(font->Size(), look.size) << what;
  EXPECT_TRUE(font->Style() == look.style) << what;
}

TEST_F(MainWindowSkinTest, TheMainSectionGivesColoursAndFontsToEveryPartItNames) {
  // Colours are six hexadecimal digits, red first; fonts face, colour,
  // pitch, size, bold, italic, underline.
  StartWithSkin({{"skin.ini",
                  "[Main]\n"
                  "edit.filter.off.color=102030\n"
                  "edit.filter.on.color=405060\n"
                  "edit.filter.font=Filter Face,FF0000,0,13,1,0,0\n"
                  "edit.category.color=A0B0C0\n"
                  "edit.category.font=Category Face,00FF00,0,9,0,1,0\n"
                  "edit.info.color=0A0B0C\n"
                  "edit.info.font=Info Face,0000FF,0,11,1,1,0\n"
                  "list.font=List Face,ABCDEF,0,17,0,0,1\n"
                  "title.font=Title Face,FEDCBA,0,15,1,0,0\n"
                  "hiscore.font=Score Face,13579B,0,10,0,0,0\n"}});
  EXPECT_EQ(frmMain->edtFilter->Color(), TColor(0x302010)) << "idle, the filter shows the off colour";
  EXPECT_EQ(frmMain->State().filterColorOn, TColor(0x605040));
  ExpectFont(frmMain->edtFilter->Font(), {"Filter Face", TColor(0x0000FF), 13, {fsBold}}, "filter");
  EXPECT_EQ(frmMain->edtCategoryEditor->Color(), TColor(0xC0B0A0));
  ExpectFont(frmMain->edtCategoryEditor->Font(), {"Category Face", TColor(0x00FF00), 9, {fsItalic}}, "category");
  EXPECT_EQ(frmMain->edtHitInfoEdit->Color(), TColor(0x0C0B0A));
  ExpectFont(frmMain->edtHitInfoEdit->Font(), {"Info Face", TColor(0xFF0000), 11, {fsBold, fsItalic}}, "info");
  ExpectFont(frmMain->pnlMultiple->Font(), {"List Face", TColor(0xEFCDAB), 17, {fsUnderline}}, "PLAY LIST");
  for (int k = 0; k < kCustomLists; ++k)
    ExpectFont(frmMain->pnlCustom[k]->Font(), {"List Face", TColor(0xEFCDAB), 17, {fsUnderline}},
               "custom list " + std::to_string(k + 1));
  ExpectFont(frmMain->State().titleFont.get(), {"Title Face", TColor(0xBADCFE), 15, {fsBold}}, "titles");
  ExpectFont(frmMain->pbxScore->Font(), {"Score Face", TColor(0x9B5713), 10, {}}, "scores");

  // While the filter's quiet time runs, it shows the on colour.
  frmMain->edtFilter->SetFocus();
  InjectText("s");
  RunFor(300);
  EXPECT_EQ(frmMain->edtFilter->Color(), TColor(0x605040));
}

TEST_F(MainWindowSkinTest, EmptyValuesKeepTheDesignedLook) {
  StartWithSkin({{"skin.ini", "[Main]\nedit.filter.off.color=\nedit.filter.on.color=\nlist.font=\n"}});
  // The filter is red 73, green 93, blue 146 idle and red 157, green 241,
  // blue 107 while its quiet time runs; the panels bold 16-point Tahoma.
  EXPECT_EQ(frmMain->edtFilter->Color(), TColor(146 << 16 | 93 << 8 | 73));
  EXPECT_EQ(frmMain->State().filterColorOn, TColor(107 << 16 | 241 << 8 | 157));
  for (TepImagePanel* panel : {frmMain->pnlMultiple, frmMain->pnlCustom[4]}) {
    EXPECT_EQ(panel->Font()->Name(), "Tahoma");
    EXPECT_EQ(panel->Font()->Size(), 16);
    EXPECT_TRUE(panel->Font()->Style() == TFontStyles{fsBold});
  }
}

// Wallpapers and switch glyphs of colours of their own: the PLAY LIST's
// normal and selected wallpaper, each custom list's, and the switch's set
// for a custom list ("up") and for the PLAY LIST ("selected").
TColor Wallpaper(int panel, bool selected) { return TColor(0x010203 * (panel + 1) * 8 + (selected ? 0x800000 : 0)); }
TColor SwitchGlyph(bool playList, int state) {
  return TColor((playList ? 0x00C000 : 0x0000C0) + 0x100000 * (state + 1));
}
const char* const kSwitchStates[3] = {"up", "down", "active"};

skinfixtures::TEntries PanelPictures() {
  skinfixtures::TEntries entries;
  for (int p = 0; p < kListPanels; ++p)
    for (const bool selected : {false, true}) {
      const std::string name = p == 0 ? Format("main-multi-right-%s.bmp", selected ? "down" : "up")
                                      : Format("main-playlist-%02d-%s.bmp", p, selected ? "down" : "up");
      entries.push_back({name, SolidBmp(252, 67, Wallpaper(p, selected), Wallpaper(p, selected))});
    }
  for (const bool playList : {false, true})
    for (int s = 0; s < 3; ++s)
      entries.push_back({Format("main-multi-left-%s-%s.bmp", playList ? "selected" : "up", kSwitchStates[s]),
                         SolidBmp(65, 67, SwitchGlyph(playList, s), clFuchsia)});
  return entries;
}

TEST_F(MainWindowSkinTest, TheCurrentListPanelShowsItsSelectedWallpaperAndTheSwitchItsSet) {
  StartWithSkin(PanelPictures());
  TepImagePanel* panels[kListPanels] = {frmMain->pnlMultiple};
  for (int k = 0; k < kCustomLists; ++k) panels[k + 1] = frmMain->pnlCustom[k];
  auto expectLook = [&](int current) {
    SCOPED_TRACE("current panel " + std::to_string(current));
    InjectMouseMove(OnMain(5, 5));  // the switch shows its hover glyph under the mouse
    Pump();
    for (int p = 0; p < kListPanels; ++p) {
      TepImagePanel* panel = panels[p];
      EXPECT_EQ(PixelOf(frmMain, panel->Left() + panel->Width() - 6, panel->Top() + panel->Height() - 6),
                ColorToRGB(Wallpaper(p, p == current)))
          << "panel " << p;
    }
    const bool playList = current == 0;
    TepBMPButton* sw = frmMain->btnSwitch;
    EXPECT_EQ(PixelOf(frmMain, sw->Left() + 30, sw->Top() + 30), ColorToRGB(SwitchGlyph(playList, 0)));
    EXPECT_EQ(sw->DownGlyph()->Canvas()->Pixel(30, 30), SwitchGlyph(playList, 1));
    EXPECT_EQ(sw->ActiveGlyph()->Canvas()->Pixel(30, 30), SwitchGlyph(playList, 2));
  };
  expectLook(0);                  // the PLAY LIST at start
  ClickMain(19 + 100, 309 + 50);  // custom list 3
  expectLook(3);
  ClickMain(19 + 100, 450 + 50);  // custom list 5
  expectLook(5);
  ClickMain(19 + 30, 100 + 30);  // the switch, back to the PLAY LIST
  expectLook(0);
  ClickMain(19 + 30, 100 + 30);  // the switch again: the next mode, the same look
  EXPECT_EQ(frmMain->SongLists().Mode(), TPlayListMode::RemainingHits);
  expectLook(0);
}

}  // namespace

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

namespace {

const char* const kShippedSkins[] = {"default", "daylight"};

// The contrast of a line of text drawn in the box.
double TextContrast(const TBitmap& picture) {
  std::map<uint32_t, int> counts;
  TBitmap& p = const_cast<TBitmap&>(picture);
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) {
      const COLORREF c = ColorToRGB(p.Canvas()->Pixel(x, y));
      ++counts[uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c)];
    }
  return testsupport::TextContrast(counts);
}

class ShippedSkinMainWindowTest : public JukeboxFixture {
 protected:
  void SetUp() override {
    JukeboxFixture::SetUp();
    for (const char* skin : kShippedSkins)
      folder_.Put(std::string("data/skins/") + skin + ".skin",
                  testsupport::ReadFile(std::string(SHIPPED_SKINS_DIR) + "/" + skin + ".skin"));
  }

  void StartWithSkin(const std::string& skin) {
    WriteIni("[Defaults]\ndeveloper.mode=1\nSkin=" + skin + "\n");
    Start();
    RestThePointer();
  }

  // The pointer rests where it hovers nothing, so no button shows its hover face.
  void RestThePointer() {
    InjectMouseMove(OnMain(200, 20));
    Pump();
  }

  // Chooses the skin in the settings screen as the user does: its preview
  // clicked (paging down to it), then OK.
  void ChooseSkinInSettings(const std::string& skin) {
    WhenShown([] { return frmSettings; }, [skin] {
      const std::vector<std::string> skins = frmSettings->SkinList();
      const auto at = std::find(skins.begin(), skins.end(), skin);
      ASSERT_NE(at, skins.end());
      const int index = int(at - skins.begin());
      while (frmSettings->FirstShown() + 1 < index) frmSettings->btnDownClick(nullptr);
      TImage* preview = index == frmSettings->FirstShown() ? frmSettings->imgSkin1 : frmSettings->imgSkin2;
      frmSettings->imgSkin1Click(preview);
      frmSettings->SetModalResult(mrOk);
    });
    frmMain->btnSettingsClick(frmMain->btnSettings);
    Pump();
    RunFor(350);
    RestThePointer();
  }
};

TEST_F(ShippedSkinMainWindowTest, ASkinChosenLiveLooksAsAStartWithIt) {
  WriteCatalogue({{"Yellow Sub", "Beat", "", 1, 3, 4, 4377}, {"Blue Moon", "Crooner", "", 2}, {"Loose", "Nobody"}});
  for (const auto& [from, to] : {std::pair{"default", "daylight"}, std::pair{"daylight", "default"}}) {
    SCOPED_TRACE(std::string(from) + " to " + to);
    StartWithSkin(from);
    ChooseSkinInSettings(to);
    ASSERT_EQ(frmMain->State().skinPack->Name(), to);
    const std::unique_ptr<TBitmap> live = screenpictures::Shown(frmMain);
    CloseAndFree();

    StartWithSkin(to);
    const std::unique_ptr<TBitmap> started = screenpictures::Shown(frmMain);
    EXPECT_TRUE(screenpictures::Same(*live, *started, std::string("main-live-skin-") + from + "-to-" + to));
    CloseAndFree();
  }
}

TEST_F(ShippedSkinMainWindowTest, PageCountersReadOnEveryShippedSkin) {
  std::vector<jukebox_test::Song> songs;
  for (int i = 0; i < 36; ++i) songs.push_back({"Song " + std::to_string(i), "Singer"});
  WriteCatalogue(songs);
  for (const char* skin : kShippedSkins) {
    SCOPED_TRACE(skin);
    StartWithSkin(skin);
    for (TLabel* counter : {frmMain->lblPages, frmMain->lblTotal}) {
      SCOPED_TRACE(counter->Name() + " \"" + counter->Caption() + "\"");
      ASSERT_TRUE(counter->Visible());
      ASSERT_NE(counter->Caption().find('/'), std::string::npos);
      const std::unique_ptr<TBitmap> shown = screenpictures::Shown(counter);
      const double contrast = TextContrast(*shown);
      EXPECT_GE(contrast, 4.5);
      if (contrast < 4.5)
        SavePngFile(*shown, testsupport::OutputDir() + "/main-counter-" + skin + "-" + counter->Name() + ".png");
    }
    CloseAndFree();
  }
}

struct TLanguage {
  int index;
  const char* charset;
};
const TLanguage kLanguages[] = {{0, "DEFAULT_CHARSET"}, {1, "DEFAULT_CHARSET"}, {2, "CHINESEBIG5_CHARSET"}};

// The width the panel's caption takes in the font the panel draws it in.
int CaptionWidth(TepImagePanel* panel) { return TMeasureCanvas(panel->Font()).TextWidth(panel->Caption()); }

TEST_F(ShippedSkinMainWindowTest, ListNamesFitTheirPanelsInEverySkinAndLanguage) {
  folder_.Put("LarkspurLoc.so", testsupport::ReadFile(LARKSPUR_LOC_LIBRARY));
  WriteCatalogue({{"Song", "Singer"}});
  for (const char* skin : kShippedSkins)
    for (const TLanguage& language : kLanguages) {
      SCOPED_TRACE(std::string(skin) + ", language " + std::to_string(language.index));
      WriteIni("[Defaults]\ndeveloper.mode=1\nSkin=" + std::string(skin) + "\nCharset=" + language.charset +
               "\n[Custom]\nlanguage=" + std::to_string(language.index) + "\n");
      Start();
      // The play list's five views name themselves in its panel in turn.
      for (int view = 0; view < 5; ++view) {
        TepImagePanel* panel = frmMain->pnlMultiple;
        SCOPED_TRACE("\"" + panel->Caption() + "\"");
        EXPECT_LE(CaptionWidth(panel), panel->ClientWidth());
        EXPECT_GE(panel->Font()->Size(), 9) << "still legible";
        frmMain->btnSwitchClick(frmMain->btnSwitch);
      }
      for (TepImagePanel* panel : frmMain->pnlCustom) {
        SCOPED_TRACE(panel->Name() + " \"" + panel->Caption() + "\"");
        EXPECT_LE(CaptionWidth(panel), panel->ClientWidth());
      }
      CloseAndFree();
    }
}

}  // namespace
