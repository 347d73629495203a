// The singing screen's skin and background menu: the background a skin asks
// for, the [Player] keys, the wallpapers cut from "playerBkg.jpg", and the
// menu and next button over a plugin folder the test lays out.
#include <gtest/gtest.h>

#include "platform/automation/InputInjection.h"
#include "platform/core/Files.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Charsets.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "platform/ui/Menus.h"
#include "platform/core/Thread.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PaintBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/SpeedButton.h"
#include "services/SkinPack.h"
#include "singing/BackgroundMenu.h"
#include "singing/BarViewer.h"
#include "singing/DisplayFire.h"
#include "singing/DisplayNone.h"
#include "singing/KenBurn.h"
#include "singing/LyricViewer.h"
#include "singing/PlayerSkin.h"
#include "singing/StageDisplays.h"
#include "singing/StagePhotos.h"
#include "singing/StaticPhoto.h"
#include "skinctl/ImagePanel.h"
#include "skinctl/PictureHolder.h"
#include "tests/singing/ScreenFixture.h"

namespace screentest {
namespace {

// A program folder of plugins laid out by each test, no screen.
class StageChoice : public ::testing::Test {
 protected:
  // The stage lookups are checked against the plugins the helpers below write under data/plugins,
  // beside this program path.
  void SetUp() override { SetProgramPathOverride(dir_.file("Larkspur")); }
  // An empty override lets later tests see the default program path again.
  void TearDown() override { SetProgramPathOverride(""); }
  // ASSERT_TRUE inside a void helper returns only from the helper, so a failed creation is
  // reported but the test carries on.
  void Folder(const std::string& path) { ASSERT_TRUE(ForceDirectories(dir_.file("data/plugins/" + path))); }
  // Only the file's name and existence matter; the contents are a placeholder.
  void File(const std::string& path) { testsupport::WriteFile(dir_.file("data/plugins/" + path), "x"); }
  testsupport::TempDir dir_;
};

TEST_F(StageChoice, TheStyleAndParameterASkinAsksFor) {
  // The fireworks folder exists. discophoto holds one set with a picture and one empty set. photo
  // holds a hidden folder and a picture. outside.jpg lies directly in the plugins folder.
  Folder("fireworks");
  Folder("discophoto/set1");
  File("discophoto/set1/a.jpg");
  Folder("discophoto/empty");
  Folder("photo/.hidden");
  File("photo/a.jpg");
  File("outside.jpg");
  struct Case {
    const char* style;
    const char* param;
    int kind;
    const char* chosen;
  };
  // The style is matched without regard to case, and -1 means no stage. Black needs no folder. A
  // parameter is kept only when it names one non-empty entry directly inside the kind's folder.
  // Anything else falls back to "": a missing or empty name, "..", ".", a nested path, a path
  // leaving the folder or an absolute path.
  const Case cases[] = {
      {"Fireworks", "", skFireworks, ""},
      {"FIREWORKS", "nothing", skFireworks, ""},
      {"black", "", skBlackScreen, ""},  // no folder needed
      {"Black", "a.jpg", skBlackScreen, ""},
      {"slide", "", -1, ""},  // its folder is missing
      {"", "a.jpg", -1, ""},
      {"sunset", "", -1, ""},
      {"photo", "a.jpg", skPhoto, "a.jpg"},
      {"PHOTO", "a.jpg", skPhoto, "a.jpg"},  // the kind's own folder, whatever the style's case
      {"DiscoPhoto", "set1", skDiscoPhoto, "set1"},
      {"discophoto", "empty", skDiscoPhoto, ""},  // an empty folder is the default
      {"discophoto", "missing", skDiscoPhoto, ""},
      {"photo", "../outside.jpg", skPhoto, ""},  // one name inside the folder, nothing else
      {"photo", "..", skPhoto, ""},
      {"photo", ".", skPhoto, ""},
      {"discophoto", "set1/a.jpg", skDiscoPhoto, ""},
      {"photo", "/etc/passwd", skPhoto, ""},
  };
  // Streaming the style and parameter into each failure names the case that broke.
  for (const Case& c : cases) {
    const TPreferredStage stage = PreferredStage(c.style, c.param);
    EXPECT_EQ(stage.Kind, c.kind) << c.style << " " << c.param;
    EXPECT_EQ(stage.Parameter, c.chosen) << c.style << " " << c.param;
  }
}

TEST_F(StageChoice, TheMenuListsFoldersAndPicturesByTheirRealNames) {
  // The hidden folder and the .txt file must stay out of the menu, while a picture with a
  // capitalised extension belongs in it.
  Folder("photo/Rock&Roll");
  Folder("photo/.hidden");
  File("photo/beach.JPEG");
  File("photo/sea.jpg");
  File("photo/notes.txt");
  TMenuItem item(nullptr);
  // This leftover sub-item is absent from the expected list, so filling has to drop earlier items
  // first.
  item.Add(new TMenuItem(nullptr));  // a sub-item of an earlier filling
  // The last argument true lists pictures as well as folders.
  EXPECT_TRUE(FillPluginMenu(&item, StagePluginsFolder() + "photo", nullptr, true));
  std::vector<std::pair<std::string, std::string>> items;
  for (int i = 0; i < item.Count(); ++i) {
    auto* sub = dynamic_cast<TPluginMenuItem*>(item.Items(i));
    ASSERT_NE(sub, nullptr);
    items.push_back({sub->Caption(), sub->Choice()});
  }
  // The order is not byte order, since "Rock" sorts between "beach" and "sea". Each Caption
  // doubles the ampersand, while Choice keeps the real name for selecting.
  EXPECT_EQ(items, (std::vector<std::pair<std::string, std::string>>{
                       {"beach.JPEG", "beach.JPEG"}, {"Rock&&Roll", "Rock&Roll"}, {"sea.jpg", "sea.jpg"}}));
  EXPECT_TRUE(item.Visible());

  // With pictures excluded, refilling the same item leaves only the Rock&Roll folder.
  EXPECT_TRUE(FillPluginMenu(&item, StagePluginsFolder() + "photo", nullptr, false));
  EXPECT_EQ(item.Count(), 1) << "folders only";
  // No slide folder exists, so filling fails and the item is hidden.
  EXPECT_FALSE(FillPluginMenu(&item, StagePluginsFolder() + "slide", nullptr, true));
  EXPECT_FALSE(item.Visible());
}

TEST_F(StageChoice, WithOnlyPhotoTheNextButtonAlwaysStepsToIt) {
  Folder("photo");
  // With only photo present, every kind steps to photo, photo included.
  for (int kind = 0; kind < kStageKinds; ++kind) EXPECT_EQ(NextStageKind(kind), skPhoto) << kind;
  // The program path moves where no plugin folder exists.
  SetProgramPathOverride(dir_.file("elsewhere/Larkspur"));
  EXPECT_EQ(NextStageKind(skSlideShow), skSlideShow) << "none found: the kind stays";
}

// The kinds cycle slide, disco, fireworks, photo, black, then back to slide, and each steps to the
// next kind whose folder exists. With only slide and photo, fireworks skips ahead to photo and
// black wraps round to slide.
TEST_F(StageChoice, TheNextButtonStepsToTheNextKindWhoseFolderIsThere) {
  struct Case {
    int from, next;
  };
  const Case slideAndPhoto[] = {{skSlideShow, skPhoto}, {skDiscoPhoto, skPhoto}, {skFireworks, skPhoto},
                                {skPhoto, skSlideShow}, {skBlackScreen, skSlideShow}};
  Folder("slide");
  Folder("photo");
  for (const Case& c : slideAndPhoto) EXPECT_EQ(NextStageKind(c.from), c.next) << c.from;
  const Case all[] = {{skSlideShow, skDiscoPhoto}, {skDiscoPhoto, skFireworks}, {skFireworks, skPhoto},
                      {skPhoto, skBlackScreen}, {skBlackScreen, skSlideShow}};
  // Unlike PreferredStage, the next button reaches black only once a "blackscreen" folder exists.
  for (const char* kind : {"discophoto", "fireworks", "blackscreen"}) Folder(kind);
  for (const Case& c : all) EXPECT_EQ(NextStageKind(c.from), c.next) << c.from;
}

// The screen over the stage plugins of the fixture, and skins in folders.
class PlayerSkin : public ScreenFixture {
 protected:
  // Folder skins are switched on only for this fixture and switched off again in TearDown, so
  // other tests keep the default.
  void SetUp() override {
    ScreenFixture::SetUp();
    SetSkinFoldersAllowed(true);
    MakeScreen();
  }
  void TearDown() override {
    SetSkinFoldersAllowed(false);
    ScreenFixture::TearDown();
  }

