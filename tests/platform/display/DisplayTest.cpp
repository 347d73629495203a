// Monitors described for the headless display, their modes, switching and
// restoring, and how a presenter maps a scaled view back to the desktop.
#include <gtest/gtest.h>

#include "platform/display/Display.h"
#include "platform/display/DisplaySettings.h"
#include "platform/display/HeadlessPresenter.h"
#include "platform/display/MonitorDescription.h"
#include "platform/display/MonitorLabel.h"
#include "platform/display/ViewScaler.h"

namespace {

std::vector<TMonitorDevice> Parse(const std::string& spec) {
  std::vector<TMonitorDevice> devices;
  std::string error;
  EXPECT_TRUE(ParseMonitorDescription(spec, devices, error)) << error;
  CompleteDevices(devices);
  return devices;
}

TEST(MonitorDescriptionTest, DescribesModesFlagsAndPlaces) {
  auto d = Parse("1024x768; 1280x1024x16@75 at=2000,0 primary mirror; 640x480 detached name=TV desc=Old_TV");
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0].Name, "DISPLAY1");
  EXPECT_EQ(d[0].Current, (TDisplayMode{1024, 768, 32, 60}));
  // The mirroring device cannot be primary: the first plain one is.
  EXPECT_TRUE(d[0].Primary);
  EXPECT_FALSE(d[1].Primary);
  EXPECT_EQ(d[1].Current, (TDisplayMode{1280, 1024, 16, 75}));
  EXPECT_EQ(d[1].Origin, (TPoint{2000, 0}));
  EXPECT_TRUE(d[1].Mirroring);
  EXPECT_FALSE(d[2].Attached);
  EXPECT_EQ(d[2].Name, "TV");
  EXPECT_EQ(d[2].Description, "Old TV");
  // Every device of at least 800 x 600 offers 800 x 600 at 32 bits; a
  // smaller one does not.
  auto offers = [](const TMonitorDevice& m) {
    for (const TDisplayMode& mode : m.Modes)
      if (mode.Width == 800 && mode.Height == 600 && mode.BitsPerPel == 32) return true;
    return false;
  };
  EXPECT_TRUE(offers(d[0]));
  EXPECT_TRUE(offers(d[1]));
  EXPECT_FALSE(offers(d[2]));
  auto listed = Parse("1024x768 modes=1024x768,640x480x16");
  EXPECT_EQ(listed[0].Modes.back(), (TDisplayMode{800, 600, 32, 60}));
  EXPECT_EQ(listed[0].Modes.size(), 3u);
  auto many = Parse("1920x1080 modecount=200");
  EXPECT_EQ(many[0].Modes.size(), 201u);  // the 800 x 600 comes last, past 128
}

TEST(MonitorDescriptionTest, ThePrimaryIsListedFirstAndTheOthersKeepTheirOrder) {
  auto d = Parse("1024x768 name=A; 1280x1024 name=B; 800x600 name=C primary; 640x480 name=D");
  std::vector<std::string> names;
  for (const TMonitorDevice& m : d) names.push_back(m.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"C", "A", "B", "D"}));
  EXPECT_TRUE(d[0].Primary);
  EXPECT_EQ(d[0].Origin, (TPoint{2304, 0}));  // it stays where it is on the desktop
}

TEST(MonitorLabelTest, NamesTheOutputAndTheDiagonalInInches) {
  struct Case {
    int widthMm, heightMm;
    const char* label;
  };
  const Case cases[] = {
      {527, 296, "24-inch monitor on HDMI-1"},   // 604 mm across
      {344, 194, "16-inch monitor on HDMI-1"},   // 395 mm: 15.55 rounds up
      {0, 0, "Monitor on HDMI-1"},               // no size reported
      {1, 1, "Monitor on HDMI-1"},               // a placeholder size
      {160, 90, "Monitor on HDMI-1"},            // an aspect ratio (16:9 in cm) for a size
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DescribeMonitor("HDMI-1", c.widthMm, c.heightMm), c.label) << c.widthMm << "x" << c.heightMm;
  }
}

