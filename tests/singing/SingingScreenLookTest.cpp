// The singing screen as it comes up: the singer markers and the score
// hearts from the shipped image set "common", and no close button of its
// own in the corner of its top area.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/ui/InputInjection.h"
#include "platform/ui/SpeedButton.h"
#include "skinctl/ImagePanel.h"
#include "tests/singing/ScreenFixture.h"

namespace screentest {
namespace {

class SingingScreenLook : public ScreenFixture {};

TEST_F(SingingScreenLook, TheShippedCommonSetGivesTheMarkersAndTheScoreHearts) {
  std::ifstream shipped(SHIPPED_COMMON_SET, std::ios::binary);
  ASSERT_TRUE(shipped) << SHIPPED_COMMON_SET;
  testsupport::WriteFile(dir_.file("data/plugins/common.skin"),
                         std::string(std::istreambuf_iterator<char>(shipped), {}));
  ASSERT_TRUE(ForceDirectories(dir_.file("data/tmp")));
  MakeScreen();
  for (TImageList* markers : {frmMidiLab->imgSinging, frmMidiLab->imgNotSinging, frmMidiLab->imgQuiet})
    EXPECT_GT(markers->Count(), 0) << markers->Name();
  // The score meter's icons are 50 x 50.
  for (TImageList* hearts : {frmMidiLab->imgScoreActif, frmMidiLab->imgScoreWaiting}) {
    EXPECT_GT(hearts->Count(), 0) << hearts->Name();
    EXPECT_EQ(hearts->Width(), 50) << hearts->Name();
    EXPECT_EQ(hearts->Height(), 50) << hearts->Name();
  }
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(SingingScreenLook, TheTopCornerHoldsNoCloseButton) {
  MakeScreen();
  frmMidiLab->Show();
  Pump();
  EXPECT_FALSE(frmMidiLab->btnClose->Visible());
  // A click where the button sits leaves the screen open.
  InjectClick(frmMidiLab->pnlUp->ClientToScreen({768 + 10, 2 + 10}));
  Pump();
  EXPECT_TRUE(frmMidiLab->Visible());
  frmMidiLab->Hide();
}

}  // namespace
}  // namespace screentest
