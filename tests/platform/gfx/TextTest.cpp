// Character sets, font resolution, measuring and drawing text, DrawText.
#include <cstring>
#include <set>

#include "platform/gfx/Charsets.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/FontCache.h"
#include "platform/gfx/Gdi.h"
#include "tests/platform/gfx/PixelTest.h"

using pixeltest::MakeBitmap;

namespace {

// The rectangle around every pixel that is not white.
TRect InkBox(TBitmap& bmp) {
  TRect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (int y = 0; y < bmp.Height(); ++y)
    for (int x = 0; x < bmp.Width(); ++x)
      if (bmp.Canvas()->Pixel(x, y) != clWhite) {
        box.Left = std::min(box.Left, x);
        box.Top = std::min(box.Top, y);
        box.Right = std::max(box.Right, x + 1);
        box.Bottom = std::max(box.Bottom, y + 1);
      }
  // If no pixel was dark, Left still holds the sentinel, and a default empty rectangle is returned
  // instead of the inverted one.
  return box.Left == INT32_MAX ? TRect{} : box;
}

// Every pixel equal; on a difference the actual picture goes to the
// test-output folder.
::testing::AssertionResult SamePixels(TBitmap& actual, TBitmap& expected, const std::string& name) {
  // Walks the size of actual, so expected must be at least as large. Only the first differing
  // pixel is reported, and only then is the PNG written.
  for (int y = 0; y < actual.Height(); ++y)
    for (int x = 0; x < actual.Width(); ++x)
      if (actual.Canvas()->Pixel(x, y) != expected.Canvas()->Pixel(x, y)) {
        const std::string png = testsupport::OutputDir() + "/" + name + ".png";
        SavePngFile(actual, png);
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") differs; actual in " << png;
      }
  return ::testing::AssertionSuccess();
}

// Distinct colours in the bitmap. After black text on white, more than two colours means smoothing
// added intermediate shades.
std::set<TColor> ColoursOf(TBitmap& bmp) {
  std::set<TColor> colours;
  for (int y = 0; y < bmp.Height(); ++y)
    for (int x = 0; x < bmp.Width(); ++x) colours.insert(bmp.Canvas()->Pixel(x, y));
  return colours;
}

// Gives a white bitmap whose canvas font draws black text. The clear brush leaves the background
// unpainted, so only glyph pixels count as ink for InkBox.
std::unique_ptr<TBitmap> TextBitmap(int w, int h, const char* face = "Arial", int size = 12) {
  auto bmp = MakeBitmap(w, h);
  TCanvas* c = bmp->Canvas();
  c->Font()->SetName(face);
  c->Font()->SetSize(size);
  c->Font()->SetColor(clBlack);
  c->Brush()->SetStyle(bsClear);
  return bmp;
}

}  // namespace

