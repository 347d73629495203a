// The splash and the about box: how long the splash shows, what it shows
// before and after its reveal, the about box over it, and the news button.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "jukebox/AboutBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Memo.h"
#include "skinctl/BmpButton.h"
#include "tests/jukebox/JukeboxFixture.h"

namespace {

// A window over the whole screen in 16 x 16 cells of colours of their own:
// a picture of another place of it shows other colours.
COLORREF CellColour(TPoint screen) {
  const int column = screen.X / 16, row = screen.Y / 16;
  return RGB((column * 4) & 0xFF, (row * 5) & 0xFF, (column * 7 + row * 3) & 0xFF);
}

class SplashTest : public JukeboxFixture {
 protected:
  void SetUp() override {
    JukeboxFixture::SetUp();
    // The designed splash: a picture of one colour the reveal brings in.
    folder_.Put("data/forms/splash.bmp", skinfixtures::SolidBmp(432, 397, clRed, clRed));
    folder_.Put("Larkspurlic.txt", "Licence line one\nLine two\n");
    splash = new TfrmTransition(Application);
  }
  // Shows the splash; returns the driven milliseconds it stayed.
  uint64_t ShowTimed(const std::function<void()>& whileUp = {}) {
    if (whileUp) MainLoop().Post(whileUp);
    const uint64_t start = NowMs();
    splash->ShowSplash();
    return NowMs() - start;
  }
  // Shows a window of cells (CellColour) over the whole screen.
  void ShowBackdrop() {
    auto* backdrop = new TForm(Application);
    backdrop->SetBorderStyle(bsNone);
    backdrop->SetBoundsRect(Screen->DesktopRect());
    backdrop->OnPaint = [backdrop](TObject*) {
      TCanvas* c = backdrop->Canvas();
      for (int y = 0; y < backdrop->Height(); y += 16)
        for (int x = 0; x < backdrop->Width(); x += 16) {
          c->Brush()->SetColor(TColor(CellColour(backdrop->ClientToScreen({x, y}))));
          c->FillRect(Bounds(x, y, 16, 16));
        }
    };
    backdrop->Show();
    Pump();
  }
  TfrmTransition* splash = nullptr;
};

TEST_F(SplashTest, ItShowsTheDesktopUntilTheRevealThenItsPictureForItsTime) {
  ShowBackdrop();
  splash->SetSplashDuration(6000);
  // Client points of the splash: its middle and near each corner.
  const TPoint points[] = {{216, 150}, {20, 20}, {411, 20}, {20, 376}, {411, 376}};
  std::vector<COLORREF> before, under;
  const uint64_t shown = ShowTimed([&] {
    Pump();
    for (TPoint p : points) {
      before.push_back(PixelOf(splash, p.X, p.Y));
      under.push_back(CellColour(splash->ClientToScreen(p)));
    }
  });
  EXPECT_EQ(before, under);
  EXPECT_GE(shown, 6000u);
  EXPECT_LE(shown, 6000u + 30);
  EXPECT_FALSE(splash->Visible());
  EXPECT_TRUE(splash->Label1->Visible());
  EXPECT_EQ(splash->btnAbout->Top(), 339);
  EXPECT_TRUE(splash->btnAbout->Visible());
  // The version of a file that is not the running program: four zeros.
  EXPECT_EQ(splash->Label1->Caption(), "Vers. 0.0.0.0");
}

// The version label holds its whole text, the dots on the baseline included.
TEST_F(SplashTest, TheVersionLabelIsAsLargeAsItsText) {
  splash->SetSplashDuration(1);
  ShowTimed();
  TLabel* label = splash->Label1;
  TBitmap measure;
  measure.Canvas()->Font()->Assign(label->Font());
  EXPECT_GE(label->Height(), measure.Canvas()->TextHeight(label->Caption()));
  EXPECT_GE(label->Width(), measure.Canvas()->TextWidth(label->Caption()));
}

TEST_F(SplashTest, AShortDisplayTimeClosesAtTheFirstTickAfterTheReveal) {
  splash->SetSplashDuration(1);
  const uint64_t shown = ShowTimed();
  EXPECT_LE(shown, 30u);
  EXPECT_TRUE(splash->Label1->Visible());  // the reveal ran all the same
}

TEST_F(SplashTest, AboutOpensOverTheSplashWhichClosesOnlyAfterIt) {
  splash->SetSplashDuration(2000);
  uint64_t aboutClosedAt = 0;
  const uint64_t start = NowMs();
  const uint64_t shown = ShowTimed([&] {
    splash->Timer1Timer(splash->Timer1);  // the reveal shows the buttons
    AnswerModal([] { return static_cast<TCustomForm*>(frmAbout); },
                [&] {
                  splash->btnAboutClick(splash->btnAbout);
                  return 0;
                },
                [&] {
                  EXPECT_TRUE(frmAbout->Visible());
                  EXPECT_TRUE(splash->Visible());
                  EXPECT_EQ(frmAbout->Label3->Caption(), splash->Label1->Caption());
                  // The two lines of one paragraph, joined for the box to wrap.
                  EXPECT_EQ(frmAbout->Memo1->Lines()->Count(), 1);
                  EXPECT_EQ(frmAbout->Memo1->Lines()->Strings(0), "Licence line one Line two");
                  RunFor(3000);  // past the splash's time
                  EXPECT_TRUE(splash->Visible());
                  aboutClosedAt = NowMs();
                  frmAbout->btnOk->OnClick(frmAbout->btnOk);
                });
  });
  EXPECT_GE(aboutClosedAt - start, 3000u);
  EXPECT_GE(shown, aboutClosedAt - start);
  EXPECT_LE(shown, aboutClosedAt - start + 30);
}

// The shipped licence is written in lines of up to 75 characters, wider than
// the box: each paragraph is wrapped to the box, so the box shows as many
// lines as the paragraphs take at its width, none broken short.
TEST_F(SplashTest, TheAboutBoxWrapsTheLicenceToItsWidth) {
  const std::string licence = testsupport::ReadFile(SHIPPED_LICENCE);
  folder_.Put("Larkspurlic.txt", licence);
  std::vector<std::string> paragraphs{""};
  std::string line;
  std::istringstream lines(licence);
  while (std::getline(lines, line)) {
    if (line.find_first_not_of(" \r") == std::string::npos) {
      paragraphs.push_back("");
      paragraphs.push_back("");
    } else {
      const size_t text = line.find_first_not_of(' ');
      paragraphs.back() += (paragraphs.back().empty() ? line : " " + line.substr(text));
    }
  }
  auto* about = new TfrmAbout(Application);
  TMemo* shown = about->Memo1;
  auto* probe = new TMemo(about);  // the box's to free
  probe->SetParent(about);
  probe->SetBoundsRect(shown->BoundsRect());
  probe->SetBorderStyle(shown->BorderStyle());
  probe->SetScrollBars(shown->ScrollBars());
  probe->Font()->Assign(shown->Font());
  for (const std::string& paragraph : paragraphs) probe->Lines()->Add(paragraph);
  ASSERT_GT(probe->LineCount(), 30) << "the licence is long enough to show the wrap";
  EXPECT_EQ(shown->LineCount(), probe->LineCount());
  delete about;
}

TEST_F(SplashTest, TheNewsButtonWorksOnlyWithAnAddressAndAsksInTheLanguage) {
  EXPECT_FALSE(splash->btnLastNews->Enabled());
  splash->SetSplashNewsAddress("https://news.example/latest");
  EXPECT_TRUE(splash->btnLastNews->Enabled());
  EXPECT_EQ(splash->NewsPage(), "https://news.example/latest");
  splash->SetSplashLinkParameters("fr");
  EXPECT_EQ(splash->NewsPage(), "https://news.example/latest?lang=fr");
  splash->SetSplashNewsAddress("");
  EXPECT_FALSE(splash->btnLastNews->Enabled());
}

// Where a button's glyph is keyed (the shipped glyphs have round corners)
// the splash picture shows, enabled or not; the news button is disabled
// without an address.
TEST_F(SplashTest, TheButtonsShowThePictureWhereTheirGlyphsAreKeyed) {
  for (const char* button : {"btn-splash-about", "btn-splash-news"})
    for (const char* face : {"-up.bmp", "-un.bmp", "-active.bmp", "-down.bmp"})
      folder_.Put(std::string("data/forms/") + button + face, skinfixtures::SolidBmp(109, 33, clBlue, clFuchsia));
  delete splash;
  splash = new TfrmTransition(Application);
  splash->SetSplashDuration(2000);
  std::vector<COLORREF> keyed, faces;
  ShowTimed([&] {
    splash->Timer1Timer(splash->Timer1);  // the reveal shows the buttons
    Pump();
    for (TepBMPButton* button : {splash->btnAbout, splash->btnLastNews}) {
      keyed.push_back(PixelOf(splash, button->Left(), button->Top() + button->Height() - 1));
      faces.push_back(PixelOf(splash, button->Left() + 50, button->Top() + 16));
    }
  });
  EXPECT_EQ(keyed, (std::vector<COLORREF>{COLORREF(clRed), COLORREF(clRed)}));
  EXPECT_EQ(faces, (std::vector<COLORREF>{COLORREF(clBlue), COLORREF(clBlue)}));
}

TEST_F(SplashTest, TheMainWindowTakesTheWebPagesFromItsSettings) {
  WriteIni("[Defaults]\ndeveloper.mode=1\n[Web]\nshop=https://shop.example/?a=1\nupdate=\n");
  Start();
  EXPECT_EQ(frmMain->State().settings.shopAddress, "https://shop.example/?a=1");
  EXPECT_EQ(frmMain->State().settings.updateAddress, "");
  EXPECT_EQ(frmMain->State().settings.newsAddress, "");
  EXPECT_EQ(frmMain->State().PageWithLanguage(""), "");
}

}  // namespace
