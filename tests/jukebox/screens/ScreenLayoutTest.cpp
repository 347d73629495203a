// The import, settings and audio screens put every control the skins' layout
// table names where the generator painted its well: a rectangle as listed, a
// picture button at its corner with its glyph's size, a skin picture with the
// picture's size. The expected rectangles are read from data/layout.toml.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "jukebox/AudioDeviceScreen.h"
#include "jukebox/ImportSourceChooser.h"
#include "jukebox/ImportWizard.h"
#include "jukebox/SettingsScreen.h"
#include "platform/core/Clock.h"
#include "platform/media/WaveInFileDevice.h"
#include "tests/services/DialogFixture.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

struct TLaidControl {
  std::string name;
  TRect bounds;
  bool hidden = false;
};

// Just enough of the table's syntax for its glyph and picture sizes and the
// named control entries of each screen: one entry a line.
class TLayoutTable {
 public:
  explicit TLayoutTable(const std::string& path) {
    std::ifstream in(path);
    std::string line, section;
    while (std::getline(in, line)) {
      std::smatch m;
      if (std::regex_match(line, m, std::regex(R"(\[([a-z0-9.]+)\]\s*)"))) section = m[1];
      else if (section == "glyphs" && std::regex_search(line, m, kSized)) glyphs_[m[1]] = {Int(m[2]), Int(m[3])};
      else if (section == "pictures" && std::regex_search(line, m, kPictureSize))
        pictures_[m[1]] = {Int(m[2]), Int(m[3])};
      else if (section.starts_with("screens.") && line.find("name = ") != std::string::npos)
        screens_[section.substr(8)].push_back(Control(line));
    }
  }

  const std::vector<TLaidControl>& Screen(const std::string& name) { return screens_[name]; }

 private:
  using TSize2 = std::pair<int, int>;
  static int Int(const std::ssub_match& s) { return std::stoi(s.str()); }

  TLaidControl Control(const std::string& line) {
    std::smatch m;
    TLaidControl control;
    std::regex_search(line, m, std::regex(R"re(name = "(\w+)")re"));
    control.name = m[1];
    control.hidden = line.find("hidden = true") != std::string::npos;
    if (std::regex_search(line, m, std::regex(R"(rect = \[(\d+), (\d+), (\d+), (\d+)\])"))) {
      control.bounds = Bounds(Int(m[1]), Int(m[2]), Int(m[3]), Int(m[4]));
      return control;
    }
    std::regex_search(line, m, std::regex(R"(at = \[(\d+), (\d+)\])"));
    const int left = Int(m[1]), top = Int(m[2]);
    TSize2 size{-1, -1};
    if (std::regex_search(line, m, std::regex(R"re(glyph = "([\w-]+)")re"))) size = glyphs_.at(m[1]);
    else if (std::regex_search(line, m, std::regex(R"re(picture = "([\w.-]+)")re"))) size = PictureSize(m[1]);
    control.bounds = Bounds(left, top, size.first, size.second);
    return control;
  }

  // A picture file is named after its entry plus a state ("tab-local-www.bmp").
  TSize2 PictureSize(const std::string& file) const {
    std::string best;
    for (const auto& [key, size] : pictures_)
      if (file.starts_with(key + "-") && key.size() > best.size()) best = key;
    return best.empty() ? TSize2{-1, -1} : pictures_.at(best);
  }

  const std::regex kSized{R"re(^"([\w-]+)" = \{ size = \[(\d+), (\d+)\])re"};
  const std::regex kPictureSize{R"re(^"([\w-]+)" = \[(\d+), (\d+)\])re"};
  std::map<std::string, TSize2> glyphs_, pictures_;
  std::map<std::string, std::vector<TLaidControl>> screens_;
};

// The control's rectangle in window pixels, through the panels it lies on.
TRect WindowBounds(TControl* control, TComponent* form) {
  TRect r = control->BoundsRect();
  for (TWinControl* p = control->Parent(); p && p != form; p = p->Parent()) {
    r.Left += p->Left(), r.Right += p->Left();
    r.Top += p->Top(), r.Bottom += p->Top();
  }
  return r;
}

std::string Text(const TRect& r) {
  return "[" + std::to_string(r.Left) + ", " + std::to_string(r.Top) + ", " + std::to_string(r.Width()) + ", " +
         std::to_string(r.Height()) + "]";
}

class ScreenLayoutTest : public DialogFixture {
 protected:
  void TearDown() override {
    WaveInRemoveFileDevices();
    DialogFixture::TearDown();
  }

  void ExpectLaidOut(const std::string& screen, TComponent* form) {
    SCOPED_TRACE(screen);
    const std::vector<TLaidControl>& controls = table_.Screen(screen);
    ASSERT_FALSE(controls.empty());
    for (const TLaidControl& laid : controls) {
      SCOPED_TRACE(laid.name);
      auto* control = dynamic_cast<TControl*>(form->FindComponent(laid.name));
      ASSERT_NE(control, nullptr);
      ASSERT_GT(laid.bounds.Width(), 0) << "no size for it in the table";
      EXPECT_EQ(Text(WindowBounds(control, form)), Text(laid.bounds));
      if (laid.hidden) {
        EXPECT_FALSE(control->Visible());
      }
    }
  }

  TDrivenClockScope driven_;
  testsupport::TempDir dir_;
  TLayoutTable table_{LAYOUT_TABLE};
};

TEST_F(ScreenLayoutTest, EveryNamedControlSitsOnItsWell) {
  auto chooser = std::make_unique<TfrmSelectImport>(Application);
  ExpectLaidOut("selectimport", chooser.get());

  auto wizard = std::make_unique<TfrmJukeBox>(Application);
  for (const auto& [page, layout] : {std::pair{TWizardPage::Folder, "import1"}, std::pair{TWizardPage::Analysis, "import2"},
                                      std::pair{TWizardPage::Selection, "import3"}}) {
    wizard->SetWizardPage(page);  // the working animation moves with the page
    ExpectLaidOut(layout, wizard.get());
  }

  auto settings = std::make_unique<TfrmSettings>(Application);
  ExpectLaidOut("settings", settings.get());

  // The spectrum shows (at its place) while the input test runs.
  testsupport::WriteFile(dir_.file("in.wav"),
                         testsupport::WavBytes(testsupport::ToneSamples(11025, 11025, {{440.0, 0.5}}), 11025, 1, 16));
  auto audio = std::make_unique<TfrmAudioParams>(Application);
  audio->WaveInDevice = int(WaveInAddFileDevice(dir_.file("in.wav"), TWaveFilePace::RealTime));
  audio->FillDeviceLists();
  audio->Show();
  audio->btnTestInputClick(nullptr);
  ASSERT_TRUE(audio->InputTestRunning());
  ExpectLaidOut("audio", audio.get());
  audio->btnTestInputClick(nullptr);
}

}  // namespace
