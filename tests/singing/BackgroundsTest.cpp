// The stage backgrounds: photo lists of image sets, each kind built and
// rendered from a fixed seed, clean failures for missing or unreadable
// pictures, and what the disco photo and the slide show draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>

#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Jpeg.h"
#include "singing/DiscoPhoto.h"
#include "singing/KenBurn.h"
#include "singing/StageDisplays.h"
#include "singing/StagePhotos.h"
#include "singing/StageRandom.h"
#include "singing/StageWindow.h"
#include "singing/StaticPhoto.h"
#include "tests/singing/SurfacePixels.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/stage/StagePictures.h"

using namespace stagetest;

namespace {

// A program folder with the stage's picture folders and small photos.
class Backgrounds : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramPathOverride(dir_.file("Larkspur"));
    stagepictures::MakeStagePlugins(dir_.path(), 200, 100);
    SeedStageRandom(7);
  }
  void TearDown() override { SetProgramPathOverride(""); }

  std::string Plugins(const std::string& rest) { return dir_.path() + "/data/plugins/" + rest; }
  void Photo(const std::string& rest, int width, int height, int variant = 0) {
    TBitmap b;
    stagepictures::PaintStagePhoto(b, width, height, variant);
    ASSERT_TRUE(stagepictures::SaveJpeg(b, Plugins(rest)));
  }
  // A photo of one colour (0x00RRGGBB).
  void SolidPhoto(const std::string& rest, uint32_t colour, int width = 200, int height = 100) {
    TBitmap b;
    b.SetPixelFormat(pf32bit);
    b.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
      auto* row = static_cast<uint32_t*>(b.ScanLine(y));
      std::fill(row, row + width, colour);
    }
    ASSERT_TRUE(stagepictures::SaveJpeg(b, Plugins(rest)));
  }
  std::unique_ptr<CDisplayMovie> Open(int kind, const std::string& imageSet = "") {
    std::string error;
    auto display = OpenStageDisplay(kind, &window_, window_.ClientRect(), imageSet, error);
    EXPECT_TRUE(display) << error;
    return display;
  }
  // Frames at the singing screen's tick, with a few notes on the lane.
  void RenderFrames(CDisplayMovie& display, int frames) {
    display.SetStartTick(GetTickCount());
    display.SetWindow(48, 72, 0, 2000);
    display.AddNote(0, 600, 60);
    display.AddNote(700, 1500, 67);
    for (int f = 0; f < frames; ++f) {
      Sleep(100);
      display.MatchVoicePitch(f % 3 == 0 ? -1 : 7, 4, 12);
      ASSERT_TRUE(display.Render()) << "frame " << f;
    }
  }

  testsupport::TempDir dir_;
  TDrivenClockScope clock_;
  TBitmapStageWindow window_{160, 80};
};

std::vector<std::string> Names(const std::vector<std::string>& paths) {
  std::vector<std::string> names;
  for (const auto& p : paths) names.push_back(ExtractFileName(p));
  return names;
}

TEST_F(Backgrounds, ImageSetsNameAJpegFileOrAFolderOfThemElseTheDefault) {
  ForceDirectories(Plugins("photo/set/inner.jpg"));
  ForceDirectories(Plugins("photo/empty"));
  for (const char* name : {"photo/night.jpeg", "photo/cover.png", "photo/set/b.JPG",
                           "photo/set/a.jpg", "photo/set/notes.txt"})
    testsupport::WriteFile(Plugins(name), "x");
  struct Case {
    const char* folder;
    const char* imageSet;
    std::vector<std::string> photos;
  };
  const Case cases[] = {
      {"photo", "", {"default.jpg"}},  // no "default" entry in the folder
      {"photo", "night.jpeg", {"night.jpeg"}},
      {"photo", "NIGHT.JPEG", {"night.jpeg"}},  // found whatever the case
      {"photo", "cover.png", {"default.jpg"}},
      {"photo", "missing", {"default.jpg"}},
      {"photo", "set", {"a.jpg", "b.JPG"}},  // files only, JPEG only
      {"photo", "empty", {"default.jpg"}},
      {"slide", "", {"stage-1.jpg", "stage-2.jpg", "stage-3.jpg"}},  // "default" is a folder
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " / " + c.imageSet);
    const auto photos = ListStagePhotos(c.folder, c.imageSet);
    EXPECT_EQ(Names(photos), c.photos);
    EXPECT_EQ(photos[0].rfind(dir_.path() + "/data/plugins/", 0), 0u);
  }
}