TEST(MonitorDescriptionTest, RefusesWhatItCannotRead) {
  std::vector<TMonitorDevice> devices;
  std::string error;
  for (const char* bad : {"", "1024", "1024x768x7", "1024x768 wobble", "1024x768 at=5", "0x768",
                          "800x600 modes=800x"}) {
    EXPECT_FALSE(ParseMonitorDescription(bad, devices, error)) << bad;
    EXPECT_FALSE(error.empty());
  }
}

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TDisplay::ResetHeadless("1024x768 ; 1280x1024 at=1024,0 ; 800x600 mirror");
  }
  void TearDown() override { TDisplay::ResetHeadless("1024x768"); }
};

TEST_F(DisplayTest, DevicesAreListedWithTheirStateAndModes) {
  DISPLAY_DEVICEA dd;
  std::vector<std::string> names;
  std::vector<DWORD> flags;
  for (DWORD i = 0; EnumDisplayDevicesA(nullptr, i, &dd, 0); ++i) {
    names.push_back(dd.DeviceName);
    flags.push_back(dd.StateFlags);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"DISPLAY1", "DISPLAY2", "DISPLAY3"}));
  EXPECT_EQ(flags[0], DISPLAY_DEVICE_ATTACHED_TO_DESKTOP | DISPLAY_DEVICE_PRIMARY_DEVICE);
  EXPECT_EQ(flags[1], DISPLAY_DEVICE_ATTACHED_TO_DESKTOP);
  EXPECT_EQ(flags[2], DISPLAY_DEVICE_ATTACHED_TO_DESKTOP | DISPLAY_DEVICE_MIRRORING_DRIVER);

  DEVMODEA dm;
  ASSERT_TRUE(EnumDisplaySettingsExA("DISPLAY2", ENUM_CURRENT_SETTINGS, &dm, 0));
  EXPECT_EQ(dm.dmPelsWidth, 1280u);
  EXPECT_EQ(dm.dmBitsPerPel, 32u);
  EXPECT_EQ(dm.dmPosition, (TPoint{1024, 0}));
  int count = 0;
  while (EnumDisplaySettingsExA("DISPLAY2", DWORD(count), &dm, 0)) ++count;
  EXPECT_EQ(count, 3);  // 1280x1024, 800x600, 640x480
  EXPECT_FALSE(EnumDisplaySettingsExA("NOPE", ENUM_CURRENT_SETTINGS, &dm, 0));
  EXPECT_EQ(Display().DesktopBounds(), Rect(0, 0, 2304, 1024));
}

