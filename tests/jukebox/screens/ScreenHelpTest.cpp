// The help buttons of the import, settings and audio screens open their topic
// among the help pages shipped in the program folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "jukebox/AudioDeviceScreen.h"
#include "jukebox/ImportSourceChooser.h"
#include "jukebox/ImportWizard.h"
#include "jukebox/SettingsScreen.h"
#include "platform/core/Files.h"
#include "services/UrlLauncher.h"
#include "tests/services/DialogFixture.h"
#include "tests/support/TestSupport.h"

namespace {

// Puts the stand-in opener first on PATH as xdg-open, recording into a log.
class ScreenHelpTest : public DialogFixture {
 protected:
  // Keeps the real PATH so TearDown can restore it, links FAKE_OPENER into bin_ as xdg-open and
  // puts bin_ first on PATH, so a PATH lookup of xdg-open finds the link before any installed one.
  // The opener is told through LARKSPUR_FAKE_OPENER_LOG where to write what it receives.
  void SetUp() override {
    DialogFixture::SetUp();
    // getenv returns null when PATH is unset, and building a std::string from null is undefined,
    // so an empty string is kept instead.
    savedPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    ASSERT_EQ(::symlink(FAKE_OPENER, bin_.file("xdg-open").c_str()), 0);
    ::setenv("PATH", (bin_.path() + ":" + savedPath_).c_str(), 1);
    ::setenv("LARKSPUR_FAKE_OPENER_LOG", log().c_str(), 1);
    // Both topics exist as files under folder_ before any screen asks for them.
    for (const char* topic : {"interfaceimport.htm", "interfacesettings.htm"})
      folder_.Put(std::string("data/help/") + topic, "<html></html>");
  }
  void TearDown() override {
    ::setenv("PATH", savedPath_.c_str(), 1);
    ::unsetenv("LARKSPUR_FAKE_OPENER_LOG");
    DialogFixture::TearDown();
  }

  // The log lives beside the link in bin_, so it goes when bin_ goes.
  std::string log() const { return bin_.file("opener.log"); }
  // The address the opener got; the opener runs in another process, in real time.
  std::string OpenedAddress() {
    // Polls every 5 ms for up to 10000 ms. It answers only once the log holds an "arg " line and
    // USdkUrlLauncher reports no launch still running.
    for (int waited = 0; waited < 10000; waited += 5) {
      const std::string all = FileExists(log()) ? testsupport::ReadFile(log()) : std::string();
      const size_t at = all.find("arg ");
      if (at != std::string::npos && USdkUrlLauncher::Running() == 0)
        return all.substr(at + 4, all.find('\n', at) - at - 4);
      ::usleep(5000);
    }
    // On timeout the empty answer makes the caller's EXPECT_EQ fail and show what was expected.
    return "";
  }

  testsupport::TempDir bin_;
  std::string savedPath_;
};

TEST_F(ScreenHelpTest, EachScreenOpensItsTopicFromTheProgramsHelpPages) {
  struct Case {
    const char* screen;
    std::function<void()> help;
    const char* topic;
  };
  // Each form is owned by Application and also held by a unique_ptr for the length of the test.
  auto wizard = std::make_unique<TfrmJukeBox>(Application);
  auto chooser = std::make_unique<TfrmSelectImport>(Application);
  auto settings = std::make_unique<TfrmSettings>(Application);
  auto audio = std::make_unique<TfrmAudioParams>(Application);
  const Case cases[] = {
      {"wizard", [&] { wizard->btnHelp3Click(nullptr); }, "interfaceimport.htm"},
      {"chooser", [&] { chooser->btnHelpClick(nullptr); }, "interfaceimport.htm"},
      {"settings", [&] { settings->btnHelpClick(nullptr); }, "interfacesettings.htm"},
      {"audio", [&] { audio->btnHelpClick(nullptr); }, "interfacesettings.htm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    ::unlink(log().c_str());
    // The log was unlinked just before, so OpenedAddress reads only this click's line and not the
    // previous case's.
    c.help();
    // folder_.path() is joined directly to "data/help/", so it has to end with a separator.
    EXPECT_EQ(OpenedAddress(), "file://" + folder_.path() + "data/help/" + c.topic);
  }
}

}  // namespace