TEST_F(Backgrounds, EveryKindRendersTheSameFramesFromTheSameSeed) {
  for (int kind : {int(skSlideShow), int(skDiscoPhoto), int(skFireworks), int(skPhoto),
                   int(skBlackScreen), 9}) {
    SCOPED_TRACE(testing::Message() << "kind " << kind);
    TBitmap frames[2];
    for (TBitmap& frame : frames) {
      SeedStageRandom(42);
      auto display = Open(kind);
      ASSERT_TRUE(display);
      RenderFrames(*display, 6);
      frame.Assign(&window_.Picture());
      window_.Picture().Canvas()->Brush()->SetColor(clBlack);
      window_.Picture().Canvas()->FillRect(window_.ClientRect());
    }
    ASSERT_EQ(frames[0].Width(), 160);
    for (int y = 0; y < 80; ++y)
      ASSERT_EQ(std::memcmp(frames[0].ScanLine(y), frames[1].ScanLine(y), 160 * 4), 0) << y;
    // Something of the background or the lane is on the stage.
    int lit = 0;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 160; ++x) lit += PixelAt(frames[0], x, y) != 0;
    EXPECT_GT(lit, 100);
  }
  EXPECT_EQ(CDisplayMovie::LiveDisplays(), 0);
}

TEST_F(Backgrounds, MissingOrUnreadablePicturesFailTheSwitchCleanly) {
  const std::pair<int, const char*> kinds[] = {
      {skSlideShow, "slide"}, {skDiscoPhoto, "discophoto"}, {skPhoto, "photo"}};
  for (const auto& [kind, folder] : kinds) {
    SCOPED_TRACE(folder);
    const std::string set = std::string(folder) + "/broken";
    ForceDirectories(Plugins(set));
    testsupport::WriteFile(Plugins(set + "/garbage.jpg"), "not a picture at all");
    std::string error;
    EXPECT_FALSE(OpenStageDisplay(kind, &window_, window_.ClientRect(), "broken", error));
    EXPECT_FALSE(error.empty());

    // Without the default picture an unknown image set has nothing to show.
    DeleteFile(Plugins(std::string(folder) + "/default.jpg"));
    error.clear();
    EXPECT_FALSE(OpenStageDisplay(kind, &window_, window_.ClientRect(), "missing", error));
    EXPECT_NE(error.find("default.jpg"), std::string::npos) << error;
  }
  EXPECT_EQ(window_.Presents(), 0);
  EXPECT_EQ(CDisplayMovie::LiveDisplays(), 0);
  // The kinds that need no pictures still open.
  EXPECT_TRUE(Open(skFireworks));
  EXPECT_TRUE(Open(skBlackScreen));
}

TEST_F(Backgrounds, StillPhotoIsShownAsDecoded) {
  auto display = Open(skPhoto);
  ASSERT_TRUE(display);
  Sleep(100);
  ASSERT_TRUE(display->Render());
  TJPEGImage jpeg;
  jpeg.LoadFromFile(Plugins("photo/default.jpg"));
  TBitmap& decoded = *jpeg.Bitmap();
  for (int y = 0; y < 80; y += 9)
    for (int x = 0; x < 160; x += 11)
      ASSERT_EQ(PixelAt(window_.Picture(), x, y), PixelAt(decoded, x, y)) << x << "," << y;
}