TEST(Charsets, EightBitTextBecomesUnicodeByCharset) {
  struct Case {
    uint8_t charset;
    std::string bytes;
    std::u32string text;
  };
  const Case cases[] = {
      {DEFAULT_CHARSET, "Caf\xE9 \x80", U"Caf\u00E9 \u20AC"},
      {ANSI_CHARSET, "\x93q\x94", U"\u201Cq\u201D"},
      {CHINESEBIG5_CHARSET, "\xA4\xA4\xA4\xE5", U"\u4E2D\u6587"},
      {GB2312_CHARSET, "\xD6\xD0\xCE\xC4", U"\u4E2D\u6587"},
      {SHIFTJIS_CHARSET, "\x93\xFA", U"\u65E5"},
      {RUSSIAN_CHARSET, "\xC4\xE0", U"\u0414\u0430"},
      // A lead byte without its second byte cannot decode.
      {CHINESEBIG5_CHARSET, "A\xA4", U"A\uFFFD"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CharsetToUnicode(c.bytes, c.charset), c.text) << int(c.charset);
}

TEST(Fonts, NamesResolveToInstalledFacesWithGlyphs) {
  struct Case {
    const char* name;
    uint8_t charset;
    const char* fileHas;
  };
  for (const Case& c : {Case{"Arial", DEFAULT_CHARSET, "LiberationSans"},
                        Case{"Tahoma", DEFAULT_CHARSET, "DejaVuSans"},
                        Case{"Times New Roman", DEFAULT_CHARSET, "LiberationSerif"}}) {
    LOGFONT lf;
    // A negative height asks for a character height of 16 without internal leading. That is why
    // the cell height exceeds 16 while height minus internalLeading equals it exactly.
    lf.lfHeight = -16;
    lf.lfCharSet = c.charset;
    std::strcpy(lf.lfFaceName, c.name);
    gdi::FontFace face(lf);
    // The requested names resolve to substitute font files, so only part of the file path is
    // checked.
    EXPECT_NE(face.File().find(c.fileHas), std::string::npos) << c.name << " -> " << face.File();
    EXPECT_GT(face.Metrics().height, 16);
    EXPECT_EQ(face.Metrics().height - face.Metrics().internalLeading, 16);
  }
  // Chinese text in a Latin face comes from a face that has the glyphs.
  LOGFONT lf;
  lf.lfHeight = -16;
  lf.lfCharSet = CHINESEBIG5_CHARSET;
  std::strcpy(lf.lfFaceName, "Arial");
  gdi::FontFace face(lf);
  // With the Big5 charset in a Latin face, the glyph must come from another face. A wide advance
  // and a non-trivial bitmap area show that a real glyph was found rather than an empty one.
  const gdi::Glyph& g = face.GlyphOf(U'\u4E2D', false);
  EXPECT_GT(g.advance, 8);
  EXPECT_GT(g.width * g.height, 20);
}

TEST(Text, WidthIsTheSumOfAdvancesAndHeightTheCell) {
  auto bmp = TextBitmap(10, 10);
  TCanvas* c = bmp->Canvas();
  const std::string s = "Karaoke Jukebox 42!";
  int sum = 0;
  // Summing the widths of single characters must match the width of the whole string, so widths
  // add with no adjustment between neighbouring characters.
  for (char ch : s) sum += c->TextWidth(std::string(1, ch));
  EXPECT_EQ(c->TextWidth(s), sum);
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetricsA(c->Handle(), &tm));
  // TextHeight ignores the text and reports the full cell of the font, which is ascent plus
  // descent.
  EXPECT_EQ(c->TextHeight(s), tm.tmHeight);
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  EXPECT_EQ(c->TextWidth(""), 0);

  // With a double-byte charset the four bytes are two characters. The string is split at the
  // character boundary, and the widths of the halves must add to the whole.
  c->Font()->SetCharset(CHINESEBIG5_CHARSET);
  const std::string chinese = "\xA4\xA4\xA4\xE5";
  EXPECT_EQ(c->TextWidth(chinese), c->TextWidth("\xA4\xA4") + c->TextWidth("\xA4\xE5"));
  EXPECT_GT(c->TextWidth("\xA4\xA4"), 0);
}

TEST(Text, SmoothingFollowsFontQualityAndMasksAreNeverSmoothed) {
  auto smooth = TextBitmap(80, 24);
  smooth->Canvas()->TextOut(2, 2, "Wave");
  // Default quality smooths, so more than two colours appear.
  EXPECT_GT(ColoursOf(*smooth).size(), 2u);

  auto hard = TextBitmap(80, 24);
  hard->Canvas()->Font()->SetQuality(fqNonAntialiased);
  hard->Canvas()->TextOut(2, 2, "Wave");
  EXPECT_EQ(ColoursOf(*hard), (std::set<TColor>{clBlack, clWhite}));

  // A 1-bit bitmap holds only two colours, so text on it must be drawn unsmoothed whatever the
  // font quality.
  auto mask = MakeBitmap(80, 24, pf1bit);
  mask->Canvas()->Font()->SetName("Arial");
  mask->Canvas()->Font()->SetSize(12);
  mask->Canvas()->Font()->SetColor(clBlack);
  mask->Canvas()->TextOut(2, 2, "Wave");
  EXPECT_EQ(ColoursOf(*mask), (std::set<TColor>{clBlack, clWhite}));
  // The same letters either way.
  EXPECT_EQ(InkBox(*mask), InkBox(*hard));
}

