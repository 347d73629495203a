// The singing screen as it comes up: the singer markers and the score
// hearts from the shipped image set "common", no close button of its own in
// the corner of its top area, and button texts that read in the shipped
// skins.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "platform/automation/InputInjection.h"
#include "platform/display/Display.h"
#include "platform/ui/SpeedButton.h"
#include "services/SkinPack.h"
#include "singing/PlayerSkin.h"
#include "skinctl/ImagePanel.h"
#include "tests/singing/ScreenFixture.h"
#include "tests/support/Contrast.h"

namespace screentest {
namespace {

class SingingScreenLook : public ScreenFixture {
 protected:
  // A shipped pack copied into the test's program folder.
  void CopyShipped(const std::string& from, const std::string& to) {
    std::ifstream shipped(from, std::ios::binary);
    ASSERT_TRUE(shipped) << from;
    ForceDirectories(ExtractFilePath(dir_.file(to)));
    testsupport::WriteFile(dir_.file(to), std::string(std::istreambuf_iterator<char>(shipped), {}));
  }

  // The contrast of a button's caption as drawn on the screen: the face is
  // the commonest colour inside the frame, the text the colour that stands
  // out from it most (the cores of the letters).
  static double CaptionContrast(const TControl* button) {
    const TPoint origin = button->ClientToScreen(Point(0, 0));
    std::map<uint32_t, int> counts;
    for (int y = 2; y < button->Height() - 2; ++y)
      for (int x = 2; x < button->Width() - 2; ++x) ++counts[ScreenRgb(origin.X + x, origin.Y + y)];
    return testsupport::TextContrast(counts);
  }
};

TEST_F(SingingScreenLook, TheShippedCommonSetGivesTheMarkersAndTheScoreHearts) {
  ASSERT_NO_FATAL_FAILURE(CopyShipped(SHIPPED_COMMON_SET, "data/plugins/common.skin"));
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

// The three buttons are bold 9-point Tahoma in the skins: body text, which
// needs 4.5:1 on its face, at rest, under the mouse and held down.
TEST_F(SingingScreenLook, TheButtonTextsReadOnTheirFacesInBothShippedSkins) {
  constexpr double kBodyText = 4.5;
  ASSERT_NO_FATAL_FAILURE(CopyShipped(std::string(SHIPPED_SKINS) + "/default.skin", "data/skins/default.skin"));
  ASSERT_NO_FATAL_FAILURE(CopyShipped(std::string(SHIPPED_SKINS) + "/daylight.skin", "data/skins/daylight.skin"));
  ASSERT_TRUE(ForceDirectories(dir_.file("data/tmp")));
  MakeScreen();
  frmMidiLab->Show();
  // As when the song has a melody to guide with.
  frmMidiLab->btnVoiceGuide->SetEnabled(true);
  for (const char* skin : {"default", "daylight"}) {
    SCOPED_TRACE(skin);
    TSkinPack pack(dir_.file("data/tmp"));
    ASSERT_TRUE(pack.Open(skin, false));
    ApplyPlayerSkin(frmMidiLab, &pack, DEFAULT_CHARSET, true);
    InjectMouseMove(Point(2, 200));
    Pump();
    bool allRead = true;
    const auto expectReads = [&](TFlatSpeedButton* button, const char* state) {
      const double ratio = CaptionContrast(button);
      EXPECT_GE(ratio, kBodyText) << button->Name() << " " << state << " \"" << button->Caption() << "\"";
      allRead = allRead && ratio >= kBodyText;
    };
    for (TFlatSpeedButton* button : {frmMidiLab->btnVoiceGuide, frmMidiLab->btnPlay, frmMidiLab->btnPause}) {
      expectReads(button, "at rest");
      InjectMouseMove(button->ClientToScreen(Point(button->Width() / 2, 3)));
      Pump();
      expectReads(button, "under the mouse");
      InjectMouseMove(Point(2, 200));
      Pump();
    }
    frmMidiLab->btnPause->SetDown(true);
    Pump();
    expectReads(frmMidiLab->btnPause, "down");
    frmMidiLab->btnPause->SetDown(false);
    Pump();
    if (!allRead) Display().SaveScreenPng(testsupport::OutputDir() + "/singing-buttons-" + skin + ".png");
  }
  frmMidiLab->Hide();
}

}  // namespace
}  // namespace screentest