TEST_F(Backgrounds, DiscoTilesCoverOnlyThePhotoAndTheirLookIsATable) {
  Photo("discophoto/narrow.jpg", 100, 60);
  auto display = Open(skDiscoPhoto, "narrow.jpg");
  ASSERT_TRUE(display);
  const CDiscoPhoto& disco = static_cast<CDisplayDiscophoto&>(*display).Holder();
  EXPECT_EQ(disco.Alphas(), (std::array<int, 8>{150, 157, 165, 172, 180, 187, 195, 202}));
  EXPECT_EQ(std::set<int>(disco.Order().begin(), disco.Order().end()).size(), 8u);
  for (uint32_t c : disco.Colors()) EXPECT_EQ(c & 0xFF, 100u);
  Sleep(100);
  ASSERT_TRUE(display->Render());
  for (int y = 0; y < 80; y += 5) EXPECT_EQ(PixelAt(window_.Picture(), 130, y), 0u) << y;
  EXPECT_EQ(PixelAt(window_.Picture(), 50, 70), 0u);  // below the photo
  EXPECT_NE(PixelAt(window_.Picture(), 2, 2), 0u);  // a tile's edge, untinted
}

TEST_F(Backgrounds, DiscoPhotoChangesEverySevenSeconds) {
  ForceDirectories(Plugins("discophoto/two"));
  Photo("discophoto/two/one.jpg", 200, 100, 1);
  Photo("discophoto/two/two.jpg", 200, 100, 2);
  auto display = Open(skDiscoPhoto, "two");
  ASSERT_TRUE(display);
  auto& disco = static_cast<CDisplayDiscophoto&>(*display);
  EXPECT_EQ(disco.PhotoIndex(), 0);
  Sleep(7000);
  display->Render();
  EXPECT_EQ(disco.PhotoIndex(), 0);  // not more than 7 s yet
  Sleep(1);
  display->Render();
  EXPECT_EQ(disco.PhotoIndex(), 1);
  Sleep(7001);
  display->Render();
  EXPECT_EQ(disco.PhotoIndex(), 0);
}

TEST_F(Backgrounds, DiscoTilesReshuffleEvery300Milliseconds) {
  SolidPhoto("discophoto/grey.jpg", 0xC8C8C8, 160, 80);
  auto display = Open(skDiscoPhoto, "grey.jpg");
  ASSERT_TRUE(display);
  const CDiscoPhoto& disco = static_cast<CDisplayDiscophoto&>(*display).Holder();
  std::vector<uint32_t> changes;  // ticks at which the tiles' order changed
  for (int frame = 0; frame < 60; ++frame) {
    Sleep(100);
    const auto drawn = disco.Order();
    ASSERT_TRUE(display->Render());
    // Each tile shows the photo at the alpha of its table entry; its corner
    // is outside the tinted box.
    for (int k = 0; k < CDiscoPhoto::kTiles; ++k) {
      const int x = (k % 4) * 40 + 2;
      const int y = (k / 4) * 40 + 2;
      const int alpha = 150 + drawn[size_t(k)] * 60 / 8;
      ASSERT_NEAR(Red(PixelAt(window_.Picture(), x, y)), 200 * alpha / 255, 3)
          << "frame " << frame << " tile " << k;
    }
    if (disco.Order() != drawn) changes.push_back(GetTickCount());
  }
  // 6 s of frames: a shuffle every third frame. Twenty swaps now and then
  // give back the order they started from, so a few may not show.
  EXPECT_GE(changes.size(), 16u);
  EXPECT_LE(changes.size(), 20u);
  for (size_t i = 1; i < changes.size(); ++i)
    EXPECT_EQ((changes[i] - changes[i - 1]) % 300, 0u) << changes[i] - changes[i - 1];
}

