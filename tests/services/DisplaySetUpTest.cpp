// Choosing the monitor, switching it to 800 x 600 and back, and placing the
// screens, on headless displays described as the tests need them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Display.h"
#include "platform/display/DisplaySettings.h"
#include "platform/ui/Forms.h"
#include "services/DisplaySetUp.h"
#include "services/MonitorsConfiguration.h"

namespace {

// A display mode as the cases compare it: width, height and bits per pixel. The operator<< below
// makes a failed comparison print as 1024x768x32.
struct Mode {
  int width, height, bits;
  friend bool operator==(const Mode&, const Mode&) = default;
};

std::ostream& operator<<(std::ostream& out, const Mode& m) {
  return out << m.width << "x" << m.height << "x" << m.bits;
}

// The mode the program sees on the named device now.
Mode ModeOf(const char* device) {
  DEVMODEA dm;
  // A device the display cannot report reads as 0x0x0, which matches no expected mode.
  if (!EnumDisplaySettingsExA(device, ENUM_CURRENT_SETTINGS, &dm, 0)) return {0, 0, 0};
  return {int(dm.dmPelsWidth), int(dm.dmPelsHeight), int(dm.dmBitsPerPel)};
}

class DisplaySetUpTest : public ::testing::Test {
 protected:
  // Clears the set-up's state and goes back to one 1024x768 monitor, so each test starts from the
  // same desktop.
  void TearDown() override {
    ResetDisplaySetUpForTests();
    TDisplay::ResetHeadless("1024x768");
  }

  // A chooser that remembers the lines it was shown and leaves line
  // `answer` selected (0-based; -1 none).
  void AnswerWithLine(int answer) {
    SetMonitorChooser([this, answer](const std::vector<std::string>& lines, TSkinPack*, TFontCharset) {
      asked_ = lines;
      // A negative or out-of-range answer returns an empty string, which the set-up reads as no
      // selection, so it takes the first candidate.
      return answer >= 0 && size_t(answer) < lines.size() ? lines[size_t(answer)] : std::string();
    });
  }

