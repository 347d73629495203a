// The control gallery on an 800x600 headless screen: its picture is written
// to test-output/ui_gallery.png for a human to look at, and a few controls'
// pixels are checked where each control should have painted them.
#include <filesystem>

#include "platform/display/Display.h"
#include "platform/gfx/Charsets.h"
#include "tests/platform/ui/WindowFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/gallery/GalleryArt.h"
#include "tests/tools/gallery/GalleryForm.h"

class GalleryTest : public WindowFixture {
 protected:
  std::string MonitorSpec() const override { return "800x600"; }
  void SetUp() override {
    WindowFixture::SetUp();
    Application->ResetForTests();
    gallery = new TGalleryForm(nullptr);
    gallery->Show();
    Pump();
  }
  void TearDown() override {
    delete gallery;
    Application->ResetForTests();
    WindowFixture::TearDown();
  }

  // The screen pixel at a point of a control's client area.
  static COLORREF PixelOf(TControl* control, int x, int y) {
    const TPoint p = control->ClientToScreen({x, y});
    return ScreenPixel(p.X, p.Y);
  }

  TGalleryForm* gallery = nullptr;
};

TEST_F(GalleryTest, TheFormFillsTheScreenAndItsPictureIsWritten) {
  EXPECT_EQ(gallery->BoundsRect(), Rect(0, 0, 800, 600));
  const std::string png = testsupport::OutputDir() + "/ui_gallery.png";
  std::filesystem::remove(png);
  ASSERT_TRUE(Display().SaveScreenPng(png));
  EXPECT_GT(std::filesystem::file_size(png), 10'000u);  // a whole form, not a blank
  // Between the columns only the form's face shows.
  const TPoint gap = gallery->ClientToScreen({262, 300});
  EXPECT_EQ(ScreenPixel(gap.X, gap.Y), ColorToRGB(clBtnFace));
}

TEST_F(GalleryTest, EachPictureControlPaintsItsOwnContent) {
  // The paint box: the lane's background in a corner with no note bar.
  EXPECT_EQ(PixelOf(gallery->Lane(), 2, 2), ColorToRGB(kLaneColor));
  // The image: the sleeve centred, its gradient starting at its top row.
  TImage* image = gallery->Sleeve();
  const int left = (image->Width() - 80) / 2, top = (image->Height() - 80) / 2;
  EXPECT_EQ(PixelOf(image, left + 1, top), ColorToRGB(0x2050E0));
  EXPECT_EQ(PixelOf(image, left - 1, top + 40), ColorToRGB(image->Parent()->Color()));
}

TEST_F(GalleryTest, ProgressBarsFillInProportionToTheirPosition) {
  struct TCase {
    TCustomProgressBar* bar;
    TColor filled, empty;
  } cases[] = {
      {gallery->Loading(), clHighlight, gallery->Loading()->Color()},
      {gallery->Volume(), gallery->Volume()->ColorElement(), gallery->Volume()->Color()},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.bar->ClassName());
    const int inside = c.bar->Width() - 2, middle = c.bar->Height() / 2;
    const int edge = 1 + inside * c.bar->Position() / 100;
    EXPECT_EQ(PixelOf(c.bar, edge - 2, middle), ColorToRGB(c.filled));
    EXPECT_EQ(PixelOf(c.bar, edge + 2, middle), ColorToRGB(c.empty));
  }
}

TEST_F(GalleryTest, TheSelectedSongRowIsHighlightedAndTheOthersAreNot) {
  TListBox* songs = gallery->Songs();
  ASSERT_EQ(songs->ItemIndex(), 0);
  const TRect first = songs->ItemRect(0), second = songs->ItemRect(1);
  EXPECT_EQ(first.Height(), 34);
  // The right end of a row holds no text: only its background.
  EXPECT_EQ(PixelOf(songs, first.Right - 3, first.Top + 3), ColorToRGB(clHighlight));
  EXPECT_EQ(PixelOf(songs, second.Right - 3, second.Top + 3), ColorToRGB(clWindow));
}

TEST_F(GalleryTest, BothEditsShowTheirTextInTheirCharacterSet) {
  // Each edit drew its text: ink beyond its background and selection.
  for (TEdit* edit : {gallery->WesternEdit(), gallery->ChineseEdit()}) {
    SCOPED_TRACE(edit->Text());
    int inked = 0;
    for (int x = 4; x < 120; ++x)
      for (int y = 4; y < edit->Height() - 4; ++y)
        if (PixelOf(edit, x, y) != ColorToRGB(clWindow) && PixelOf(edit, x, y) != ColorToRGB(clHighlight)) ++inked;
    EXPECT_GT(inked, 100) << inked;
  }
  EXPECT_EQ(CharsetToUtf8(gallery->ChineseEdit()->Text(), CHINESEBIG5_CHARSET), "卡拉OK 歌曲");
}
