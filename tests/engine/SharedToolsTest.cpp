/*
 * Checks shared helpers against tables of inputs and expected results: charset names and lead
 * bytes, the charset a song text is shown in and its UTF-8 form, hex colours, directory emptiness
 * and listing, font specs, and pushing a charset into the fonts of the controls in an ownership
 * tree. The local TControl, TPanelish and TFontHolder classes build that tree, and the control's
 * setter counts its calls.
 */
#include <gtest/gtest.h>

#include "engine/song/Charsets.h"
#include "services/ColorTools.h"
#include "services/DirectoryTools.h"
#include "services/FontTools.h"
#include "platform/gfx/GraphicsObjects.h"
#include "platform/core/Component.h"
#include "platform/core/Properties.h"
#include "platform/core/Files.h"
#include "tests/support/TestSupport.h"

TEST(Charsets, NamesIgnoreCaseAndUnknownOnesAreTheDefault) {
  struct Case { const char* name; int value; };
  // Matching ignores case; the unknown names BIG5 and the empty string both give 1.
  for (const Case& c : {Case{"chinesebig5_charset", 136}, Case{"ANSI_CHARSET", 0}, Case{"Gb2312_Charset", 134},
                        Case{"OEM_CHARSET", 255}, Case{"SHIFTJIS_CHARSET", 128}, Case{"BIG5", 1}, Case{"", 1}})
    EXPECT_EQ(CharsetFromName(c.name), c.value) << c.name;
}

