// The open box: the heights it keeps and the order of its events.
#include <gtest/gtest.h>

#include <string>

#include "skinctl/OpenBox.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

class OpenBoxTest : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    box = new TepOpenBox(form);
    box->SetBounds(20, 20, 120, 100);
    box->SetOpenHeight(150);
    box->SetParent(form);
    box->OnOpenBox = [this](TObject*) { log.push_back("open h" + std::to_string(box->Height())); };
    box->OnCloseBox = [this](TObject*) { log.push_back("close h" + std::to_string(box->Height())); };
    form->Show();
    Pump();
  }
  TepOpenBox* box = nullptr;
};

TEST_F(OpenBoxTest, AClickOnTheButtonClosesAndOpensAfterTheHeightChanged) {
  EXPECT_EQ(box->Height(), 150);
  InjectClick(box->ClientToScreen({10, 10}));
  EXPECT_TRUE(box->CloseBox());
  EXPECT_EQ(box->Height(), 30);  // BtnHeight 25 + 5
  InjectClick(box->ClientToScreen({10, 10}));
  EXPECT_FALSE(box->CloseBox());
  EXPECT_EQ(Take(), (std::vector<std::string>{"close h30", "open h150"}));
  // Beside the button a press does nothing.
  InjectClick(box->ClientToScreen({60, 10}));
  EXPECT_TRUE(Take().empty());
}

TEST_F(OpenBoxTest, TheBoxKeepsTheHeightOfItsState) {
  box->SetHeight(60);
  EXPECT_EQ(box->Height(), 150);
  box->SetCloseBox(true);
  EXPECT_EQ(box->Height(), 30);
  box->SetOpenHeight(80);  // closed: kept for the next opening
  EXPECT_EQ(box->Height(), 30);
  box->SetBH(15);
  box->SetCloseBox(false);
  EXPECT_EQ(box->Height(), 80);
  box->SetCloseBox(true);
  EXPECT_EQ(box->Height(), 20);
  EXPECT_TRUE(Take().empty());  // setting CloseBox from code fires nothing
}

}  // namespace