TEST_F(Backgrounds, SlideShowTakesANewPhotoEverySevenSecondsIntoTheOtherSlot) {
  ForceDirectories(Plugins("slide/three"));
  const uint32_t colours[3] = {0xE00000, 0x00E000, 0x0000E0};
  SolidPhoto("slide/three/a.jpg", colours[0]);
  SolidPhoto("slide/three/b.jpg", colours[1]);
  SolidPhoto("slide/three/c.jpg", colours[2]);
  const uint32_t attached = GetTickCount();
  auto display = Open(skSlideShow, "three");
  ASSERT_TRUE(display);
  auto& slides = static_cast<CDisplayKenBurn&>(*display);
  const CKenBurn& burn = slides.Holder();
  // Which of the three photos a slot holds, by its colour.
  auto photoIn = [&](int slot) {
    SDL_Surface* image = burn.GetSlot(slot).image.get();
    const uint32_t p = PixelAt(image, 100, 50) & 0xFFFFFF;
    for (int i = 0; i < 3; ++i)
      if (std::abs(Red(p) - Red(colours[i])) + std::abs(Green(p) - Green(colours[i])) +
              std::abs(Blue(p) - Blue(colours[i])) < 30)
        return i;
    return -1;
  };
  ASSERT_EQ(photoIn(CKenBurn::kSlotA), 0);
  ASSERT_EQ(photoIn(CKenBurn::kSlotB), 1);
  EXPECT_EQ(slides.PhotoIndex(), 1);

  // At the timer's 100 ms, a change comes at the first tick more than 7 s
  // after the last; the photos go to slot A, B, A, ... in turn.
  struct Change {
    uint32_t at;  // ms after the display was attached
    int index;
    int inA, inB;
  };
  const Change expected[] = {{7100, 2, 2, 1}, {14200, 0, 2, 0}, {21300, 1, 1, 0}};
  std::vector<Change> seen;
  int index = slides.PhotoIndex();
  while (GetTickCount() - attached < 22000) {
    Sleep(100);
    ASSERT_TRUE(display->Render());
    if (slides.PhotoIndex() != index) {
      index = slides.PhotoIndex();
      seen.push_back({GetTickCount() - attached, index, photoIn(CKenBurn::kSlotA),
                      photoIn(CKenBurn::kSlotB)});
    }
  }
  ASSERT_EQ(seen.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].at, expected[i].at);
    EXPECT_EQ(seen[i].index, expected[i].index);
    EXPECT_EQ(seen[i].inA, expected[i].inA);
    EXPECT_EQ(seen[i].inB, expected[i].inB);
  }
}

TEST_F(Backgrounds, SlideShowMotionsStayInTheirRanges) {
  CKenBurn burn;
  std::set<int> percents;
  for (int i = 0; i < 400; ++i) {
    burn.SetMotion(CKenBurn::kSlotA);
    const CKenBurn::Slot& s = burn.GetSlot(CKenBurn::kSlotA);
    for (float centre : {s.centreX, s.centreY}) {
      EXPECT_GE(centre, 0.0f);
      EXPECT_LE(centre, 0.99f + 1e-6f);
      EXPECT_NEAR(centre * 100, std::round(centre * 100), 1e-3);
    }
    EXPECT_EQ(s.startView, s.view);
    if (s.stepFactor > 1) {
      EXPECT_FLOAT_EQ(s.stepFactor, 1.002f);
      EXPECT_EQ(s.limit, -1);
      percents.insert(int(std::lround(s.view * 100)));
    } else {
      EXPECT_FLOAT_EQ(s.stepFactor, 0.998f);
      EXPECT_FLOAT_EQ(s.limit, s.view * s.view);
      percents.insert(int(std::lround(1 / s.view * 100)));
    }
  }
  for (int p : percents) EXPECT_TRUE((p >= 81 && p <= 90) || (p >= 110 && p <= 119)) << p;
  EXPECT_EQ(percents.size(), 20u);
}

TEST_F(Backgrounds, SlideShowSamplesThePhotoAboutItsFixedPoint) {
  CKenBurn burn;
  ASSERT_TRUE(burn.MakeWorkSurface(4, 4));
  SDL_Surface* source = RgbSurface(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) PixelAt(source, x, y) = uint32_t(0x100000 * x + 0x10 * y + 1);
  SDL_Surface* work = burn.WorkSurface();
  EXPECT_FALSE(burn.RenderImage(source, 0, 0, 1.0f, 90));
  EXPECT_EQ(PixelAt(work, 3, 2), PixelAt(source, 3, 2) | 90u << 24);
  EXPECT_FALSE(burn.RenderImage(source, 0, 0, 0.5f, 40));  // twice the size
  EXPECT_EQ(PixelAt(work, 3, 3), PixelAt(source, 1, 1) | 40u << 24);
  EXPECT_EQ(PixelAt(work, 2, 1), PixelAt(source, 1, 0) | 40u << 24);
  // Half the size about the far corner: the first columns fall outside and
  // keep what they held.
  GfxFillRect(work, nullptr, 0x11);
  EXPECT_TRUE(burn.RenderImage(source, 0.99f, 0.99f, 2.0f, 200));
  EXPECT_EQ(PixelAt(work, 0, 3), 0x11u);
  EXPECT_EQ(PixelAt(work, 3, 3), PixelAt(source, 3, 3) | 200u << 24);
  GfxFreeSurface(source);
}

