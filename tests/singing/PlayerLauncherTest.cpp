// What the launcher hands the singing screen: the first location that
// exists, the information lines, and the message when the song has none.
#include <gtest/gtest.h>

#include "platform/ui/CheckBox.h"
#include "platform/ui/Label.h"
#include "services/MessageBox.h"
#include "tests/singing/ScreenFixture.h"

namespace screentest {
namespace {

// Each test gets a fresh singing screen from the fixture, plus the message form the launcher needs
// when a song cannot play. The fixture's MakeScreen makes only the screen and the high-score
// dialog.
class PlayerLauncher : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    MakeScreen();
    // The launcher shows frmMessage modally for a song without an existing file, so the form has
    // to exist before Sing runs.
    Application->CreateForm(frmMessage);
  }
  void TearDown() override {
    ScreenFixture::TearDown();
    // The global is cleared like frmMidiLab and frmHiScore in the base TearDown, so no test sees a
    // pointer left over from an earlier one.
    frmMessage = nullptr;
  }
};

TEST_F(PlayerLauncher, ASongWithoutAnExistingFileShowsTheMessageInstead) {
  // The entry's only location names a file that is never written, so the launcher has nothing to
  // play.
  auto entry = EntryFor(dir_.file("gone.mid"));
  std::string caption, text;
  bool screenShown = false;
  Script({});
  // This handler replaces the one Script installed. It answers the modal message box by recording
  // both texts, checking that only OK is offered, and closing the box with mrOk. It also notes
  // whether the singing screen became visible at any tick.
  script_->SetOnTimer([&](TObject*) {
    screenShown = screenShown || frmMidiLab->Visible();
    // Until the box is modal and unanswered, the labels do not hold this message, so ticks before
    // and after it change nothing.
    if (!frmMessage->Modal() || frmMessage->ModalResult() != mrNone) return;
    caption = frmMessage->lblCaption->Caption();
    text = frmMessage->lblMessage->Caption();
    EXPECT_FALSE(frmMessage->btnCancel->Visible());
    EXPECT_FALSE(frmMessage->cbAskAgain->Visible());
    frmMessage->SetModalResult(mrOk);
  });
  Sing(entry.get(), SilentDevice());
  EXPECT_EQ(caption, "Attention");
  EXPECT_EQ(text, "Unable to play, because\r\nno location found for this entry !");
  EXPECT_FALSE(screenShown);
  EXPECT_EQ(entry->Entry->PlayCount, 0);
}

// gone.mid stays first in Locations, so the launcher has to skip it and play the written song
// appended after it.
TEST_F(PlayerLauncher, TheFirstExistingLocationPlaysWithTheExtraLine) {
  auto entry = EntryFor(dir_.file("gone.mid"));
  entry->Entry->Locations.push_back(WriteSong({{100, 200, 60}}));
  entry->Entry->Title = "Rock & Roll";
  entry->Entry->Artist = "Band";
  // The third line shows track numbers one higher than stored. For "L=3/1", lyric track 2 shows as
  // 3, next to kind 1. For "A=2/1", melody track 1 shows as 2 and channel 0 shows as 1.
  entry->Entry->LyricTrack = 2;
  entry->Entry->LyricKind = 1;
  entry->Entry->MelodyTrack = 1;
  entry->Entry->MelodyChannel = 0;
  Script({});
  // extra=true asks for the third information line.
  Sing(entry.get(), SilentDevice(), true);
  EXPECT_EQ(scores_.size(), 1u) << "the song played";
  // The ampersand is doubled in the caption so the label prints a single one.
  EXPECT_EQ(frmMidiLab->lblInfo1->Caption(), "Rock && Roll") << "shown as written";
  EXPECT_EQ(frmMidiLab->lblInfo2->Caption(), "Band");
  EXPECT_EQ(frmMidiLab->lblInfo3->Caption(), "L=3/1 A=2/1");
  EXPECT_TRUE(frmMidiLab->lblInfo3->Visible());
  // With three lines, the first is 25 pixels tall, against 32 when only two lines show.
  EXPECT_EQ(frmMidiLab->lblInfo1->Height(), 25);
}

TEST_F(PlayerLauncher, WithoutTextsTheTitleIsTheCleanedFileNameAndTwoTallLines) {
  // The file name is the only source of a title here, because the title is cleared below.
  auto entry = EntryFor(WriteSong({{100, 200, 60}}, "*** My Song ***.mid"));
  entry->Entry->Title.clear();
  Script({});
  Sing(entry.get(), SilentDevice(), false);
  // The expectation comes from CleanTitle rather than a literal, so the test follows whatever
  // cleaning the song lists use.
  EXPECT_EQ(frmMidiLab->lblInfo1->Caption(), CleanTitle("*** My Song ***"));
  EXPECT_EQ(frmMidiLab->lblInfo2->Caption(), "");
  EXPECT_FALSE(frmMidiLab->lblInfo3->Visible());
  EXPECT_EQ(frmMidiLab->lblInfo1->Height(), 32);
  // The second line begins 4 pixels below the first line's 32-pixel height.
  EXPECT_EQ(frmMidiLab->lblInfo2->Top(), frmMidiLab->lblInfo1->Top() + 32 + 4);
  EXPECT_EQ(frmMidiLab->lblInfo2->Height(), 32);
}

// A song without texts is named on the screen as the song lists name it:
// its file name with blanks for underscores, here without the extension.
TEST_F(PlayerLauncher, TheFileNameTitleShowsUnderscoresAsBlanks) {
  // The ".kar" extension is dropped and the one underscore becomes a blank; the leading digits
  // stay.
  auto entry = EntryFor(WriteSong({{100, 200, 60}}, "5432gone_redfarn.kar"));
  entry->Entry->Title.clear();
  entry->Entry->Artist.clear();
  Script({});
  Sing(entry.get(), SilentDevice(), false);
  EXPECT_EQ(frmMidiLab->lblInfo1->Caption(), "5432gone redfarn");
}

}  // namespace
}  // namespace screentest