TEST(Text, OpaqueBrushPaintsTheCellAndTextRectClips) {
  auto bmp = TextBitmap(100, 30);
  TCanvas* c = bmp->Canvas();
  // With a brush colour the cell is filled. The ink box is then exactly the cell at (5, 3),
  // TextWidth by TextHeight, and even its top-left corner, which no glyph touches, is yellow.
  c->Brush()->SetColor(clYellow);
  c->TextOut(5, 3, "Hi");
  EXPECT_EQ(InkBox(*bmp), Bounds(5, 3, c->TextWidth("Hi"), c->TextHeight("Hi")));
  EXPECT_EQ(c->Pixel(5, 3), clYellow);

  auto clipped = TextBitmap(100, 30);
  // The text starts at x = 4, left of the rectangle that spans 10 to 30, so any ink that appears
  // must have been clipped to that rectangle.
  clipped->Canvas()->TextRect(Rect(10, 5, 30, 15), 4, 0, "Clipped text");
  const TRect ink = InkBox(*clipped);
  EXPECT_FALSE(IsRectEmpty(ink));
  EXPECT_GE(ink.Left, 10);
  EXPECT_GE(ink.Top, 5);
  EXPECT_LE(ink.Right, 30);
  EXPECT_LE(ink.Bottom, 15);
}

TEST(DrawText, CalculatedRectangleHoldsWhatIsDrawn) {
  struct Case {
    const char* text;
    unsigned format;
    int lines;
  };
  // A lines value of 0 means the count depends on the font; the word-break case is checked
  // separately below. "&File" has no DT_NOPREFIX, so the ampersand goes through prefix handling.
  const Case cases[] = {
      {"One line", DT_SINGLELINE | DT_NOPREFIX, 1},
      {"Several words that need wrapping in a narrow box", DT_WORDBREAK | DT_NOPREFIX, 0},
      {"First\r\nSecond\nThird", DT_NOPREFIX, 3},
      {"Tab\tstop", DT_EXPANDTABS | DT_SINGLELINE, 1},
      {"&File", DT_SINGLELINE, 1},
  };
  for (const Case& c : cases) {
    auto bmp = TextBitmap(200, 200);
    HDC dc = bmp->Canvas()->Handle();
    // DrawTextA and GetTextMetricsA below use the bare handle, so a canvas call must come first.
    bmp->Canvas()->TextWidth("");  // selects the font
    // The box is 80 wide and 0 high. DT_CALCRECT grows the bottom to fit the lines and, with word
    // breaking, may narrow the width.
    TRect r = Rect(10, 10, 90, 10);
    const int h = DrawTextA(dc, c.text, -1, &r, c.format | DT_CALCRECT);
    TEXTMETRIC tm;
    GetTextMetricsA(dc, &tm);
    EXPECT_EQ(h, r.Height()) << c.text;
    // Every line is one full cell high, so the total height is a whole number of cells.
    EXPECT_EQ(h % tm.tmHeight, 0) << c.text;
    if (c.lines) {
      EXPECT_EQ(h, c.lines * tm.tmHeight) << c.text;
    }
    if (c.format & DT_WORDBREAK) {
      EXPECT_GT(h, tm.tmHeight) << c.text;
      EXPECT_LE(r.Width(), 80) << c.text;
    }
    // Draws into the rectangle just calculated, so every inked pixel must lie inside it.
    DrawTextA(dc, c.text, -1, &r, c.format);
    const TRect ink = InkBox(*bmp);
    EXPECT_FALSE(IsRectEmpty(ink)) << c.text;
    TRect inside;
    IntersectRect(inside, ink, r);
    EXPECT_EQ(inside, ink) << c.text << ": ink outside the calculated rectangle";
  }
}

