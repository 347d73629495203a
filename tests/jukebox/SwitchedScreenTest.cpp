// From the splash to the main window: once the program has switched its
// monitor to 800 x 600, every frame shown full screen holds the main window
// where it stands, never the bare desktop colour the screen has where no
// window is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/SysUtils.h"
#include "platform/display/Display.h"
#include "platform/display/HeadlessPresenter.h"
#include "tests/jukebox/JukeboxFixture.h"

namespace {

class SwitchedScreenTest : public JukeboxFixture {};

// The pixels of the desktop colour in area of the screen.
int DesktopColourPixels(const TRect& area) {
  TDisplay& display = Display();
  const TRect bounds = display.DesktopBounds();
  const COLORREF desktop = GetSysColor(COLOR_BACKGROUND);
  int count = 0;
  for (int y = area.Top; y < area.Bottom; ++y) {
    const uint8_t* row = display.DesktopPixels() + std::ptrdiff_t(y - bounds.Top) * display.DesktopStride();
    for (int x = area.Left; x < area.Right; ++x) {
      const uint8_t* p = row + (x - bounds.Left) * 4;
      count += RGB(p[2], p[1], p[0]) == desktop;
    }
  }
  return count;
}

TEST_F(SwitchedScreenTest, NoFrameBetweenTheSplashAndTheMainWindowShowsTheBareDesktop) {
  PutSkin("Flat", jukebox_test::FlatSkin());
  WriteIni("[Defaults]\nSkin=Flat\n");
  WriteCatalogue({{"Song", "Singer"}});
  THeadlessPresenter* presenter = Display().Headless();
  int frames = 0;
  std::vector<std::string> bare;
  presenter->SetPresentObserver([&] {
    if (!presenter->View().FullScreen) return;
    ++frames;
    if (const int pixels = DesktopColourPixels(presenter->View().Area))
      bare.push_back(Format("frame %d: %d pixels", frames, pixels));
  });
  Start();
  presenter->SetPresentObserver(nullptr);
  ASSERT_NE(frmTransition, nullptr) << "the splash was shown";
  ASSERT_TRUE(frmMain->State().displaySwitched);
  EXPECT_EQ(presenter->View().Area, frmMain->BoundsRect());
  EXPECT_GT(frames, 0);
  EXPECT_TRUE(bare.empty()) << bare.front();
}

}  // namespace
