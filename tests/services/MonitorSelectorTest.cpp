// The monitor chooser on headless desktops of several monitors: a start-up
// that finds more than one candidate shows it, the line the user picks
// decides, and the screens go to that monitor; the chooser's look comes
// from the skin.
#include <gtest/gtest.h>

#include "platform/display/DisplaySettings.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "services/DisplaySetUp.h"
#include "services/Localizer.h"
#include "services/MonitorSelector.h"
#include "skinctl/BmpButton.h"
#include "skinctl/RegionForm.h"
#include "tests/services/DialogFixture.h"

namespace {

using skinfixtures::SolidBmp;
using skinfixtures::SolidJpeg;

std::string Face(TColor colour) { return SolidBmp(80, 50, colour, clFuchsia); }

const skinfixtures::TEntries kSkin = {
    {"bg-screenselect.jpg", SolidJpeg(403, 301, clTeal)},
    {"btn-screenselect-up.bmp", Face(clLime)},
    {"btn-screenselect-active.bmp", Face(clYellow)},
    {"btn-screenselect-down.bmp", Face(clGreen)},
    {"btn-screenselect-un.bmp", Face(clGray)},
    {"skin.ini",
     "[ScreenSelect]\r\n"
     "message.font=Verdana,FFFFFF,0,10,0,0,0\r\n"
     "list.font=\r\n"},
};

std::string ModeOf(const char* device) {
  DEVMODEA dm;
  if (!EnumDisplaySettingsExA(device, ENUM_CURRENT_SETTINGS, &dm, 0)) return "none";
  return std::to_string(dm.dmPelsWidth) + "x" + std::to_string(dm.dmPelsHeight) + "x" +
         std::to_string(dm.dmBitsPerPel);
}

TfrmMonitorSelector* Chooser() {
  return dynamic_cast<TfrmMonitorSelector*>(Application->FindComponent("frmMonitorSelector"));
}

class MonitorSelectorTest : public DialogFixture {
 protected:
  std::string MonitorSpec() const override { return "1024x768 ; 1280x1024 ; 1600x1200 at=0,768"; }
  void TearDown() override {
    SetMonitorChooser(nullptr);
    ResetDisplaySetUpForTests();
    DialogFixture::TearDown();
  }

