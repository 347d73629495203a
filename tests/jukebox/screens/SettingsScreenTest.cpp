// The settings screen: skin previews by pages, choosing a skin (and skins
// that vanished or cannot be read), the three clean-ups behind their
// question, the hand-over of the audio values and the update button.
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "engine/catalogue/EntryCollection.h"
#include "engine/playback/MidiOutPlayer.h"
#include "jukebox/AudioDeviceScreen.h"
#include "jukebox/ImportSourceChooser.h"
#include "jukebox/SettingsScreen.h"
#include "platform/core/Stream.h"
#include "platform/media/MidiRecorder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "services/MessageBox.h"
#include "skinctl/BmpButton.h"
#include "skinctl/RegionForm.h"
#include "skinctl/SkinListBox.h"
#include "tests/services/DialogFixture.h"

namespace {

namespace fs = std::filesystem;
using skinfixtures::PackBytes;
using skinfixtures::SolidBmp;

// A skin whose preview is of its own colour and whose message-box picture
// is of its own width; its preview frames carry the key colour in their
// lower-left corner, as the shipped frames do around their rounded edge.
std::string SkinBytes(TColor colour, int boxWidth) {
  // The first picture is the 8x6 preview in the skin's colour. The "up" frame (lime) marks the
  // skin in use and the "un" frame (gray) the others; both are 4x4 with fuchsia at their keyed
  // corner. The message-box picture's width identifies the skin later.
  return PackBytes(SolidBmp(8, 6, colour, colour), {{"bg-messagebox.jpg", skinfixtures::SolidJpeg(boxWidth, 8, colour)},
                                                     {"bg-skin-select-up.bmp", SolidBmp(4, 4, clLime, clFuchsia)},
                                                     {"bg-skin-select-un.bmp", SolidBmp(4, 4, clGray, clFuchsia)}});
}

// Pixel (0,0) is away from the keyed corner, so for a frame it gives the frame's own colour.
TColor PixelOfPicture(TPicture* picture) { return picture->Bitmap()->Canvas()->Pixel(0, 0); }

class SettingsScreenTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    // The box widths 10, 20 and 30 let a test tell which skin the message box carries by its
    // picture width alone.
    const std::tuple<const char*, TColor, int> skins[] = {
        {"Alpha", clRed, 10}, {"Beta", clBlue, 20}, {"Gamma", clYellow, 30}};
    for (const auto& [name, colour, boxWidth] : skins)
      folder_.Put(std::string("data/skins/") + name + ".skin", SkinBytes(colour, boxWidth));
    // The text file shares the folder but is left out of SkinList, which lists only the three
    // packs.
    folder_.Put("data/skins/readme.txt", "not a skin");
    box_ = new TfrmMessage(Application);
    settings_ = new TfrmSettings(Application);
    // Questions and errors from the settings screen go through box_, and a skin change reaches
    // box_ as well.
    settings_->SetMessageBox(box_);
    ASSERT_TRUE(live_.Open("Alpha", false));
    // Alpha is applied to both forms, so it starts framed as current and the box starts 10 pixels
    // wide.
    settings_->ApplySettingsSkin(&live_, DEFAULT_CHARSET, true);
    ApplyMessageSkin(box_, &live_, DEFAULT_CHARSET, true);
    settings_->ListSkins(folder_.path() + "data/skins/");
  }

  // Runs the screen and acts inside it; returns RunSettings' answer.
  bool Run(const std::function<void()>& user) {
    bool changed = false;
    AnswerModal(
        settings_, [&] { return changed = settings_->RunSettings(), 0; },
        [&] {
          user();
          settings_->btnOkClick(nullptr);
        });
    return changed;
  }

  // folder_ belongs to the base fixture, so it exists before live_ is built from its prefix.
  TSkinPack live_{folder_.TempPrefix()};
  TfrmMessage* box_ = nullptr;
  TfrmSettings* settings_ = nullptr;
};

