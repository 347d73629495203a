// What the main window does with broken input at its start and close: a
// saved skin that cannot be opened or shown, an empty star picture, and a
// settings file that cannot be read.
#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "tests/jukebox/JukeboxFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using jukebox_test::Song;

class MainWindowMendsTest : public JukeboxFixture {};

TColor BackgroundOf(TfrmMain* form) {
  TGraphic* g = form->bmpBackground->Bitmap()->Graphic();
  if (!g || g->Empty()) return clNone;
  TBitmap copy;
  copy.SetSize(g->Width(), g->Height());
  copy.Canvas()->Draw(0, 0, g);
  return copy.Canvas()->Pixel(1, 1);
}

TEST_F(MainWindowMendsTest, ASavedSkinThatCannotBeUsedFallsBackToDefaultThenToTheDesignedLook) {
  using skinfixtures::SolidBmp;
  const skinfixtures::TEntries goodDefault = {{"main-bg-01.jpg", skinfixtures::SolidJpeg(8, 8, clBlue)}};
  struct Case {
    const char* what;
    std::string savedPack;  // bytes of "data/skins/Broken.skin"
    bool defaultThere;
    std::string expectedName;
    bool expectOpen;
  } cases[] = {
      {"undecodable picture", skinfixtures::PackBytes(SolidBmp(clWhite), {{"main-bg-01.jpg", "garbage"}}), true,
       "default", true},
      {"undecodable picture, no default", skinfixtures::PackBytes(SolidBmp(clWhite), {{"main-bg-01.jpg", "xx"}}),
       false, "default", false},
      {"missing skin", "", true, "default", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    skinfixtures::ProgramFolder folder;  // a fresh program folder each time
    if (!c.savedPack.empty()) folder.Put("data/skins/Broken.skin", c.savedPack);
    if (c.defaultThere)
      folder.Put("data/skins/default.skin", skinfixtures::PackBytes(SolidBmp(clWhite), goodDefault));
    folder.Put("Larkspur.ini", "[Defaults]\ndeveloper.mode=1\nSkin=Broken\n");
    std::string told;  // the user hears why the saved skin is not shown
    WhenShown([] { return frmMessage; }, [&told] {
      told = frmMessage->lblMessage->Caption();
      frmMessage->SetModalResult(mrOk);
    });
    ASSERT_NO_THROW(Start());
    EXPECT_NE(told.find("\"Broken\""), std::string::npos) << told;
    EXPECT_EQ(frmMain->SkinPack()->Name(), c.expectedName);
    EXPECT_EQ(frmMain->SkinPack()->State() != TSkinPack::kClosed, c.expectOpen);
    if (c.expectOpen) EXPECT_TRUE(NearColour(ColorToRGB(BackgroundOf(frmMain)), clBlue));
    else EXPECT_EQ(BackgroundOf(frmMain), clNone);  // nothing of the broken skin stays
    CloseAndFree();
    EXPECT_EQ(TIniFile(folder.path() + "Larkspur.ini").ReadString("Defaults", "Skin", "?"), "default");
  }
}

TEST_F(MainWindowMendsTest, AnEmptyStarPictureCountsAsTheDesignedStarWidth) {
  PutSkin("NoStars", jukebox_test::FlatSkin(0));
  WriteIni("[Defaults]\ndeveloper.mode=1\nSkin=NoStars\n");
  WriteCatalogue({{"Song", "Singer"}});
  // Pictures of no bytes make a damaged skin: the user is told, and the
  // window shows its plain look.
  WhenShown([] { return frmMessage; }, [] { frmMessage->SetModalResult(mrOk); });
  Start();
  EXPECT_EQ(frmMain->StarWidth(), 15);
  InjectClick(OnRow(0, 458 - 162 + 3 * 15 - 7, 20));  // three designed stars in
  Pump();
  EXPECT_EQ(frmMain->EntryOfRow(0)->Entry->Rating, 3);
}

TEST_F(MainWindowMendsTest, AnUnreadableSettingsFileIsKeptAndTheCatalogueStillSaved) {
  // A folder where the settings file should be reads as nothing and cannot
  // be read back, as a file without read permission cannot (for any user).
  folder_.Put("Larkspur.ini/inside", "kept");
  WriteCatalogue({{"Song", "Singer"}});
  Start();
  frmMain->EntryOfRow(0)->Entry->PlayCount = 7;  // only the close's save writes it
  int boxes = 0;
  std::string told;
  AnswerModal(
      frmMessage,
      [&] {
        frmMain->Close();
        return 0;
      },
      [&] {
        ++boxes;
        told = frmMessage->lblMessage->Caption();
        InjectKeyPress(VK_RETURN);
      });
  EXPECT_EQ(boxes, 1);
  EXPECT_NE(told.find("settings"), std::string::npos) << told;
  Application->ResetForTests();
  ForgetWindows();
  EXPECT_EQ(testsupport::ReadFile(folder_.path() + "Larkspur.ini/inside"), "kept");
  EXPECT_EQ(ReadCatalogue().at(0).PlayCount, 7);
}

}  // namespace
