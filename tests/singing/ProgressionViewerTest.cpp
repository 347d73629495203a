// The song's progress as the singing screen shows it: the bar and the two
// time labels.
#include "singing/ProgressionViewer.h"

#include <gtest/gtest.h>

#include "engine/song/MidiFile.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "tests/platform/ui/WindowFixture.h"

namespace {

// The event carries only a time, which is all that Update reads in these tests.
TORMidiEvent EventAt(int time) {
  TORMidiEvent event;
  event.Time = time;
  return event;
}

// The bar's Max of 100 makes Position read directly as a percentage. The bar and both labels are
// owned by the form and are deleted with it in TearDown.
class ProgressionViewerTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    form = new TForm(nullptr);
    bar = new TFlatProgressBar(form);
    bar->SetParent(form);
    bar->SetMax(100);
    total = new TLabel(form);
    total->SetParent(form);
    elapsed = new TLabel(form);
    elapsed->SetParent(form);
    viewer.SetControls(bar, total, elapsed);
  }
  void TearDown() override {
    delete form;
    WindowFixture::TearDown();
  }

  TMidiFile file;
  // It is declared after file, and members are initialised in order, so the file already exists
  // when the viewer takes its address.
  TProgressionViewer viewer{&file};
  TForm* form = nullptr;
  TFlatProgressBar* bar = nullptr;
  TLabel* total = nullptr;
  TLabel* elapsed = nullptr;
};

}  // namespace

TEST_F(ProgressionViewerTest, TimesShowAsMinutesAndSecondsAndTheBarInPercent) {
  // The length is 185000 ms.
  file.Length = 3 * 60000 + 5000;
  // -1 takes the length from the file.
  viewer.SetLength(-1);
  EXPECT_EQ(total->Caption(), "03:05");
  EXPECT_EQ(elapsed->Caption(), "00:00");
  viewer.Update(EventAt(61500));
  EXPECT_EQ(elapsed->Caption(), "01:01");
  // 61500 / 185000 is 33.2%, and the bar shows 33.
  EXPECT_EQ(bar->Position(), 33) << "61.5 s of 185 s";
  viewer.Update(EventAt(185000));
  EXPECT_EQ(elapsed->Caption(), "03:05");
  EXPECT_EQ(bar->Position(), 100);
  // A longer length asked for wins over the file's.
  viewer.SetLength(200000);
  EXPECT_EQ(total->Caption(), "03:20");
  EXPECT_EQ(viewer.Length(), 200000);
  // Minutes are not folded into hours, so 3659999 ms shows as 60:59.
  EXPECT_EQ(TProgressionViewer::FormatTime(3600000 + 59999), "60:59");
}

TEST_F(ProgressionViewerTest, ASongWithoutLengthShowsNoTimes) {
  file.Length = 60000;
  viewer.SetLength(-1);
  viewer.Update(EventAt(30000));
  ASSERT_EQ(bar->Position(), 50);
  // A zero length blanks both times, and Update then leaves the bar where it was.
  file.Length = 0;
  viewer.SetLength(-1);
  EXPECT_EQ(total->Caption(), "");
  EXPECT_EQ(elapsed->Caption(), "");
  viewer.Update(EventAt(45000));
  EXPECT_EQ(bar->Position(), 50) << "the bar stays where it was";
  EXPECT_EQ(elapsed->Caption(), "");
}

TEST_F(ProgressionViewerTest, WithoutABarTheElapsedTimeStays) {
  // With no bar, Update leaves the elapsed label at 00:00 and LastPercent at 0.
  TProgressionViewer bare(&file);
  bare.SetControls(nullptr, total, elapsed);
  file.Length = 60000;
  bare.SetLength(-1);
  bare.Update(EventAt(30000));
  EXPECT_EQ(elapsed->Caption(), "00:00");
  EXPECT_EQ(bare.LastPercent(), 0.0f);
}
