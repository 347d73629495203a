// The skinned message box: where its buttons sit with and without Cancel,
// how Enter, Escape and clicks answer it, the "Don't ask again" label, and
// the pictures and fonts it takes from a skin.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/ui/CheckBox.h"
#include "platform/ui/Label.h"
#include "services/MessageBox.h"
#include "skinctl/BmpButton.h"
#include "skinctl/RegionForm.h"
#include "tests/services/DialogFixture.h"

namespace {

using skinfixtures::SolidBmp;
using skinfixtures::SolidJpeg;

// Button faces of one colour with a fuchsia lower-left pixel, the colour
// that makes a glyph transparent.
std::string Face(TColor colour) { return SolidBmp(89, 52, colour, clFuchsia); }

const skinfixtures::TEntries kPictures = {
    {"bg-messagebox.jpg", SolidJpeg(401, 301, clNavy)},
    {"btn-msgok-up.bmp", Face(clLime)},
    {"btn-msgok-active.bmp", Face(clYellow)},
    {"btn-msgok-down.bmp", Face(clGreen)},
    {"btn-msgok-un.bmp", Face(clGray)},
    {"btn-msgcancel-up.bmp", Face(clRed)},
    {"btn-msgcancel-active.bmp", Face(clAqua)},
    {"btn-msgcancel-down.bmp", Face(clMaroon)},
    {"btn-msgcancel-un.bmp", Face(clSilver)},
};

class MessageBoxTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    box = new TfrmMessage(Application);
  }

  void Skin(const skinfixtures::TEntries& entries, TFontCharset charset = DEFAULT_CHARSET, bool applyCharset = false) {
    OpenSkin(entries);
    ApplyMessageSkin(box, &pack_, charset, applyCharset);
  }

  int Ask(bool cancel, bool askAgain, const std::function<void()>& user) {
    InjectMouseMove(TPoint{1000, 700});  // away from the box
    return AnswerModal(
        box, [&] { return ShowMessageBox(box, "Question", "Really?", cancel, askAgain); }, user);
  }

  TfrmMessage* box = nullptr;
};