  // Clicks a line of the chooser's list, then OK.
  static void PickLine(TfrmMonitorSelector* chooser, int line) {
    const TRect row = chooser->lstMon->ItemRect(line);
    ClickAt(chooser, chooser->lstMon->Left() + row.Left + 20, chooser->lstMon->Top() + (row.Top + row.Bottom) / 2);
    ClickAt(chooser, 168 + 40, 240 + 25);
  }
};

TEST_F(MonitorSelectorTest, AStartUpOnThreeMonitorsAsksAndPlacesTheScreensOnThePickedOne) {
  OpenSkin(kSkin);
  int languageApplied = 0;
  SetMonitorChooser(MonitorSelectorChooser([&] {
    ++languageApplied;
    EXPECT_FALSE(Chooser()->Visible());  // after the skin, before it shows
    EXPECT_NE(Chooser()->rgnForm->Picture()->Graphic(), nullptr);
  }));
  int index = -1, left = -1, top = -1;
  const bool notPlaced = AnswerModal(
      &Chooser, [&] { return SetUpDisplay(&pack_, RUSSIAN_CHARSET, index, left, top); },
      [&] {
        TfrmMonitorSelector* chooser = Chooser();
        EXPECT_EQ(chooser->Owner(), static_cast<TApplication*>(Application));
        ASSERT_EQ(chooser->lstMon->Count(), 3);
        EXPECT_EQ(chooser->lstMon->Items()->Strings(2), "2. Virtual monitor 3 (1600x1200)");
        EXPECT_EQ(chooser->lstMon->ItemIndex(), 0);
        // The skin on the screen: its background and the OK button's face.
        EXPECT_TRUE(NearColour(PixelOf(chooser, 4, 100), clTeal));
        EXPECT_EQ(PixelOf(chooser, 168 + 40, 240 + 25), ColorToRGB(clLime));
        PickLine(chooser, 2);
      });
  EXPECT_FALSE(notPlaced);
  EXPECT_EQ(languageApplied, 1);
  EXPECT_EQ(index, 2);
  EXPECT_EQ((TPoint{left, top}), (TPoint{0, 768}));
  EXPECT_EQ(ModeOf("DISPLAY3"), "800x600x32");
  EXPECT_EQ(ModeOf("DISPLAY1"), "1024x768x32");

  TForm screen(nullptr);
  PlaceForm(&screen, 800, 600);
  EXPECT_EQ(screen.BoundsRect(), Bounds(0, 768, 800, 600));

  // The chooser was skinned with the charset and the [ScreenSelect] fonts.
  TfrmMonitorSelector* chooser = Chooser();
  EXPECT_EQ(chooser->lblMessage->Font()->Name(), "Verdana");
  EXPECT_EQ(chooser->lblMessage->Font()->Color(), clWhite);
  EXPECT_EQ(chooser->lstMon->Font()->Charset(), RUSSIAN_CHARSET);
  EXPECT_EQ(chooser->lblCaption->Font()->Name(), "Tahoma");  // no key for the caption,
  EXPECT_EQ(chooser->lblCaption->Font()->Color(), clWhite);  // which reads as the message does

  RestoreDisplay();
  EXPECT_EQ(ModeOf("DISPLAY3"), "1600x1200x32");
}

TEST_F(MonitorSelectorTest, TheChooserIsMadeOnceAndKeepsItsDesignedTextsWithoutALanguage) {
  const TMonitorChooser choose = MonitorSelectorChooser();
  const std::vector<std::string> lines{"0. Left (1024x768)", "1. Right (1280x1024)"};
  TfrmMonitorSelector* first = nullptr;
  const std::string untouched = AnswerModal(
      &Chooser, [&] { return choose(lines, nullptr, DEFAULT_CHARSET); },
      [&] {
        first = Chooser();
        ClickAt(first, 168 + 40, 240 + 25);  // no skin: OK has no face and cannot be clicked
        EXPECT_EQ(first->ModalResult(), mrNone);
        InjectKeyPress(VK_RETURN);  // Enter always answers
      });
  EXPECT_EQ(untouched, lines[0]);
  EXPECT_EQ(first->lblCaption->Caption(), "Attention !");
  EXPECT_EQ(first->lblMessage->Caption(),
            "Your computer supports multi-monitors.\r\nPlease select the display monitor for\r\nLarkspur.");
  EXPECT_EQ(first->BorderStyle(), bsNone);
  EXPECT_EQ(first->ClientRect(), Rect(0, 0, 403, 301));

  OpenSkin(kSkin);
  const std::string picked =
      AnswerModal(&Chooser, [&] { return choose({"3. Other (800x600)", lines[1]}, &pack_, DEFAULT_CHARSET); },
                  [&] {
                    EXPECT_EQ(Chooser(), first);
                    EXPECT_EQ(first->lstMon->Count(), 2);
                    PickLine(first, 1);
                  });
  EXPECT_EQ(picked, lines[1]);
}

// With the language library bound (English, its default), the message is
// the language's texts 29 to 31, whose wording differs from the built-in
// one, and the language is put on the chooser once it is made and listed,
// before it shows.
TEST_F(MonitorSelectorTest, WithALanguageTheChooserSpeaksIt) {
  TOrlMultilang localizer(nullptr);
  localizer.SetDLLName(LARKSPUR_LOC_LIBRARY);
  localizer.initFromDLL();
  ASSERT_EQ(localizer.getLangIndex(), 0);
  int applied = 0;
  const TMonitorChooser choose = MonitorSelectorChooser([&] {
    ++applied;
    ASSERT_NE(Chooser(), nullptr);
    EXPECT_FALSE(Chooser()->Visible());
    EXPECT_EQ(Chooser()->lstMon->Count(), 2);
    localizer.setLangIndex(localizer.getLangIndex());
  });
  const std::vector<std::string> lines{"0. Left (1024x768)", "1. Right (1280x1024)"};
  AnswerModal(&Chooser, [&] { return choose(lines, nullptr, DEFAULT_CHARSET); },
              [] { InjectKeyPress(VK_RETURN); });
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(Chooser()->lblMessage->Caption(),
            "Larkspur has detected several screens\r\nChoose on the following list the screen\r\nto be used.");
  EXPECT_EQ(Chooser()->lblCaption->Caption(), "Attention !");
}

// A skin whose chooser picture does not decode, or states a giant size,
// still lets the start ask and go on: the picture is left out, the rest of
// the skin applies. Without a skin OK shows a plain face that takes clicks.
TEST_F(MonitorSelectorTest, ADamagedOrMissingSkinStillLetsTheStartAskAndGoOn) {
  struct Case {
    const char* what;
    std::string background;  // the bytes of bg-screenselect.jpg; empty: no skin at all
  };
  const Case cases[] = {{"no skin", ""},
                        {"undecodable picture", skinfixtures::UndecodableJpeg()},
                        {"giant picture", skinfixtures::RleBmp(5792, 5792)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetDisplaySetUpForTests();
    pack_.Close();
    if (!c.background.empty()) {
      skinfixtures::TEntries entries = kSkin;
      entries[0].second = c.background;
      OpenSkin(entries);
    }
    SetMonitorChooser(MonitorSelectorChooser());
    int index = -1, left = -1, top = -1;
    bool shown = false;
    ASSERT_NO_THROW(AnswerModal(
        &Chooser, [&] { return SetUpDisplay(&pack_, DEFAULT_CHARSET, index, left, top); },
        [&] {
          shown = true;
          TfrmMonitorSelector* chooser = Chooser();
          const COLORREF surface = PixelOf(chooser, 20, 100);  // plain and light, where black texts read
          for (int shift : {0, 8, 16}) EXPECT_GE(int((surface >> shift) & 0xFF), 0x80) << std::hex << surface;
          EXPECT_FALSE(chooser->btnOk->UpGlyph()->Empty());
          if (!c.background.empty()) {
            EXPECT_EQ(chooser->btnOk->UpGlyph()->Canvas()->Pixel(40, 25), clLime);
          }
          PickLine(chooser, 1);
        }));
    EXPECT_TRUE(shown);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(pack_.Damaged(), !c.background.empty());
    RestoreDisplay();
  }
}

}  // namespace