TEST(DrawText, AlignmentAndEllipsis) {
  auto bmp = TextBitmap(200, 40);
  HDC dc = bmp->Canvas()->Handle();
  const int w = bmp->Canvas()->TextWidth("Mid");
  TRect r = Rect(0, 0, 200, 40);
  DrawTextA(dc, "Mid", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  TEXTMETRIC tm;
  GetTextMetricsA(dc, &tm);
  const TRect ink = InkBox(*bmp);
  // Horizontal centring starts the text at (200 - w) / 2. For w = 23, ink must lie between x = 88
  // and 112, with the extra pixel allowing for rounding. Vertical centring works the same way with
  // tmHeight inside 40.
  EXPECT_GE(ink.Left, (200 - w) / 2);
  EXPECT_LE(ink.Right, (200 - w) / 2 + w + 1);
  EXPECT_GE(ink.Top, (40 - tm.tmHeight) / 2);
  EXPECT_LE(ink.Bottom, (40 - tm.tmHeight) / 2 + tm.tmHeight);

  auto right = TextBitmap(200, 40);
  r = Rect(0, 0, 150, 40);
  DrawTextA(right->Canvas()->Handle(), "End", -1, &r, DT_RIGHT | DT_SINGLELINE);
  EXPECT_LE(InkBox(*right).Right, 150);
  // Right-aligned text ends at 150, so it starts no further left than 150 minus its width.
  EXPECT_GE(InkBox(*right).Left, 150 - right->Canvas()->TextWidth("End"));

  // Shortened text ends in "..." and fits; a path keeps its file name.
  auto shortened = TextBitmap(300, 40);
  HDC sdc = shortened->Canvas()->Handle();
  r = Rect(0, 0, 60, 20);
  // Only calculated, not drawn. The result must fit 60 pixels yet hold more than the dots alone.
  DrawTextA(sdc, "A rather long song title", -1, &r, DT_END_ELLIPSIS | DT_SINGLELINE | DT_CALCRECT);
  EXPECT_LE(r.Width(), 60);
  EXPECT_GT(r.Width(), shortened->Canvas()->TextWidth("..."));
  r = Rect(0, 0, 110, 20);
  DrawTextA(sdc, "data/music/default/song.kar", -1, &r,
            DT_PATH_ELLIPSIS | DT_SINGLELINE | DT_CALCRECT);
  EXPECT_LE(r.Width(), 110);
}

// What an ellipsis leaves of a text in a box `width` wide, as a user would
// find it by hand: the whole text when it fits, else the longest start of
// what may be shortened (the whole text, or a path up to its last component)
// that still fits with "..." and what is kept after it.
std::string ExpectedShortening(TCanvas& c, const std::string& text, int width, bool path) {
  // Text that fits is returned unchanged. For a path, the part from the last slash or backslash on
  // is kept after the dots: "a/b/song.kar" gives head "a/b" and kept ".../song.kar". Head
  // characters are then added one at a time while the start plus kept still fits; if none fits,
  // only kept remains.
  if (c.TextWidth(text) <= width) return text;
  // Without a separator, or when path is false, the whole text is the head and only "..." is kept.
  const std::size_t slash = path ? text.find_last_of("\\/") : std::string::npos;
  const std::string head = slash == std::string::npos ? text : text.substr(0, slash);
  const std::string kept = "..." + (slash == std::string::npos ? "" : text.substr(slash));
  std::size_t length = 0;
  while (length < head.size() && c.TextWidth(head.substr(0, length + 1) + kept) <= width) ++length;
  return head.substr(0, length) + kept;
}

TEST(DrawText, AnEllipsisKeepsTheLongestStartThatFits) {
  const std::string title = "A rather long song title that goes on and on";
  const std::string songPath = "data/music/default/a long folder name/song.kar";
  std::string endless;
  for (int i = 0; i < 10000; ++i) endless += "Long title ";  // 110,000 characters
  auto probe = TextBitmap(10, 10);
  TCanvas& measure = *probe->Canvas();
  const int dots = measure.TextWidth("...");
  struct Case {
    const std::string& text;
    bool path;
    int width;
  };
  // The widths sit on edges: exactly the dots, one pixel more, the neighbouring values 60 and 61,
  // one pixel short of the full title, and the full title, which must be shown whole. With path
  // set but no separator, the endless text must shorten like an end ellipsis.
  const Case cases[] = {
      {title, false, dots},      {title, false, dots + 1}, {title, false, 37},
      {title, false, 60},        {title, false, 61},       {title, false, 150},
      {title, false, measure.TextWidth(title) - 1},        {title, false, measure.TextWidth(title)},
      {songPath, true, 120},     {songPath, true, 200},    {songPath, true, measure.TextWidth(songPath) - 1},
      {endless, false, 120},     {endless, false, 300},    {endless, true, 300},
  };
  for (const Case& c : cases) {
    const std::string shown = ExpectedShortening(measure, c.text, c.width, c.path);
    const std::string what = shown + " in " + std::to_string(c.width);
    // Checks the reference itself, since the pixel comparison below is only meaningful if the
    // expected text fits.
    ASSERT_LE(measure.TextWidth(shown), c.width) << what;
    const unsigned format = DT_SINGLELINE | DT_NOPREFIX | (c.path ? DT_PATH_ELLIPSIS : DT_END_ELLIPSIS);
    // Both bitmaps are 20 pixels wider than the box, so ink drawn past the box shows up as a pixel
    // difference.
    auto drawn = TextBitmap(c.width + 20, 24), expected = TextBitmap(c.width + 20, 24);
    TRect r = Rect(0, 0, c.width, 24);
    // The calculated width must equal that of the expected shortening. The real drawing is then
    // compared pixel for pixel with a plain TextOut of that text.
    DrawTextA(drawn->Canvas()->Handle(), c.text.c_str(), -1, &r, format | DT_CALCRECT);
    EXPECT_EQ(r.Width(), measure.TextWidth(shown)) << what;
    // DT_CALCRECT changed r, so the box is reset before drawing.
    r = Rect(0, 0, c.width, 24);
    DrawTextA(drawn->Canvas()->Handle(), c.text.c_str(), -1, &r, format);
    expected->Canvas()->TextOut(0, 0, shown);
    EXPECT_TRUE(SamePixels(*drawn, *expected, "ellipsis-" + std::to_string(c.width))) << what;
  }
}

// A word wider than the box is broken between characters, never inside
// one: every line fits, and together the lines hold every character.
TEST(DrawText, AWordLongerThanItsBoxBreaksBetweenCharacters) {
  auto bmp = TextBitmap(200, 200);
  HDC dc = bmp->Canvas()->Handle();
  bmp->Canvas()->TextWidth("");
  TEXTMETRIC tm;
  GetTextMetricsA(dc, &tm);
  const std::string word = "Supercalifragilistic\xC3\xA9\xC3\xA9";  // two-byte characters at the end
  const int wordWidth = bmp->Canvas()->TextWidth(word);
  // A third of the word's width forces the word into at least three pieces.
  TRect r = Rect(0, 0, wordWidth / 3, 0);
  const int h = DrawTextA(dc, ("a " + word).c_str(), -1, &r, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
  EXPECT_GE(h, 4 * tm.tmHeight);  // "a", then the word in at least three pieces
  EXPECT_LE(r.Width(), wordWidth / 3);
  // One character wider than its box still makes a line of its own.
  TRect narrow = Rect(0, 0, 1, 0);
  // Each W is wider than one pixel yet still gets a line, so two letters give exactly two lines.
  EXPECT_EQ(DrawTextA(dc, "WW", -1, &narrow, DT_WORDBREAK | DT_CALCRECT), 2 * tm.tmHeight);
}