TEST_F(MessageBoxTest, ButtonsSitByTheCancelFlagAndKeysAndClicksAnswer) {
  Skin(kPictures);
  enum Action { kEnter, kEscape, kClickOk, kClickCancel, kClickWhereCancelWouldBeThenEnter };
  struct Case {
    const char* what;
    bool cancel;
    Action action;
    int result;
    int okLeft;
  };
  const Case cases[] = {
      {"question, Enter", true, kEnter, mrOk, 112},
      {"question, Escape", true, kEscape, mrCancel, 112},
      {"question, OK clicked", true, kClickOk, mrOk, 112},
      {"question, Cancel clicked", true, kClickCancel, mrCancel, 112},
      {"notice, Enter", false, kEnter, mrOk, 200},
      {"notice, Escape answers Cancel without the button", false, kEscape, mrCancel, 200},
      {"notice, OK clicked", false, kClickOk, mrOk, 200},
      {"notice, the hidden Cancel does not answer", false, kClickWhereCancelWouldBeThenEnter, mrOk, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int result = Ask(c.cancel, false, [&] {
      EXPECT_EQ(box->btnOk->Left(), c.okLeft);
      EXPECT_TRUE(box->btnOk->Visible());
      EXPECT_EQ(box->btnCancel->Visible(), c.cancel);
      EXPECT_EQ(box->btnCancel->Left(), 232);
      // On the screen: OK's face at its place, Cancel's or the background at 232.
      EXPECT_EQ(PixelOf(box, c.okLeft + 44, 258), ColorToRGB(clLime));
      if (c.cancel) {
        EXPECT_EQ(PixelOf(box, 232 + 44, 258), ColorToRGB(clRed));
      } else {
        EXPECT_TRUE(NearColour(PixelOf(box, 232 + 80, 258), clNavy));  // right of OK
      }
      EXPECT_TRUE(NearColour(PixelOf(box, 4, 150), clNavy));
      switch (c.action) {
        case kEnter: InjectKeyPress(VK_RETURN); break;
        case kEscape: InjectKeyPress(VK_ESCAPE); break;
        case kClickOk: ClickAt(box, c.okLeft + 44, 258); break;
        case kClickCancel: ClickAt(box, 232 + 44, 258); break;
        case kClickWhereCancelWouldBeThenEnter:
          ClickAt(box, 232 + 80, 258);
          EXPECT_EQ(box->ModalResult(), mrNone);
          InjectKeyPress(VK_RETURN);
          break;
      }
    });
    EXPECT_EQ(result, c.result);
    EXPECT_FALSE(box->Visible());
  }
}

TEST_F(MessageBoxTest, TheAskAgainLabelTogglesItsBoxWhichKeepsItsStateBetweenUses) {
  Skin(kPictures);
  Ask(true, true, [&] {
    EXPECT_TRUE(box->lblAskAgain->Visible());
    EXPECT_TRUE(box->cbAskAgain->Visible());
    // Clicks apart from each other: two at one spot would be a double click.
    ClickAt(box, 32 + 10, 204 + 6);
    EXPECT_TRUE(box->cbAskAgain->Checked());
    ClickAt(box, 32 + 30, 204 + 6);
    EXPECT_FALSE(box->cbAskAgain->Checked());
    ClickAt(box, 32 + 50, 204 + 6);
    InjectKeyPress(VK_ESCAPE);
  });
  EXPECT_TRUE(box->cbAskAgain->Checked());
  Ask(false, false, [&] {
    EXPECT_FALSE(box->lblAskAgain->Visible());
    EXPECT_FALSE(box->cbAskAgain->Visible());
    InjectKeyPress(VK_RETURN);
  });
  EXPECT_TRUE(box->cbAskAgain->Checked());
  EXPECT_EQ(box->lblMessage->Caption(), "Really?");  // the texts stay too
  EXPECT_EQ(box->lblCaption->Caption(), "Question");
}

TEST_F(MessageBoxTest, ALongTextWrapsInsideTheMessageArea) {
  skinfixtures::TEntries entries = kPictures;
  entries.push_back({"skin.ini", "[Message]\r\nmessage.font=Tahoma,FFFFFF,0,11,0,0,0\r\n"});
  Skin(entries);
  std::string text;
  for (int i = 0; i < 12; ++i) text += "The song file could not be found in its folder. ";
  AnswerModal(
      box, [&] { return ShowMessageBox(box, "", text, false, false); },
      [&] {
        // Rows of the box that hold white text pixels, and whether any lies
        // outside the message area.
        int lowestTextRow = -1;
        bool outside = false;
        for (int y = 30; y < 232; ++y)
          for (int x = 0; x < 401; ++x) {
            const COLORREF c = PixelOf(box, x, y);
            if (GetRValue(c) < 160 || GetGValue(c) < 160 || GetBValue(c) < 160) continue;
            lowestTextRow = std::max(lowestTextRow, y);
            if (x < 16 || x >= 16 + 369 || y < 40 || y >= 40 + 161) outside = true;
          }
        EXPECT_GT(lowestTextRow, 40 + 100);  // many lines, not one
        EXPECT_FALSE(outside);
        InjectKeyPress(VK_RETURN);
      });
}

struct FontLook {
  std::string name;
  TColor colour;
  int size;
  bool bold, italic;
  friend bool operator==(const FontLook&, const FontLook&) = default;
};

std::ostream& operator<<(std::ostream& out, const FontLook& f) {
  return out << f.name << " " << std::hex << f.colour << std::dec << " " << f.size << (f.bold ? " bold" : "")
             << (f.italic ? " italic" : "");
}

FontLook LookOf(TLabel* label) {
  TFont* f = label->Font();
  return {f->Name(), f->Color(), f->Size(), f->Style().Contains(fsBold), f->Style().Contains(fsItalic)};
}

TEST_F(MessageBoxTest, TheMessageSectionSetsTheFontsItNames) {
  const FontLook designedAskAgain = LookOf(box->lblAskAgain);
  skinfixtures::TEntries entries = kPictures;
  entries.push_back({"skin.ini",
                     "[Message]\r\n"
                     "message.font=Verdana,FF8000,0,14,1,0,0\r\n"
                     "message.caption.font=Arial,00FFFF,0,16,0,1,0\r\n"
                     "message.askagain.font=\r\n"});
  Skin(entries, RUSSIAN_CHARSET, true);
  // Colours are written red first: FF8000 is orange, TColor 0x0080FF.
  EXPECT_EQ(LookOf(box->lblMessage), (FontLook{"Verdana", TColor(0x0080FF), 14, true, false}));
  EXPECT_EQ(LookOf(box->lblCaption), (FontLook{"Arial", TColor(0xFFFF00), 16, false, true}));
  EXPECT_EQ(LookOf(box->lblAskAgain), designedAskAgain);  // an empty key keeps the designed font
  for (TLabel* label : {box->lblMessage, box->lblCaption, box->lblAskAgain})
    EXPECT_EQ(label->Font()->Charset(), RUSSIAN_CHARSET) << label->Name();
  EXPECT_EQ(box->cbAskAgain->Font()->Charset(), RUSSIAN_CHARSET);

  // A re-skin without the charset leaves the charset the fonts have.
  pack_.Close();
  ApplyMessageSkin(box, &pack_, GREEK_CHARSET, false);
  EXPECT_EQ(box->lblMessage->Font()->Charset(), RUSSIAN_CHARSET);
}

TEST_F(MessageBoxTest, ASkinWithoutSkinIniKeepsTheDesignedFontsButGivesItsPictures) {
  const FontLook message = LookOf(box->lblMessage), caption = LookOf(box->lblCaption);
  EXPECT_EQ(caption.name, "Tahoma");
  EXPECT_TRUE(caption.bold);
  EXPECT_FALSE(box->rgnForm->Visible());  // shown by the skin
  Skin({kPictures[0], kPictures[1]});
  EXPECT_EQ(LookOf(box->lblMessage), message);
  EXPECT_EQ(LookOf(box->lblCaption), caption);
  EXPECT_TRUE(box->rgnForm->Visible());
  EXPECT_EQ(box->rgnForm->Picture()->Width(), 401);
  EXPECT_EQ(box->btnOk->UpGlyph()->Width(), 89);
  EXPECT_TRUE(box->btnCancel->UpGlyph()->Empty());
  EXPECT_TRUE(box->lblMessage->Transparent());
  EXPECT_TRUE(box->btnOk->Transparent());
}

TEST_F(MessageBoxTest, TheBoxIsABorderlessUnscaledDialogOfItsDesignedSize) {
  EXPECT_EQ(box->BorderStyle(), bsNone);
  EXPECT_FALSE(box->Scaled());
  EXPECT_TRUE(box->KeyPreview());
  EXPECT_EQ(box->ClientRect(), Rect(0, 0, 401, 301));
  EXPECT_EQ(box->rgnForm->BoundsRect(), Rect(0, 0, 401, 301));
  EXPECT_EQ(box->lblMessage->BoundsRect(), Bounds(16, 40, 369, 161));
  EXPECT_TRUE(box->lblMessage->WordWrap());
  EXPECT_EQ(box->lblCaption->Caption(), "Attention !");
}

// A box whose picture does not decode and whose OK picture states a giant
// size is still dressed and answers: those two pictures are left out, the
// rest of the skin applies.
TEST_F(MessageBoxTest, DamagedPicturesAreLeftOutAndTheRestOfTheSkinApplies) {
  skinfixtures::TEntries entries = kPictures;
  entries[0].second = skinfixtures::UndecodableJpeg();
  entries[1].second = skinfixtures::RleBmp(5792, 5792);
  OpenSkin(entries);
  ASSERT_NO_THROW(ApplyMessageSkin(box, &pack_, DEFAULT_CHARSET, false));
  EXPECT_TRUE(pack_.Damaged());
  box->Show();
  Pump();
  const COLORREF surface = PixelOf(box, 20, 120);  // a plain light face, where the black texts read
  for (int shift : {0, 8, 16}) EXPECT_GE(int((surface >> shift) & 0xFF), 0x80) << std::hex << surface;
  box->Hide();
  EXPECT_TRUE(box->btnOk->UpGlyph()->Empty());
  EXPECT_EQ(box->btnOk->ActiveGlyph()->Width(), 89);
  EXPECT_EQ(box->btnCancel->UpGlyph()->Width(), 89);
  EXPECT_EQ(Ask(true, false, [] { InjectKeyPress(VK_ESCAPE); }), mrCancel);
}

}  // namespace
