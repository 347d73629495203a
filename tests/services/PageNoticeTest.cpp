// A page that no browser opened is told in the skinned message box: from
// whatever thread learnt it, once the box is made, dressed in the skin and
// free, and once for each page however often it failed meanwhile.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/ui/Label.h"
#include "services/MessageBox.h"
#include "services/PageNotice.h"
#include "tests/services/DialogFixture.h"

namespace {

constexpr char kHelpAddress[] = "file:///opt/my%20help/topic%20%231.htm";
constexpr char kHelpText[] =
    "The page could not be opened in a browser.\r\n\r\nThe page is the file\r\n/opt/my help/topic #1.htm";
constexpr char kShopAddress[] = "https://shop.example/songs?lang=fr";
constexpr char kShopText[] =
    "The page could not be opened in a browser.\r\n\r\nIts address is\r\nhttps://shop.example/songs?lang=fr";

class PageNoticeTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    clock_ = std::make_unique<TDrivenClockScope>();
    ForgetPageNoticesForTests();
    // Every box shown is read and answered, looked for by a timer so that
    // driven time goes on meanwhile.
    watch_ = MainLoop().SetTimer(5, [this] {
      if (!frmMessage || !frmMessage->Visible() || frmMessage->ModalResult() != mrNone) return;
      told_.push_back(frmMessage->lblMessage->Caption());
      frmMessage->SetModalResult(mrOk);
    });
  }
  void TearDown() override {
    MainLoop().KillTimer(watch_);
    ForgetPageNoticesForTests();
    frmMessage = nullptr;  // the application's, freed with it
    clock_.reset();
    DialogFixture::TearDown();
  }

  // As a launcher's thread does when the opener has failed.
  static void FailFromAnotherThread(const std::vector<std::string>& addresses) {
    std::thread([addresses] {
      for (const std::string& address : addresses) TellPageNotOpened(address);
    }).join();
  }
  static void MakeBox() { frmMessage = new TfrmMessage(Application); }
  void DressBox() {
    OpenSkin({});
    ApplyMessageSkin(frmMessage, &pack_, DEFAULT_CHARSET, false);
  }
  // What the boxes told while the program ran for ms of driven time.
  std::vector<std::string> ToldWithin(uint32_t ms) {
    const uint64_t end = NowMs() + ms;
    const TTimerId wake = MainLoop().SetTimer(ms, [] {});
    MainLoop().RunUntil([end] { return NowMs() >= end; });
    MainLoop().KillTimer(wake);
    return std::exchange(told_, {});
  }

  std::unique_ptr<TDrivenClockScope> clock_;
  TTimerId watch_ = 0;
  std::vector<std::string> told_;
};

TEST_F(PageNoticeTest, EachPageIsToldOnceInTheDressedBoxNamingItsFileOrAddress) {
  MakeBox();
  DressBox();
  FailFromAnotherThread({kHelpAddress, kShopAddress, kHelpAddress});
  EXPECT_EQ(ToldWithin(2000), (std::vector<std::string>{kHelpText, kShopText}));
  // A later failure of the same page is a new answer to a new request.
  FailFromAnotherThread({kShopAddress});
  EXPECT_EQ(ToldWithin(2000), std::vector<std::string>{kShopText});
}

TEST_F(PageNoticeTest, ANoticeWaitsForTheBoxToBeMadeDressedAndFree) {
  // Asked for from the splash: the box is not made yet, then not dressed.
  FailFromAnotherThread({kShopAddress});
  EXPECT_TRUE(ToldWithin(1000).empty());
  MakeBox();
  EXPECT_TRUE(ToldWithin(1000).empty());
  DressBox();
  EXPECT_EQ(ToldWithin(1000), std::vector<std::string>{kShopText});

  // A box already up with another message is answered first.
  FailFromAnotherThread({kHelpAddress});
  ShowMessageBox(frmMessage, "Attention", "Another message", false, false);
  EXPECT_EQ(ToldWithin(1000), (std::vector<std::string>{"Another message", kHelpText}));
}

}  // namespace