TEST(Charsets, LeadBytesFollowTheCharset) {
  struct Case { int charset; uint8_t byte; bool lead; };
  // The same byte answers differently per charset: 0xA4 leads under 136 but not under 0 or 1, and
  // under 128 both 0x9F and 0xE0 lead while 0xA0 between them does not.
  const Case cases[] = {
      {136, 0xA4, true},  {136, 0x5C, false}, {136, 0x80, false}, {134, 0xFE, true},  {134, 0xFF, false},
      {128, 0x9F, true},  {128, 0xA0, false}, {128, 0xE0, true},  {129, 0xB0, true},  {130, 0xD5, false},
      {0, 0xA4, false},   {1, 0xA4, false},   {204, 0xE0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsLeadByte(c.charset, c.byte), c.lead) << c.charset << " " << int(c.byte);
}

// Song texts side by side: "Frère" in Latin-1, curly quotes that only CP1252
// has, and the same words in UTF-8. Under the Western default only a text
// that is UTF-8 through and through, with a byte of 0x80 or above, shows as
// UTF-8; under any other character set every text shows as that set says.
TEST(Charsets, SongTextsShowAsUtf8OnlyWhenTheyAreUtf8UnderTheWesternDefault) {
  struct Case {
    const char* text;
    uint8_t charset;
    std::string shown;  // the text as the user reads it, in UTF-8
  };
  const Case cases[] = {
      {"Fr\xE8re Jacques", DEFAULT_CHARSET, "Frère Jacques"},                    // Latin-1
      {"\x93" "Fr\xE8re\x94 \x80 5", DEFAULT_CHARSET, "“Frère” € 5"},          // CP1252
      {"Fr\xC3\xA8re Jacques", DEFAULT_CHARSET, "Frère Jacques"},                // UTF-8
      {"\xE2\x80\x9C" "Fr\xC3\xA8re\xE2\x80\x9D \xE2\x82\xAC 5", DEFAULT_CHARSET, "“Frère” € 5"},
      {"\xF0\x9F\x8E\xA4 Karaoke", DEFAULT_CHARSET, "🎤 Karaoke"},              // four bytes
      {"Plain words", DEFAULT_CHARSET, "Plain words"},
      {"\xC3\xA9t\xE9", DEFAULT_CHARSET, "Ã©té"},                                // half and half: not UTF-8
      {"caf\xC3", DEFAULT_CHARSET, "cafÃ"},                                       // cut off
      {"\xC0\xAFx", DEFAULT_CHARSET, "À¯x"},                                      // overlong '/'
      {"\xED\xA0\x80", DEFAULT_CHARSET, "í\xC2\xA0€"},                            // a surrogate
      {"Fr\xC3\xA8re", ANSI_CHARSET, "FrÃ¨re"},                                  // as the set says
      {"\xD0\x9F\xD0\xB5", RUSSIAN_CHARSET, "РџРµ"},
      {"\xC3\xA9", EASTEUROPE_CHARSET, "Ă©"},
  };
  for (const Case& c : cases) {
    // Both steps are checked together: ShownCharset picks the set and CharsetToUtf8 converts under
    // it, so a rejected UTF-8 text comes out byte by byte in the Western set, as "cafÃ" shows.
    const uint8_t shownIn = ShownCharset(c.text, c.charset);
    EXPECT_EQ(CharsetToUtf8(c.text, shownIn), c.shown) << c.text << " in " << int(c.charset);
  }
}

TEST(HexToColor, ReadsRedGreenBlueAsFarAsTheDigitsGo) {
  struct Case { const char* text; int32_t color; };
  // Pairs are read as red, green and blue and packed with red lowest, so "FF8000" gives 0xFF +
  // 0x80·256 = 0x0080FF; both texts shorter than six characters give 0 rather than part of a
  // colour.
  const Case cases[] = {
      {"FF8000", 255 + 128 * 256},
      {"0000ff", 0xFF0000},
      {"102030extra", 0x10 | 0x20 << 8 | 0x30 << 16},
      {"FFF", 0},
      {"", 0},
      {"G1zz80", 0 | 0 << 8 | 0x80 << 16},  // a pair without a leading digit reads as 0
      {"1G2H3I", 1 | 2 << 8 | 3 << 16},     // digits up to the first that is not one
  };
  for (const Case& c : cases) EXPECT_EQ(HexToColor(c.text), c.color) << c.text;
}

TEST(DirectoryTools, EmptinessCountsEveryEntry) {
  testsupport::TempDir dir;
  EXPECT_TRUE(IsDirectoryEmpty(dir.path()));
  EXPECT_TRUE(IsDirectoryEmpty(dir.file("missing")));
  ASSERT_TRUE(CreateDir(dir.file("sub")));
  EXPECT_FALSE(IsDirectoryEmpty(dir.path())) << "a folder holding only a sub-folder";
  EXPECT_TRUE(IsDirectoryEmpty(dir.file("sub") + "/"));
  // A dot-file counts as an entry, so the sub-folder stops being empty.
  testsupport::WriteFile(dir.file("sub/.hidden"), "x");
  EXPECT_FALSE(IsDirectoryEmpty(dir.file("sub")));
}

TEST(DirectoryTools, ListsTheFilesByNameWithTheirFullPaths) {
  testsupport::TempDir dir;
  for (const char* name : {"b.jpg", "A.jpeg", "c.JPG", ".hidden.jpg"}) testsupport::WriteFile(dir.file(name), "x");
  // A folder whose name ends in .jpg is left out, while files are listed whatever the case or
  // spelling of their extension.
  ASSERT_TRUE(CreateDir(dir.file("folder.jpg")));
  auto all = ListFilesOfDirectory(dir.path(), 0);
  ASSERT_EQ(all->Count(), 4);
  EXPECT_EQ((*all)[0], dir.file(".hidden.jpg"));
  EXPECT_EQ((*all)[1], dir.file("A.jpeg"));
  EXPECT_EQ((*all)[2], dir.file("b.jpg"));
  EXPECT_EQ((*all)[3], dir.file("c.JPG"));
  // With faArchive the count falls to 3, without .hidden.jpg; the trailing slash is taken like the
  // bare path.
  auto visible = ListFilesOfDirectory(dir.path() + "/", faArchive);
  EXPECT_EQ(visible->Count(), 3) << "hidden files only when asked for";
  // A missing folder gives an empty list and not a null one, since Count is called on the result.
  EXPECT_EQ(ListFilesOfDirectory(dir.file("missing"), 0)->Count(), 0);
}

TEST(SetFontFromSpec, AppliesTheFieldsThatACommaCloses) {
  TFont full;
  full.SetStyle({fsStrikeOut});
  // Fields run name, hex colour (in HexToColor's byte order), pitch, size, bold, italic,
  // underline; the last is read to the end, so "1" with no comma after it still sets underline.
  SetFontFromSpec(full, "Arial,FFFFFF,0,12,1,0,1");
  EXPECT_EQ(full.Name(), "Arial");
  EXPECT_EQ(full.Color(), 0xFFFFFF);
  EXPECT_EQ(full.Pitch(), fpDefault);
  EXPECT_EQ(full.Size(), 12);
  EXPECT_EQ(full.Style(), (TFontStyles{fsBold, fsUnderline, fsStrikeOut})) << "strike-out is never touched";

  TFont partial;
  partial.SetName("Tahoma");
  partial.SetSize(9);
  const TColor color = partial.Color();
  SetFontFromSpec(partial, "Arial,FFFFFF");
  EXPECT_EQ(partial.Name(), "Arial");
  EXPECT_EQ(partial.Color(), color) << "the colour has no comma after it";

  TFont untouched;
  untouched.SetName("Tahoma");
  // With no comma at all even the name is not taken.
  SetFontFromSpec(untouched, "Arial");
  EXPECT_EQ(untouched.Name(), "Tahoma");

  TFont styled;
  styled.SetStyle({fsBold, fsItalic, fsUnderline});
  // Pitch 2 gives fpFixed and an italic field of 7 turns italic on, while bold 0 clears the bold
  // set before.
  SetFontFromSpec(styled, "Verdana,0000FF,2,x,0,7,");
  EXPECT_EQ(styled.Color(), 0xFF0000) << "blue";
  EXPECT_EQ(styled.Pitch(), fpFixed);
  EXPECT_EQ(styled.Style(), (TFontStyles{fsItalic})) << "an empty underline field reads as 0";
}

namespace {

// Stand-ins for the class library's controls: the helper knows controls by
// the class name TControl.
class TControl : public TComponent {
  LARKSPUR_CLASS(TControl, TComponent)

 public:
  using TComponent::TComponent;
  TFont* Font() { return &font_; }
  // Copies the given font unless it is the control's own, and counts every call so the test can
  // see how often the helper stored the font back.
  void SetFont(TFont* font) {
    if (font != &font_) font_.Assign(font);
    ++fontStores;
  }
  int fontStores = 0;

 protected:
  // Registers Font with a getter and a setter; TFontHolder below registers a getter only.
  static void Publish(TPublisher& p) { p.Object("Font", &TControl::Font, &TControl::SetFont); }

 private:
  TFont font_;
};

class TPanelish : public TControl {
  LARKSPUR_CLASS(TPanelish, TControl)

 public:
  using TControl::TControl;
};

// A component that is not a control, with a font of its own.
class TFontHolder : public TComponent {
  LARKSPUR_CLASS(TFontHolder, TComponent)

 public:
  using TComponent::TComponent;
  TFont* Font() { return &font_; }

 protected:
  static void Publish(TPublisher& p) { p.Object("Font", &TFontHolder::Font, nullptr); }

 private:
  TFont font_;
};

}  // namespace

TEST(SetChildFontsCharset, ReachesTheFontsOfControlsAtEveryDepth) {
  TComponent form(nullptr);
  auto* label = new TControl(&form);
  auto* panel = new TPanelish(&form);
  auto* inner = new TControl(panel);
  auto* holder = new TFontHolder(&form);
  auto* underHolder = new TControl(holder);

  // form owns label, panel and holder, panel owns inner and holder owns underHolder, so the
  // charset must pass through a control and through a non-control to reach the deepest fonts.
  SetChildFontsCharset(&form, 136);
  EXPECT_EQ(label->Font()->Charset(), 136);
  EXPECT_EQ(panel->Font()->Charset(), 136);
  EXPECT_EQ(inner->Font()->Charset(), 136) << "owned by an owned control";
  EXPECT_EQ(underHolder->Font()->Charset(), 136) << "owned by a component that is not a control";
  EXPECT_EQ(holder->Font()->Charset(), DEFAULT_CHARSET) << "not a control";
  EXPECT_EQ(label->fontStores, 1) << "the font is stored back once";
}