TEST_F(Backgrounds, SlideShowFadesInTwoFramesBetweenZooms) {
  auto display = Open(skSlideShow, "one.jpg");  // missing: the default photo
  ASSERT_TRUE(display);
  auto& slides = static_cast<CDisplayKenBurn&>(*display);
  ASSERT_EQ(slides.Photos().size(), 1u);
  const CKenBurn& burn = slides.Holder();
  EXPECT_TRUE(burn.GetSlot(CKenBurn::kSlotA).image);
  EXPECT_TRUE(burn.GetSlot(CKenBurn::kSlotB).image);  // the one photo, twice
  ASSERT_EQ(GfxSurfaceWidth(burn.WorkSurface()), 161);
  int switches = 0;
  int fadeFrames = 0;
  int current = burn.Current();
  for (int f = 0; f < 2000 && switches < 3; ++f) {
    Sleep(34);
    ASSERT_TRUE(display->Render());
    if (!burn.Zooming()) ++fadeFrames;
    if (burn.Current() != current) {
      // The fade started at 0 drew two frames: the one that ended the zoom
      // and the one after, which started the next zoom.
      EXPECT_EQ(fadeFrames, 1);
      EXPECT_FLOAT_EQ(burn.FadePosition(), 0.5f);
      current = burn.Current();
      fadeFrames = 0;
      ++switches;
    }
  }
  EXPECT_EQ(switches, 3);
}

// A slot's zoom starts from its start view every time its turn comes, not
// from where its last zoom ended.
TEST_F(Backgrounds, SlideShowZoomsStartFromTheirStartViews) {
  CKenBurn burn;
  ASSERT_TRUE(burn.MakeWorkSurface(40, 20));
  for (int slot : {CKenBurn::kSlotA, CKenBurn::kSlotB}) {
    burn.SetImage(slot, SurfacePtr(RgbSurface(40, 20, 0x808080)));
    burn.SetMotion(slot);
  }
  SurfacePtr display(RgbSurface(40, 20));
  int turns = 0;
  int current = burn.Current();
  for (int frame = 0; frame < 5000 && turns < 4; ++frame) {
    burn.Step(display.get());
    if (burn.Current() == current) continue;
    current = burn.Current();
    ++turns;
    // The turn's first zoom frame is drawn at once.
    const CKenBurn::Slot& zoomed = burn.GetSlot(current);
    const CKenBurn::Slot& other = burn.GetSlot(1 - current);
    EXPECT_FLOAT_EQ(zoomed.view, zoomed.startView * zoomed.stepFactor) << "turn " << turns;
    EXPECT_FLOAT_EQ(other.view, other.startView) << "turn " << turns;
  }
  EXPECT_EQ(turns, 4);
}

TEST_F(Backgrounds, SlideShowWorkSurfaceFollowsTheDisplay) {
  auto display = Open(skSlideShow);
  ASSERT_TRUE(display);
  auto& slides = static_cast<CDisplayKenBurn&>(*display);
  window_.SetClientSize(300, 120);
  display->Resize(window_.ClientRect());
  EXPECT_EQ(GfxSurfaceWidth(slides.Holder().WorkSurface()), 301);
  EXPECT_EQ(GfxSurfaceHeight(slides.Holder().WorkSurface()), 121);
  Sleep(100);
  EXPECT_TRUE(display->Render());
}

}  // namespace
