// The help buttons of the import, settings and audio screens open their topic
// among the help pages shipped in the program folder.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "jukebox/AudioDeviceScreen.h"
#include "jukebox/ImportSourceChooser.h"
#include "jukebox/ImportWizard.h"
#include "jukebox/SettingsScreen.h"
#include "tests/jukebox/StandInOpener.h"
#include "tests/services/DialogFixture.h"

namespace {

// Only the help pages are seeded here; the opener's setup and cleanup live in opener_.
class ScreenHelpTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    for (const char* topic : {"interfaceimport.htm", "interfacesettings.htm"})
      folder_.Put(std::string("data/help/") + topic, "<html></html>");
  }

  // Forget is called before each click so that OpenedAddress answers for that click alone.
  TStandInOpener opener_;
};

TEST_F(ScreenHelpTest, EachScreenOpensItsTopicFromTheProgramsHelpPages) {
  struct Case {
    const char* screen;
    std::function<void()> help;
    const char* topic;
  };
  auto wizard = std::make_unique<TfrmJukeBox>(Application);
  auto chooser = std::make_unique<TfrmSelectImport>(Application);
  auto settings = std::make_unique<TfrmSettings>(Application);
  // The handlers run with a null sender, as in ScreenHelpTest.cpp, so the forms need not be shown.
  auto audio = std::make_unique<TfrmAudioParams>(Application);
  const Case cases[] = {
      {"wizard", [&] { wizard->btnHelp3Click(nullptr); }, "interfaceimport.htm"},
      {"chooser", [&] { chooser->btnHelpClick(nullptr); }, "interfaceimport.htm"},
      {"settings", [&] { settings->btnHelpClick(nullptr); }, "interfacesettings.htm"},
      {"audio", [&] { audio->btnHelpClick(nullptr); }, "interfacesettings.htm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    opener_.Forget();
    c.help();
    // The address is built by joining the help folder's path and the topic directly. It must match
    // what the handler passes to the opener, character for character.
    EXPECT_EQ(opener_.OpenedAddress(), "file://" + folder_.path() + "data/help/" + c.topic);
  }
}

}  // namespace