  // A JPEG of width x height: the top band red, the score meter's rectangle
  // green, the bottom band blue, grey elsewhere.
  std::string Background(int width, int height) {
    // The bands match what the wallpaper test expects: a 71-pixel top, a 166-pixel bottom, and the
    // meter rectangle in between. Their distinct colours let each cut be recognised.
    TBitmap bitmap;
    bitmap.SetSize(width, height);
    TCanvas* canvas = bitmap.Canvas();
    const auto fill = [canvas](TRect r, TColor c) {
      canvas->Brush()->SetColor(c);
      canvas->FillRect(r);
    };
    fill(Rect(0, 0, width, height), clGray);
    fill(Rect(0, 0, width, 71), clRed);
    // This rectangle is 673-416 = 257 wide and 62-12 = 50 tall, the size expected of the score
    // wallpaper.
    fill(Rect(416, 12, 673, 62), clLime);
    // For the 64 x 48 picture, height-166 lies above the top edge, so blue is drawn last over the
    // whole picture.
    fill(Rect(0, height - 166, width, height), clBlue);
    const std::string path = dir_.file("bkg.jpg");
    // Even at quality 95, colours come back only near the originals, which is why the checks use
    // NearColour.
    stagepictures::SaveJpeg(bitmap, path, 95);
    // The file's bytes are returned so that SkinFolder can write them as the skin's playerBkg.jpg.
    return testsupport::ReadFile(path);
  }
  // Opens the named folder skin and applies it to the screen with the given character set. A
  // failed open ends only this helper, through ASSERT_TRUE.
  void Apply(const std::string& name, TFontCharset charset = DEFAULT_CHARSET) {
    TSkinPack pack(dir_.file("data/tmp"));
    ASSERT_TRUE(pack.Open(name, false));
    ApplyPlayerSkin(frmMidiLab, &pack, charset, true);
  }
  static TColor WallpaperPixel(TepBitmap* holder, int x, int y) {
    return holder->Bitmap()->Bitmap()->Canvas()->Pixel(x, y);
  }
  // True when the stage shows a display of the class Shown.
  template <class Shown>
  static bool StageShows() {
    // This is false as well when the screen has no bar viewer yet.
    return frmMidiLab->BarViewer() && dynamic_cast<Shown*>(frmMidiLab->BarViewer()->Display()) != nullptr;
  }
};

// Fonts read as a name, an RRGGBB colour and then numbers, the fourth of which is the size (18 for
// the title). Colour keys are RRGGBB, so 112233 becomes RGB(0x11, 0x22, 0x33). The style key asks
// for fireworks with no parameter.
const char* const kPlayerKeys =
    "[Player]\n"
    "title.font=Verdana,FF0000,0,18,1,0,0\n"
    "lyric.font=Tahoma,00FF00,0,20,0,0,0\n"
    "lyric.active.color=0000FF\n"
    "gauge.border.color=112233\n"
    "gauge.on.color=445566\n"
    "gauge.off.color=778899\n"
    "button.text.font=Arial,FFFFFF,0,9,0,0,0\n"
    "button.border.color=AABBCC\n"
    "time.left.color=DDEEFF\n"
    "score.font=Courier New,FFFF00,0,24,1,0,0\n"
    "default.plugin.style=Fireworks\n";

TEST_F(PlayerSkin, ThePlayerKeysDressTheScreenOncePerSkinName) {
  SkinFolder("Night", kPlayerKeys);
  Apply("Night");
  EXPECT_EQ(frmMidiLab->lblInfo1->Font()->Name(), "Verdana");
  // title.font dresses all three information lines, so lblInfo3 takes its size 18.
  EXPECT_EQ(frmMidiLab->lblInfo3->Font()->Size(), 18);
  EXPECT_EQ(frmMidiLab->PaintBox1->Font()->Name(), "Tahoma");
  // The skin sets no unsung colour of its own; it follows the colour in lyric.font.
  EXPECT_EQ(frmMidiLab->LyricViewer()->UnsungColor(), RGB(0x00, 0xFF, 0x00)) << "the lyric font's colour";
  EXPECT_EQ(frmMidiLab->LyricViewer()->SungColor(), RGB(0x00, 0x00, 0xFF));
  EXPECT_EQ(frmMidiLab->progress1->ColorBorder(), RGB(0x11, 0x22, 0x33));
  EXPECT_EQ(frmMidiLab->progress1->ColorElement(), RGB(0x44, 0x55, 0x66));
  EXPECT_EQ(frmMidiLab->progress1->Color(), RGB(0x77, 0x88, 0x99));
  EXPECT_EQ(frmMidiLab->btnPause->Font()->Name(), "Arial");
  EXPECT_EQ(frmMidiLab->btnPlay->ColorBorder(), RGB(0xAA, 0xBB, 0xCC));
  EXPECT_EQ(frmMidiLab->lblTotalTime->Font()->Color(), RGB(0xDD, 0xEE, 0xFF));
  EXPECT_EQ(frmMidiLab->lblScore->Font()->Size(), 24);
  // The requested background is not switched yet; it is only left pending.
  EXPECT_TRUE(frmMidiLab->pendingFlag);
  EXPECT_EQ(frmMidiLab->pendingKind, skFireworks);
  EXPECT_EQ(frmMidiLab->pendingParam, "");

  // The same skin again: only the character set.
  frmMidiLab->lblInfo1->Font()->SetName("Arial");
  frmMidiLab->pendingFlag = false;
  // Applying the same skin name again skips the keys: the font stays Arial and nothing is pending.
  // Only the character set changes, as lblScore shows.
  Apply("Night", CHINESEBIG5_CHARSET);
  EXPECT_EQ(frmMidiLab->lblInfo1->Font()->Name(), "Arial");
  EXPECT_FALSE(frmMidiLab->pendingFlag);
  EXPECT_EQ(frmMidiLab->lblScore->Font()->Charset(), CHINESEBIG5_CHARSET);
}

TEST_F(PlayerSkin, EmptyKeysAndAMissingIniLeaveTheLook) {
  // Empty values count as absent, and this skin has no playerBkg.jpg.
  SkinFolder("Plain", "[Player]\ntitle.font=\ndefault.plugin.style=\n");
  const std::string font = frmMidiLab->lblInfo1->Font()->Name();
  Apply("Plain");
  EXPECT_EQ(frmMidiLab->lblInfo1->Font()->Name(), font);
  EXPECT_FALSE(frmMidiLab->pendingFlag);
}

TEST_F(PlayerSkin, TheBackgroundIsCutIntoTheThreeWallpapers) {
  SkinFolder("Full", "", Background(800, 600));
  Apply("Full");
  TepBitmap* up = frmMidiLab->bmpUpperBkg;
  TepBitmap* bottom = frmMidiLab->bmpBottomBkg;
  TepBitmap* score = frmMidiLab->bmpScoreBkg;
  // The upper wallpaper takes pnlUp's width, not the picture's 800.
  EXPECT_EQ(up->Bitmap()->Width(), frmMidiLab->pnlUp->Width());
  EXPECT_EQ(up->Bitmap()->Height(), 71);
  EXPECT_EQ(bottom->Bitmap()->Height(), 166);
  EXPECT_EQ(score->Bitmap()->Width(), 257);
  EXPECT_EQ(score->Bitmap()->Height(), 50);
  // Each pixel lies well inside its band, away from JPEG blur at the edges.
  EXPECT_TRUE(NearColour(WallpaperPixel(up, 5, 5), clRed));
  EXPECT_TRUE(NearColour(WallpaperPixel(score, 100, 25), clLime));
  EXPECT_TRUE(NearColour(WallpaperPixel(bottom, 100, 100), clBlue));
}

// A picture that does not decode keeps the wallpapers there were and still
// lets the skin's keys apply; a small one is cut as far as it reaches.
TEST_F(PlayerSkin, ACorruptOrSmallBackgroundNeverStopsTheSkin) {
  // A good picture is applied first so the wallpapers have something to keep.
  SkinFolder("Full", "", Background(800, 600));
  Apply("Full");
  SkinFolder("Broken", kPlayerKeys, "\xFF\xD8\xFF\xE0 not really a picture");
  Apply("Broken");
  EXPECT_TRUE(NearColour(WallpaperPixel(frmMidiLab->bmpUpperBkg, 5, 5), clRed));
  EXPECT_EQ(frmMidiLab->lblInfo1->Font()->Name(), "Verdana");
  EXPECT_TRUE(frmMidiLab->pendingFlag);
  // A picture that fails to decode raises no error through OnException.
  EXPECT_TRUE(errors_.empty());

  SkinFolder("Small", "", Background(64, 48));
  Apply("Small");
  // A picture too small to cover the bands still gives wallpapers of full size.
  EXPECT_EQ(frmMidiLab->bmpBottomBkg->Bitmap()->Height(), 166);
  EXPECT_EQ(frmMidiLab->bmpScoreBkg->Bitmap()->Width(), 257);
}

TEST_F(PlayerSkin, APendingBackgroundSwitchesAtTheNextTickOfASong) {
  SkinFolder("Night", kPlayerKeys);
  Apply("Night");
  auto entry = EntryFor(WriteSong(ScaleNotes(3, 400)));
  int kindWhilePlaying = -1;
  bool fireworksShown = false;
  // By 600 ms after the script starts, while the song plays, the fireworks that the skin left
  // pending have to be on the stage.
  Script({{600, [&] {
    kindWhilePlaying = frmMidiLab->displayKind;
    fireworksShown = StageShows<CDisplayFire>();
  }}});
  Sing(entry.get(), SilentDevice());
  EXPECT_EQ(kindWhilePlaying, skFireworks);
  EXPECT_TRUE(fireworksShown);
  // Making the switch clears the pending flag.
  EXPECT_FALSE(frmMidiLab->pendingFlag);
}

TEST_F(PlayerSkin, TheMenuChoosesByRealNameAndTheSameChoiceChangesNothing) {
  // The folder name contains an ampersand, to check that the choice carries the real name rather
  // than the caption.
  ForceDirectories(dir_.file("data/plugins/photo/Rock&Roll"));
  TBitmap photo;
  stagepictures::PaintStagePhoto(photo, 160, 80, 1);
  stagepictures::SaveJpeg(photo, dir_.file("data/plugins/photo/Rock&Roll/stage.jpg"));
  // The menu is built with the screen's ItemClick as handler, pictures included.
  FillPluginMenu(frmMidiLab->itmPhoto, StagePluginsFolder() + "photo", [](TObject* s) { frmMidiLab->ItemClick(s); }, true);
  TMenuItem* rock = nullptr;
  for (int i = 0; i < frmMidiLab->itmPhoto->Count(); ++i)
    if (frmMidiLab->itmPhoto->Items(i)->Caption() == "Rock&&Roll") rock = frmMidiLab->itmPhoto->Items(i);
  ASSERT_NE(rock, nullptr);
  rock->Click();
  EXPECT_EQ(frmMidiLab->displayKind, skPhoto);
  EXPECT_EQ(frmMidiLab->displayParam, "Rock&Roll");
  EXPECT_TRUE(StageShows<CDisplayStaticPhoto>());
  // The display is kept so that clicking the same item again can be compared by identity.
  const CDisplayMovie* display = frmMidiLab->BarViewer()->Display();
  rock->Click();
  EXPECT_EQ(frmMidiLab->BarViewer()->Display(), display) << "the current background is not made again";
  // The black screen takes no parameter, so displayParam is cleared.
  frmMidiLab->itmBlackScreen->Click();
  EXPECT_EQ(frmMidiLab->displayKind, skBlackScreen);
  EXPECT_EQ(frmMidiLab->displayParam, "");
  EXPECT_TRUE(StageShows<CDisplayNone>());
}

// A background whose pictures cannot be read leaves the one shown, and the
// screen goes on naming that one: once the pictures are there, the same
// choice shows them.
TEST_F(PlayerSkin, AFailedSwitchKeepsNamingTheBackgroundShown) {
  const std::string broken = dir_.file("data/plugins/slide/Broken");
  ForceDirectories(broken);
  testsupport::WriteFile(broken + "/stage.jpg", "not a picture at all");
  // The test starts from fireworks, a background that needs no pictures.
  SelectDisplayPlugin(frmMidiLab, skFireworks, "");
  ASSERT_TRUE(StageShows<CDisplayFire>());

  // The slide show cannot load. The fireworks display stays, and so do the kind and parameter
  // naming it.
  SelectDisplayPlugin(frmMidiLab, skSlideShow, "Broken");
  EXPECT_TRUE(StageShows<CDisplayFire>()) << "the fireworks stay";
  EXPECT_EQ(frmMidiLab->displayKind, skFireworks);
  EXPECT_EQ(frmMidiLab->displayParam, "");
  // errors_ is filled through the Application->OnException handler set by the fixture.
  EXPECT_EQ(errors_.size(), 1u) << "the user is told why";

  TBitmap photo;
  stagepictures::PaintStagePhoto(photo, 160, 80, 2);
  // Because displayKind stayed fireworks, the same choice is not treated as the current one, and
  // now that the picture reads it switches.
  ASSERT_TRUE(stagepictures::SaveJpeg(photo, broken + "/stage.jpg"));
  SelectDisplayPlugin(frmMidiLab, skSlideShow, "Broken");
  EXPECT_TRUE(StageShows<CDisplayKenBurn>());
  EXPECT_EQ(frmMidiLab->displayKind, skSlideShow);
  EXPECT_EQ(frmMidiLab->displayParam, "Broken");
}

// The screen's first background (the disco photo) cannot be read: the
// screen shows the black stage and names it, so that the next button steps
// from what shows.
using FirstStage = ScreenFixture;

TEST_F(FirstStage, AScreenWhoseFirstBackgroundCannotShowNamesTheBlackStage) {
  // This is written before MakeScreen, so the screen's first background finds text where its
  // picture should be.
  testsupport::WriteFile(dir_.file("data/plugins/discophoto/default.jpg"), "not a picture at all");
  MakeScreen();
  ASSERT_NE(frmMidiLab->BarViewer(), nullptr);
  EXPECT_NE(dynamic_cast<CDisplayNone*>(frmMidiLab->BarViewer()->Display()), nullptr);
  // Naming the black stage keeps NextStageKind stepping from what actually shows.
  EXPECT_EQ(frmMidiLab->displayKind, skBlackScreen);
  EXPECT_EQ(frmMidiLab->displayParam, "");
  EXPECT_FALSE(errors_.empty()) << "the user is told why";
}

// Titles in Latin-1, in CP1252 and in UTF-8 read as written on the three
// title lines, one song after another, under the Western default.
TEST_F(PlayerSkin, TitlesInLatin1Cp1252OrUtf8ReadAsWritten) {
  // Each title arrives in a different encoding and must read as the expected UTF-8. The last entry
  // repeats the first after the UTF-8 titles, checking that nothing carries over from the previous
  // song.
  const struct {
    const char* text;
    const char* shown;
  } songs[] = {
      {"Fr\xE8re Jacques", "Frère Jacques"},
      {"Fr\xC3\xA8re Jacques", "Frère Jacques"},
      {"\x93" "Fr\xE8re\x94 \x80", "“Frère” €"},
      {"\xE2\x80\x9C" "Fr\xC3\xA8re\xE2\x80\x9D \xE2\x82\xAC", "“Frère” €"},
      {"Fr\xE8re Jacques", "Frère Jacques"},
  };
  for (const auto& song : songs) {
    frmMidiLab->SetTitleText(song.text);
    frmMidiLab->SetSubtitleText(song.text);
    frmMidiLab->SetExtraInfoText(song.text);
    // Each caption is turned back into UTF-8 with its own label's charset, so the check holds
    // whatever charset a line uses.
    for (TLabel* line : {frmMidiLab->lblInfo1, frmMidiLab->lblInfo2, frmMidiLab->lblInfo3})
      EXPECT_EQ(CharsetToUtf8(line->Caption(), line->Font()->Charset()), song.shown) << line->Name();
  }
}

// The menu button pops the menu up only when a background is available, and
// offers each kind only when its folder exists.
TEST_F(PlayerSkin, TheMenuOffersWhatThePluginFolderHolds) {
  // With its folder gone, the black-screen item has to be hidden.
  RemoveDir(dir_.file("data/plugins/blackscreen"));
  bool popped = false;
  // Looks for the menu and closes it; without a menu it runs in the Pump.
  const auto popUp = [&popped] {
    // Posted before the click, this task runs while the menu handles messages, finds the popup
    // window, and ends the menu with Escape.
    MainLoop().Post([&popped] {
      popped = FindWindowA("TPopupMenu", nullptr) != HWND(0);
      if (popped) InjectKeyPress(VK_ESCAPE);
    });
    frmMidiLab->btnPopupPluginClick(nullptr);
    Pump();
  };
  popUp();
  EXPECT_TRUE(popped);
  EXPECT_FALSE(frmMidiLab->itmBlackScreen->Visible());
  EXPECT_TRUE(frmMidiLab->itmFireworks->Visible());
  EXPECT_TRUE(frmMidiLab->itmPhoto->Visible());
  // photo offers only its default.jpg, while slide offers its default.jpg and its default folder.
  EXPECT_EQ(frmMidiLab->itmPhoto->Count(), 1) << "default.jpg";
  EXPECT_EQ(frmMidiLab->itmSlide->Count(), 2) << "default.jpg and the folder default";

  // The program path moves somewhere empty, so no kind has a folder.
  SetProgramPathOverride(dir_.file("empty/Larkspur"));
  popUp();
  EXPECT_FALSE(popped) << "nothing to offer: no menu";
  for (TMenuItem* item : {frmMidiLab->itmPhoto, frmMidiLab->itmDiscoPhoto, frmMidiLab->itmSlide,
                          frmMidiLab->itmFireworks, frmMidiLab->itmBlackScreen})
    EXPECT_FALSE(item->Visible()) << item->Name();
}

TEST_F(PlayerSkin, TheButtonsShowNearTheCornerAndHideTwoSecondsLater) {
  TPanel* buttons = frmMidiLab->pnlPluginCommand;
  EXPECT_FALSE(buttons->Visible());
  // A point at (10, 10) is far from the button panel, so the panel stays hidden.
  frmMidiLab->pnlDisplayMouseMove(nullptr, 0, 10, 10);
  EXPECT_FALSE(buttons->Visible());
  const TRect r = buttons->BoundsRect();
  // The button panel's bounds are converted to pnlDisplay coordinates, 3 pixels in from its
  // top-left corner.
  frmMidiLab->pnlDisplayMouseMove(nullptr, 0, r.Left + 3 - frmMidiLab->pnlDisplay->Left(),
                                  r.Top + 3 - frmMidiLab->pnlDisplay->Top());
  EXPECT_TRUE(buttons->Visible());
  const uint32_t shown = GetTickCount();
  while (buttons->Visible() && GetTickCount() - shown < 5000) CheckSynchronize(20), MainLoop().ProcessMessages();
  const uint32_t hiddenAfter = GetTickCount() - shown;
  // The panel should hide after two seconds; 150 ms of slack covers the 20 ms waits of the loop.
  EXPECT_GE(hiddenAfter, 2000u);
  EXPECT_LE(hiddenAfter, 2150u);
  // Once the panel is hidden, the timestamp it hides by is reset to 0.
  EXPECT_EQ(frmMidiLab->pluginPanelTime, 0u);
}

}  // namespace
}  // namespace screentest