  std::vector<std::string> asked_;
};

// Takes each case through the whole cycle: SetUpDisplay chooses and switches a device, PlaceForm
// puts an 800x600 form at that device's origin, and RestoreDisplay switches it back.
TEST_F(DisplaySetUpTest, TheCandidatesDecideWhetherToAskAndTheChosenMonitorIsSwitchedAndPlacedAt) {
  struct Case {
    const char* setUp;
    const char* monitors;
    int answer;  // line the user leaves selected; -1 none; -2 no chooser at all
    std::vector<std::string> asked;
    int chosen;
    const char* device;  // its name on the display
    TPoint origin;
    Mode during, after;
  };
  // Origins follow the widths of the devices to the left. With three side by side, DISPLAY3 starts
  // at 1024 + 1280 = 2304. With the 640x480 monitor first, DISPLAY3 starts at 640 + 1024 = 1664. A
  // mirror takes no room, so DISPLAY3 starts at 1024.
  const Case cases[] = {
      {"one monitor, not at 800x600: no question, switched, back at exit", "1024x768", 0, {}, 0, "DISPLAY1",
       {0, 0}, {800, 600, 32}, {1024, 768, 32}},
      {"one monitor already at 800x600 (16 bits): neither switched nor restored", "800x600x16", 0, {}, 0,
       "DISPLAY1", {0, 0}, {800, 600, 16}, {800, 600, 16}},
      {"two candidates: the selected line decides", "1024x768 ; 1280x1024", 1,
       {"0. Virtual monitor 1 (1024x768)", "1. Virtual monitor 2 (1280x1024)"}, 1, "DISPLAY2", {1024, 0},
       {800, 600, 32}, {1280, 1024, 32}},
      {"three candidates", "1024x768 ; 1280x1024 ; 1600x1200", 2,
       {"0. Virtual monitor 1 (1024x768)", "1. Virtual monitor 2 (1280x1024)", "2. Virtual monitor 3 (1600x1200)"},
       2, "DISPLAY3", {2304, 0}, {800, 600, 32}, {1600, 1200, 32}},
      {"four candidates", "1024x768 ; 1024x768 ; 1024x768 ; 1280x1024 at=0,768", 3,
       {"0. Virtual monitor 1 (1024x768)", "1. Virtual monitor 2 (1024x768)", "2. Virtual monitor 3 (1024x768)",
        "3. Virtual monitor 4 (1280x1024)"},
       3, "DISPLAY4", {0, 768}, {800, 600, 32}, {1280, 1024, 32}},
      {"no line selected: the first candidate", "1024x768 ; 1280x1024", -1,
       {"0. Virtual monitor 1 (1024x768)", "1. Virtual monitor 2 (1280x1024)"}, 0, "DISPLAY1", {0, 0},
       {800, 600, 32}, {1024, 768, 32}},
      {"no chooser: the first candidate", "1024x768 ; 1280x1024", -2, {}, 0, "DISPLAY1", {0, 0}, {800, 600, 32},
       {1024, 768, 32}},
      {"a smaller monitor is no candidate and is not listed", "640x480 ; 1024x768 ; 1280x1024", 1,
       {"1. Virtual monitor 2 (1024x768)", "2. Virtual monitor 3 (1280x1024)"}, 2, "DISPLAY3", {1664, 0},
       {800, 600, 32}, {1280, 1024, 32}},
      {"a mirror uses up its number; the next device takes its slot", "1024x768 ; 1280x1024 mirror ; 1600x1200", 1,
       {"0. Virtual monitor 1 (1024x768)", "1. Virtual monitor 3 (1600x1200)"}, 1, "DISPLAY3", {1024, 0},
       {800, 600, 32}, {1600, 1200, 32}},
      {"800x600 past the 128 modes held: no candidate, device 0 stays as it is", "1920x1080 modecount=200", 0, {},
       0, "DISPLAY1", {0, 0}, {1920, 1080, 32}, {1920, 1080, 32}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setUp);
    TDisplay::ResetHeadless(c.monitors);
    // Both resets come for each case, so no monitor list or chooser answer from the previous case
    // carries over.
    ResetDisplaySetUpForTests();
    asked_.clear();
    // With -2 no chooser is installed here, and asked_ stays empty.
    if (c.answer > -2) AnswerWithLine(c.answer);
    int index = -1, left = -1, top = -1;
    // Every case expects false; only the detached device in the next test makes SetUpDisplay
    // return true.
    EXPECT_FALSE(SetUpDisplay(nullptr, DEFAULT_CHARSET, index, left, top));
    EXPECT_EQ(asked_, c.asked);
    EXPECT_EQ(index, c.chosen);
    EXPECT_EQ((TPoint{left, top}), c.origin);
    EXPECT_EQ(ModeOf(c.device), c.during);
    TForm form(nullptr);
    PlaceForm(&form, 800, 600);
    EXPECT_EQ(form.BoundsRect(), Bounds(c.origin.X, c.origin.Y, 800, 600));
    RestoreDisplay();
    EXPECT_EQ(ModeOf(c.device), c.after);
    // RestoreDisplay puts the earlier mode back and also drops the monitor list.
    EXPECT_EQ(DisplayMonitorList(), nullptr);
  }
}

TEST_F(DisplaySetUpTest, AChosenDeviceMissingFromTheDesktopLeavesWindowsCentred) {
  TDisplay::ResetHeadless("1024x768 detached");
  int index = -1, left = -1, top = -1;
  // The detached device is still chosen as index 0 at origin 0,0, but SetUpDisplay returns true
  // and the monitor list is empty.
  EXPECT_TRUE(SetUpDisplay(nullptr, DEFAULT_CHARSET, index, left, top));
  EXPECT_EQ(index, 0);
  EXPECT_EQ((TPoint{left, top}), (TPoint{0, 0}));
  EXPECT_EQ(DisplayMonitorList()->Count(), 0);
  TForm form(nullptr);
  PlaceForm(&form, 200, 100);
  const TRect desktop = Screen->DesktopRect();  // no monitor: the desktop stands in for the screen
  EXPECT_EQ(form.BoundsRect(), Bounds((desktop.Width() - 200) / 2, (desktop.Height() - 100) / 2, 200, 100));
}

TEST_F(DisplaySetUpTest, UnplacedFormsAreCentredOnThePrimaryWithHalvesTruncatedTowardZero) {
  struct Case {
    const char* monitors;
    TRect bounds;
  };
  // Left is (monitor width - 800) / 2 and top is (height - 600) / 2, in integer division. A width
  // of 1023 gives 223 / 2 = 111, and 639 gives -161 / 2 = -80. With two monitors the one marked
  // primary decides, and its height of 767 gives 167 / 2 = 83.
  const Case cases[] = {
      {"1024x768", Bounds(112, 84, 800, 600)},
      {"1023x768", Bounds(111, 84, 800, 600)},    // 111.5
      {"639x480", Bounds(-80, -60, 800, 600)},    // -80.5
      {"640x480 ; 1023x767 primary", Bounds(111, 83, 800, 600)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.monitors);
    TDisplay::ResetHeadless(c.monitors);
    TForm form(nullptr);
    PlaceForm(&form, 800, 600);
    EXPECT_EQ(form.BoundsRect(), c.bounds);
  }
}

// A snapshot of each device holds at most 128 modes: the current one in slot 0, then the first 127
// that the device lists, so a 200-mode device is cut at 128.
TEST_F(DisplaySetUpTest, TheSnapshotKeepsTheCurrentModeAndTheFirst127Listed) {
  TDisplay::ResetHeadless("1920x1080 modecount=200 ; 1024x768x16 modes=640x480");
  TMonitorsConfiguration monitors;
  ASSERT_EQ(monitors.Count(), 2);
  EXPECT_EQ(monitors.Device(0).ModeCount, 128);
  EXPECT_EQ(monitors.Device(0).Modes[0].dmPelsWidth, 1920u);   // the current one first
  EXPECT_EQ(monitors.Device(0).Modes[127].dmPelsWidth, 320u + 8 * 126);  // listed mode 126
  EXPECT_EQ(monitors.Device(1).ModeCount, 3);  // current, 640x480, and the 800x600x32 every monitor offers
  EXPECT_TRUE(monitors.HasMode(1, 1024, 768, 16));
  EXPECT_FALSE(monitors.HasMode(1, 1024, 768, 32));
  // Device index 2 lies past the two devices, so HasMode is false.
  EXPECT_FALSE(monitors.HasMode(2, 800, 600, 32));  // outside the list
  EXPECT_FALSE(monitors.SetMode(1, 1024, 768, 24));  // no mode that deep
  EXPECT_TRUE(monitors.SetMode(1, 800, 600, 16));
  EXPECT_EQ(ModeOf("DISPLAY2"), (Mode{800, 600, 32}));
}

}  // namespace
