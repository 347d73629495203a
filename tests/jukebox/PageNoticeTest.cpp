// Every page the program opens in a browser (the news from the splash, the
// help of the main window and of the screens, the song shop, the software
// update) is told once in the skinned message box when no browser opens it,
// naming the file or the address, so that the user can open it by hand.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "jukebox/AboutBox.h"
#include "jukebox/ImportSourceChooser.h"
#include "jukebox/SettingsScreen.h"
#include "platform/automation/InputInjection.h"
#include "services/PageNotice.h"
#include "services/UrlLauncher.h"
#include "tests/jukebox/JukeboxFixture.h"
#include "tests/jukebox/StandInOpener.h"
#include "tests/support/TestSupport.h"

namespace {

class PagesNotOpenedTest : public JukeboxFixture {
 protected:
  void SetUp() override {
    JukeboxFixture::SetUp();
    ForgetPageNoticesForTests();
  }
  void TearDown() override {
    ForgetPageNoticesForTests();
    JukeboxFixture::TearDown();
  }

  // The opener runs in real time in its own process: once it has ended,
  // the program tells what it learnt within a few driven milliseconds.
  void LetTheOpenersEnd() {
    for (int waited = 0; waited < 10000; waited += 5) {
      if (USdkUrlLauncher::Running() == 0 && USdkUrlLauncher::OpenersRunning() == 0) break;
      ::usleep(5000);
    }
    RunFor(1000);
  }

  TStandInOpener opener_;
  testsupport::TScopedEnv fails_{"LARKSPUR_FAKE_OPENER_EXIT", "3"};
};

TEST_F(PagesNotOpenedTest, EveryPageNoBrowserOpenedIsToldOnceWithItsFileOrAddress) {
  const std::string help = folder_.path() + "data/help/";
  folder_.Put("data/help/interfacejukebox.htm", "<html></html>");
  folder_.Put("data/help/interfacesettings.htm", "<html></html>");
  PutSkin("Flat", jukebox_test::FlatSkin());
  WriteIni("[Defaults]\nSkin=Flat\n[Web]\nnews=https://news.example/\nshop=https://shop.example/songs\n"
           "update=https://update.example/\n");
  TNoticeWatch notices;

  // The news, asked for from the splash before the message box exists: told
  // once the main window has started.
  WhenShown([] { return frmTransition && frmTransition->btnLastNews->Visible() ? frmTransition : nullptr; }, [this] {
    WhenShown([] { return frmAbout; }, [] { frmAbout->SetModalResult(mrOk); });
    frmTransition->btnLastNewsClick(nullptr);
  });
  Start();
  LetTheOpenersEnd();
  ASSERT_EQ(notices.texts.size(), 1u);
  EXPECT_NE(notices.texts[0].find("https://news.example/"), std::string::npos) << notices.texts[0];

  struct Case {
    const char* page;
    std::function<void()> open;
    std::string named;
  };
  const Case cases[] = {
      {"main window's help, twice", [] { InjectKeyPress(VK_F1); InjectKeyPress(VK_F1); Pump(); },
       "The page is the file\r\n" + help + "interfacejukebox.htm"},
      {"settings' help", [] { frmSettings->btnHelpClick(nullptr); }, "The page is the file\r\n" + help + "interfacesettings.htm"},
      {"song shop",
       [this] {
         WhenShown([] { return frmSelectImport; }, [] { frmSelectImport->SetModalResult(kChooseSongShop); });
         frmMain->btnImportClick(nullptr);
       },
       "Its address is\r\nhttps://shop.example/songs"},
      {"software update",
       [this] {
         WhenShown([] { return frmSettings; }, [] {
           frmSettings->btnUpdateSoftwareClick(nullptr);
           frmSettings->SetModalResult(mrCancel);
         });
         frmMain->btnSettingsClick(nullptr);
       },
       "Its address is\r\nhttps://update.example/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    notices.texts.clear();
    c.open();
    LetTheOpenersEnd();
    ASSERT_EQ(notices.texts.size(), 1u);
    EXPECT_NE(notices.texts[0].find(c.named), std::string::npos) << notices.texts[0];
  }
}

// A screen's help page that is not there at all is told too, as the main
// window's is.
TEST_F(PagesNotOpenedTest, AMissingHelpPageOfAScreenIsTold) {
  StartWith({{"Song", "Singer"}});
  TNoticeWatch notices;
  frmSettings->btnHelpClick(nullptr);
  frmSelectImport->btnHelpClick(nullptr);
  RunFor(100);
  const std::string help = folder_.path() + "data/help/";
  EXPECT_EQ(notices.texts,
            (std::vector<std::string>{"The help page \"" + help + "interfacesettings.htm\" could not be found.",
                                      "The help page \"" + help + "interfaceimport.htm\" could not be found."}));
  EXPECT_FALSE(opener_.AnythingOpened());
}

}  // namespace