// Three skins share two preview slots and page by two. FirstShown 0 shows Alpha and Beta; Down
// moves to 2, which shows Gamma alone with slot two hidden. A second Down stays at 2, and Up
// returns to 0.
TEST_F(SettingsScreenTest, PreviewsPageThroughTheSkinsTwoAtATime) {
  EXPECT_EQ(settings_->SkinList(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
  EXPECT_FALSE(settings_->btnUp->Enabled());
  EXPECT_TRUE(settings_->btnDown->Enabled());
  EXPECT_EQ(PixelOfPicture(settings_->imgSkin1->Picture()), clRed);
  EXPECT_EQ(PixelOfPicture(settings_->imgSkin2->Picture()), clBlue);
  EXPECT_EQ(PixelOfPicture(settings_->imgBGSkin1->Picture()), clLime) << "the skin in use is framed";
  EXPECT_EQ(PixelOfPicture(settings_->imgBGSkin2->Picture()), clGray);

  settings_->btnDownClick(nullptr);
  EXPECT_EQ(settings_->FirstShown(), 2);
  EXPECT_TRUE(settings_->btnUp->Enabled());
  EXPECT_FALSE(settings_->btnDown->Enabled());
  EXPECT_TRUE(settings_->imgSkin1->Visible());
  EXPECT_EQ(PixelOfPicture(settings_->imgSkin1->Picture()), clYellow);
  EXPECT_FALSE(settings_->imgSkin2->Visible());
  EXPECT_FALSE(settings_->imgBGSkin2->Visible());
  settings_->btnDownClick(nullptr);
  EXPECT_EQ(settings_->FirstShown(), 2);
  settings_->btnUpClick(nullptr);
  EXPECT_EQ(settings_->FirstShown(), 0);
}

// The frames are cut out along their key colour: what lies under the frame's
// keyed pixel shows, never the key colour itself.
TEST_F(SettingsScreenTest, PreviewFramesShowNoKeyColour) {
  // The form is shown and pumped so the frames are painted on screen before pixels are sampled.
  settings_->Show();
  Pump();
  for (TImage* frame : {settings_->imgBGSkin1, settings_->imgBGSkin2}) {
    SCOPED_TRACE(frame->Name());
    ASSERT_TRUE(frame->Visible());
    // In a 4x4 frame, (0,3) is the lower-left pixel, where SkinBytes put fuchsia; (1,1) is plain
    // frame colour.
    const TPoint keyed = frame->ClientToScreen(TPoint{0, 3});
    const TPoint opaque = frame->ClientToScreen(TPoint{1, 1});
    EXPECT_NE(ScreenPixel(keyed.X, keyed.Y), ColorToRGB(clFuchsia));
    EXPECT_NE(ScreenPixel(opaque.X, opaque.Y), ColorToRGB(clFuchsia));
  }
  // imgBGSkin1 frames Alpha, the skin in use, so its painted pixel is lime.
  EXPECT_EQ(ScreenPixel(settings_->imgBGSkin1->ClientToScreen(TPoint{1, 1}).X,
                        settings_->imgBGSkin1->ClientToScreen(TPoint{1, 1}).Y),
            ColorToRGB(clLime))
      << "the frame itself is drawn";
  settings_->Hide();
}

TEST_F(SettingsScreenTest, CurrentSkinIsToldByNameAndPackExtension) {
  struct Case {
    const char* name;
    bool current;
  };
  // A bare name matches only in its exact case ("alpha" fails). With a ".skin" extension, case is
  // ignored ("ALPHA.SKIN" passes). Another extension such as ".zip" never matches.
  for (const Case& c : {Case{"Alpha", true}, Case{"alpha", false}, Case{"ALPHA.SKIN", true}, Case{"Alpha.zip", false},
                        Case{"Beta", false}})
    EXPECT_EQ(settings_->IsCurrentSkin(c.name), c.current) << c.name;
}

// Only the trailing ".skin" is dropped before comparing. That is why "neo.skin", the part before
// the first dot, is not taken for "neo.blue".
TEST_F(SettingsScreenTest, ASkinWithDotsInItsNameIsKnownAsTheCurrentOne) {
  folder_.Put("data/skins/neo.blue.skin", SkinBytes(clGreen, 12));
  ASSERT_TRUE(live_.Open("neo.blue", false));
  settings_->ApplySettingsSkin(&live_, DEFAULT_CHARSET, false);
  EXPECT_TRUE(settings_->IsCurrentSkin("neo.blue.skin"));
  EXPECT_TRUE(settings_->IsCurrentSkin("NEO.BLUE.Skin"));
  EXPECT_FALSE(settings_->IsCurrentSkin("neo.skin"));
  EXPECT_FALSE(settings_->IsCurrentSkin("neo.blue.zip"));
}

TEST_F(SettingsScreenTest, ChoosingTheSkinInUseChangesNothing) {
  // The handler picks the skin from its sender: imgSkin1 on page 0 is Alpha, which is already
  // live.
  EXPECT_FALSE(Run([&] { settings_->imgSkin1Click(settings_->imgSkin1); }));
  EXPECT_EQ(live_.Name(), "Alpha");
  EXPECT_FALSE(settings_->SkinChanged());
}

TEST_F(SettingsScreenTest, ChoosingAnotherSkinReskinsThisScreenAndTheMessageBox) {
  // Sender imgSkin2 is Beta. The frames swap, and the box width of 20 shows that the message box
  // was reskinned too.
  EXPECT_TRUE(Run([&] { settings_->imgSkin1Click(settings_->imgSkin2); }));
  EXPECT_TRUE(settings_->SkinChanged());
  EXPECT_EQ(live_.Name(), "Beta");
  EXPECT_NE(live_.State(), TSkinPack::TState::Closed);
  EXPECT_TRUE(settings_->IsCurrentSkin("Beta"));
  EXPECT_EQ(PixelOfPicture(settings_->imgBGSkin2->Picture()), clLime) << "the new skin is framed";
  EXPECT_EQ(PixelOfPicture(settings_->imgBGSkin1->Picture()), clGray);
  EXPECT_EQ(box_->rgnForm->Picture()->Width(), 20);
}

// Beta still has a listed name but is now a directory, so it cannot be read. Gamma was listed in
// SetUp and is deleted now, after listing.
TEST_F(SettingsScreenTest, ASkinThatVanishedOrCannotBeReadLeavesTheLiveOne) {
  fs::remove(folder_.path() + "data/skins/Beta.skin");
  fs::create_directory(folder_.path() + "data/skins/Beta.skin");  // there, but no pack to read
  fs::remove(folder_.path() + "data/skins/Gamma.skin");
  // Beta is tried from slot two, then Gamma from slot one after paging down; each failure leaves
  // Alpha live and the box 10 pixels wide.
  EXPECT_FALSE(Run([&] {
    settings_->imgSkin1Click(settings_->imgSkin2);
    settings_->btnDownClick(nullptr);
    settings_->imgSkin1Click(settings_->imgSkin1);
  }));
  EXPECT_EQ(live_.Name(), "Alpha");
  EXPECT_NE(live_.State(), TSkinPack::TState::Closed);
  // Reading an entry shows the live pack is still open and usable, not merely named.
  EXPECT_TRUE(live_.Contains("bg-messagebox.jpg"));
  EXPECT_EQ(box_->rgnForm->Picture()->Width(), 10);
}

TEST_F(SettingsScreenTest, ASkinHeldByAnotherProgramIsNotTakenAndTheLiveOneStays) {
  // Held without sharing, as a program that writes it would hold it.
  TFileStream holder(folder_.path() + "data/skins/Beta.skin", fmOpenRead | fmShareExclusive);
  std::string told;
  // Choosing Beta opens the message box inside the settings modal. The inner AnswerModal reads its
  // text and presses Return to close it.
  EXPECT_FALSE(Run([&] {
    AnswerModal(
        box_, [&] { return settings_->imgSkin1Click(settings_->imgSkin2), 0; },
        [&] {
          told = box_->lblMessage->Caption();
          InjectKeyPress(VK_RETURN);
        });
  }));
  EXPECT_NE(told.find("Beta"), std::string::npos) << "the user hears which skin was not taken: " << told;
  EXPECT_FALSE(settings_->SkinChanged());
  EXPECT_EQ(live_.Name(), "Alpha");
  // The live skin is still read from its pack after the failed switch.
  EXPECT_EQ(live_.State(), TSkinPack::TState::Pack);
  EXPECT_TRUE(live_.Contains("bg-messagebox.jpg"));
  EXPECT_EQ(PixelOfPicture(settings_->imgBGSkin1->Picture()), clLime) << "the skin in use is still framed";
  EXPECT_EQ(box_->rgnForm->Picture()->Width(), 10);
}

// A catalogue of two songs: one scored, played and in a custom list, one
// neither.
class SettingsCleanUpTest : public SettingsScreenTest {
 protected:
  void SetUp() override {
    SettingsScreenTest::SetUp();
    catalogue_.Open(folder_.path() + "data/jukebox.dat");
    // Song 0 has size 100 and CRC 7 with a score, three plays and category 1. Song 1 has size 101
    // and CRC 8 and none of these. Each memory entry is keyed by the same size and CRC, which
    // Scored relies on.
    for (int i = 0; i < 2; ++i) {
      auto entry = std::make_unique<TMidiEntry>();
      entry->Title = "Song " + std::to_string(i);
      entry->FileSize = 100 + i;
      entry->Crc = uint32_t(7 + i);
      if (i == 0) {
        entry->InsertHighScore(500, "ANNA");
        entry->PlayCount = 3;
        entry->Category = 1;
      }
      ASSERT_TRUE(catalogue_.Add(std::make_unique<TMidiMemoryEntry>(100 + i, uint32_t(7 + i), std::move(entry))));
    }
    // With a catalogue set, the three clean-up buttons are enabled.
    settings_->SetSettingsJukebox(&catalogue_);
  }

 public:
  // Looks up song 0 by its size 100 and CRC 7.
  TMidiEntry* Scored() { return catalogue_.FindEntry(100, 7); }
  UMidiEntryCollection catalogue_;
};

TEST_F(SettingsCleanUpTest, EachCleanUpRunsOnlyAfterOk) {
  struct Case {
    const char* what;
    TepBMPButton* TfrmSettings::*button;
    void (TfrmSettings::*click)(TObject*);
    bool (TfrmSettings::*flag)() const;
    std::function<bool(SettingsCleanUpTest&)> done;
  };
  const Case cases[] = {
      {"scores", &TfrmSettings::btnClearHighScores, &TfrmSettings::btnClearHighScoresClick,
       &TfrmSettings::ScoresCleared, [](SettingsCleanUpTest& t) { return t.Scored()->GetHighScore(0) == 0; }},
      {"play counts", &TfrmSettings::btnResetGreatest, &TfrmSettings::btnResetGreatestClick,
       &TfrmSettings::PlayCountsReset, [](SettingsCleanUpTest& t) { return t.Scored()->PlayCount == 0; }},
      {"unclassified", &TfrmSettings::btnRemoveUnclassified, &TfrmSettings::btnRemoveUnclassifiedClick,
       &TfrmSettings::UnclassifiedRemoved, [](SettingsCleanUpTest& t) { return t.catalogue_.Count() == 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cancel runs before OK on the same screen, so OK still finds the data untouched. Afterwards
    // each button is enabled exactly when it was not confirmed.
    for (const int answer : {mrCancel, mrOk}) {
      std::string asked;
      TfrmSettings* settings = settings_;
      TfrmMessage* box = box_;
      const auto click = c.click;
      // The nested lambdas copy these locals; only asked is captured by reference, so the question
      // can be read after Run returns.
      const bool changed = Run([settings, box, click, answer, &asked] {
        AnswerModal(
            box, [settings, click] { return (settings->*click)(nullptr), 0; },
            [box, answer, &asked] {
              asked = box->lblMessage->Caption();
              box->SetModalResult(answer);
            });
      });
      EXPECT_NE(asked.find("are you sure"), std::string::npos) << asked;
      // RunSettings reports a change only when the question was answered OK.
      EXPECT_EQ(changed, answer == mrOk);
      EXPECT_EQ((settings_->*c.flag)(), answer == mrOk);
      EXPECT_EQ(c.done(*this), answer == mrOk);
      EXPECT_EQ((settings_->*c.button)->Enabled(), answer != mrOk);
    }
  }
}

// With no catalogue the buttons are off, and the click shows no question, so Run returns false.
TEST_F(SettingsScreenTest, WithoutACatalogueTheCleanUpsAreOff) {
  settings_->SetSettingsJukebox(nullptr);
  EXPECT_FALSE(Run([&] {
    for (TepBMPButton* b : {settings_->btnClearHighScores, settings_->btnResetGreatest, settings_->btnRemoveUnclassified})
      EXPECT_FALSE(b->Enabled());
    settings_->btnClearHighScoresClick(nullptr);  // asks nothing
  }));
}

// The button starts disabled, is enabled by a non-empty link and is disabled again by an empty
// one.
TEST_F(SettingsScreenTest, UpdateButtonFollowsTheAddress) {
  EXPECT_FALSE(settings_->btnUpdateSoftware->Enabled());
  settings_->SetUpdateLink("https://example.invalid/update?lang=us");
  EXPECT_TRUE(settings_->btnUpdateSoftware->Enabled());
  settings_->SetUpdateLink("");
  EXPECT_FALSE(settings_->btnUpdateSoftware->Enabled());
}

TEST_F(SettingsScreenTest, ChangingOnlyTheMidiDeviceIsAnAudioChange) {
  // The added recording device gives the output list an index 1 to choose. frmAudioParams is the
  // form that btnClickOnClick opens modally.
  AddMidiRecordingDevice("settings test output");
  frmAudioParams = new TfrmAudioParams(Application);
  TMidiOutPlayer player;
  settings_->Player = &player;
  settings_->MidiOutDevice = 0;
  settings_->WaveInDevice = 0;
  settings_->ClickSoundsOn = true;
  // Inside the audio screen, output 1 is chosen and confirmed. Only MidiOutDevice changes; the
  // wave-in device and click sounds keep their preset values.
  const bool changed = Run([&] {
    AnswerModal(
        frmAudioParams, [&] { return settings_->btnClickOnClick(nullptr), 0; },
        [&] {
          frmAudioParams->lbxMidiOut->SetItemIndex(1);
          frmAudioParams->lbxMidiOutClick(nullptr);
          frmAudioParams->btnOkClick(nullptr);
        });
  });
  EXPECT_TRUE(changed);
  EXPECT_TRUE(settings_->AudioChanged());
  EXPECT_EQ(settings_->MidiOutDevice, 1);
  EXPECT_EQ(settings_->WaveInDevice, 0);
  EXPECT_TRUE(settings_->ClickSoundsOn);
  // The global is deleted and nulled so later code does not reach a freed form.
  delete frmAudioParams;
  frmAudioParams = nullptr;
}

TEST_F(SettingsScreenTest, ChooserOffersTheShopOnlyWithAnAddress) {
  auto* chooser = new TfrmSelectImport(Application);
  chooser->ApplySelectImportSkin(&live_, DEFAULT_CHARSET, true);
  EXPECT_FALSE(chooser->btnLKSCom->Enabled());
  chooser->SetSongShopAddress("https://shop.example.invalid/?lang=us");
  EXPECT_TRUE(chooser->btnLKSCom->Enabled());
  struct Case {
    void (TfrmSelectImport::*click)(TObject*);
    int result;
  };
  // Each button closes the chooser with its own modal result: kChooseSongShop, kChooseLocalImport
  // or mrCancel.
  for (const Case& c : {Case{&TfrmSelectImport::btnLKSComClick, kChooseSongShop},
                        Case{&TfrmSelectImport::btnLocalImportClick, kChooseLocalImport},
                        Case{&TfrmSelectImport::btnCancelClick, mrCancel}}) {
    // Here AnswerModal hands back ShowModal's result, which the case compares.
    const int result = AnswerModal(chooser, [&] { return chooser->ShowModal(); }, [&] { (chooser->*c.click)(nullptr); });
    EXPECT_EQ(result, c.result);
  }
}

// Escape from the keyboard answers as Cancel does, whether the shop can be
// chosen or not, and picks neither choice.
TEST_F(SettingsScreenTest, ChooserClosesOnEscapeAsOnCancel) {
  auto* chooser = new TfrmSelectImport(Application);
  chooser->ApplySelectImportSkin(&live_, DEFAULT_CHARSET, true);
  // Escape is tried with no shop address and with one, since the shop button's state differs
  // between the two.
  for (const char* address : {"", "https://shop.example.invalid/?lang=us"}) {
    SCOPED_TRACE(address);
    chooser->SetSongShopAddress(address);
    const int result = AnswerModal(chooser, [&] { return chooser->ShowModal(); }, [] { InjectKeyPress(VK_ESCAPE); });
    // Escape gives mrCancel and hides the chooser, the same as the Cancel button.
    EXPECT_EQ(result, mrCancel);
    EXPECT_FALSE(chooser->Visible());
  }
}

}  // namespace