TEST_F(DisplayTest, ASwitchChangesOnlyTheVirtualScreenAndRestoringGoesBack) {
  DEVMODEA dm;
  dm.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
  dm.dmPelsWidth = 800;
  dm.dmPelsHeight = 600;
  dm.dmBitsPerPel = 32;
  EXPECT_EQ(ChangeDisplaySettingsExA("DISPLAY2", &dm, 0, CDS_FULLSCREEN, nullptr), DISP_CHANGE_SUCCESSFUL);
  TDisplay& d = Display();
  EXPECT_EQ(d.DeviceRect(1), Bounds(1024, 0, 800, 600));
  EXPECT_EQ(d.Device(1).Current.Width, 1280);  // the hardware keeps its mode
  EXPECT_EQ(d.DesktopBounds(), Rect(0, 0, 1824, 768));
  const TPresenterView& view = d.View();
  EXPECT_EQ(view.Area, Bounds(1024, 0, 800, 600));
  EXPECT_TRUE(view.FullScreen);
  // No window stands there: the presenter goes on showing the desktop.
  EXPECT_FALSE(d.Headless()->View().FullScreen);
  ASSERT_TRUE(EnumDisplaySettingsExA("DISPLAY2", ENUM_CURRENT_SETTINGS, &dm, 0));
  EXPECT_EQ(dm.dmPelsWidth, 800u);

  // A mode the device does not list is refused; nothing changes.
  dm.dmPelsWidth = 1000;
  EXPECT_EQ(ChangeDisplaySettingsExA("DISPLAY2", &dm, 0, CDS_FULLSCREEN, nullptr), DISP_CHANGE_BADMODE);
  EXPECT_EQ(d.DeviceRect(1), Bounds(1024, 0, 800, 600));
  // Nothing is ever stored.
  EXPECT_EQ(ChangeDisplaySettingsExA("DISPLAY2", &dm, 0, CDS_UPDATEREGISTRY, nullptr), DISP_CHANGE_BADFLAGS);

  // The hardware's own mode (listed or not) restores it.
  DEVMODEA original;
  ASSERT_TRUE(EnumDisplaySettingsExA("DISPLAY2", ENUM_REGISTRY_SETTINGS, &original, 0));
  EXPECT_EQ(ChangeDisplaySettingsExA("DISPLAY2", &original, 0, CDS_FULLSCREEN, nullptr), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(d.DeviceRect(1), Bounds(1024, 0, 1280, 1024));
  EXPECT_FALSE(d.Headless()->View().FullScreen);
  EXPECT_EQ(d.Headless()->View().Area, Bounds(0, 0, 1024, 768));  // back to the primary
}

TEST_F(DisplayTest, TheScreenSeesTheMonitorsOfTheDesktop) {
  // Mirroring devices are not monitors of their own.
  EXPECT_EQ(Display().MonitorDevices(), (std::vector<int>{0, 1}));
  EXPECT_EQ(Display().PrimaryDevice(), 0);
  EXPECT_EQ(Display().DeviceRect(2), Display().DeviceRect(0));
}

TEST(ViewScalerTest, KeepsTheAspectAndMapsPointsBack) {
  TViewScaler s;
  s.Configure(Bounds(1024, 0, 800, 600), 1920, 1080);
  EXPECT_EQ(s.PictureRect(), Bounds(240, 0, 1440, 1080));  // bars left and right
  EXPECT_EQ(s.ToDesktop({240, 0}), (TPoint{1024, 0}));
  EXPECT_EQ(s.ToDesktop({240 + 1439, 1079}), (TPoint{1024 + 799, 599}));
  EXPECT_EQ(s.ToDesktop({960, 540}), (TPoint{1024 + 400, 300}));
  EXPECT_LT(s.ToDesktop({100, 10}).X, 1024);  // on a bar: outside the area
  EXPECT_EQ(s.ToWindow(Bounds(1024, 0, 10, 10)), Rect(240, 0, 259, 19));
  TViewScaler same;
  same.Configure(Bounds(0, 0, 640, 480), 640, 480);
  EXPECT_TRUE(same.Identity());
  EXPECT_EQ(same.ToDesktop({5, 7}), (TPoint{5, 7}));
}

TEST(ViewScalerTest, RendersTheAreaScaledWithBarsBlack) {
  // A 2 x 1 desktop area, red then blue, shown in a 4 x 4 window.
  uint32_t desktop[2] = {0x00FF0000, 0x000000FF};
  std::vector<uint32_t> window(16, 0x00FFFFFF);
  TViewScaler s;
  s.Configure(Bounds(0, 0, 2, 1), 4, 4);
  ASSERT_EQ(s.PictureRect(), Bounds(0, 1, 4, 2));
  s.ClearBars(reinterpret_cast<uint8_t*>(window.data()), 16);
  s.Render(reinterpret_cast<const uint8_t*>(desktop), 8, Bounds(0, 0, 2, 1), s.PictureRect(),
           reinterpret_cast<uint8_t*>(window.data()), 16);
  EXPECT_EQ(window[0], 0u);                          // bar
  EXPECT_EQ(window[4] & 0xFFFFFF, 0x00FF0000u);      // left edge: red
  EXPECT_EQ(window[7] & 0xFFFFFF, 0x000000FFu);      // right edge: blue
  EXPECT_EQ(window[12], 0u);                         // bar
}

}  // namespace
