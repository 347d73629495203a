// What a skin gives the main window beyond its pictures: the [Main] section
// of its settings (the filter's colours, the fonts and colours of the
// editors, the list panels, the song titles and the score box), the
// wallpapers that tell the current list panel, and the play-list switch's
// two glyph sets.
#include <gtest/gtest.h>

#include "platform/core/SysUtils.h"
#include "tests/jukebox/JukeboxFixture.h"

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
