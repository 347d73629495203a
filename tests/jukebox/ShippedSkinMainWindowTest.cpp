// The main window in the skins the program ships, judged by the picture it
// draws: a skin chosen in the settings while the window shows gives the
// same picture as a start with that skin, the page counters read on what
// they stand on in either skin, and the list panels' names fit their panels
// in every shipped language.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "jukebox/SettingsScreen.h"
#include "platform/gfx/Png.h"
#include "platform/ui/MeasureCanvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "tests/jukebox/JukeboxFixture.h"
#include "tests/jukebox/ScreenPictures.h"
#include "tests/support/Contrast.h"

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
