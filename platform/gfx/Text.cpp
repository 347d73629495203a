// Text output, measurement and formatted text in rectangles.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gfx/Charsets.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Fill.h"
#include "platform/gfx/FontCache.h"
#include "platform/gfx/PixelRows.h"

using namespace gdi;

namespace {

// A null text gives an empty string; a negative length means the text runs to its terminating NUL.
std::string Bytes(const char* text, int length) {
  if (!text) return {};
  return length < 0 ? std::string(text) : std::string(text, std::size_t(length));
}

// With no font selected, the text is decoded as character set 1.
uint8_t CharsetOf(GdiDC& dc) { return dc.state.font ? dc.state.font->logFont.lfCharSet : 1; }

// Plain sum of advances, with no tab stops; DrawRun and GetTextExtentPoint32A measure with this,
// while DrawTextA uses Measurer.
int WidthOf(FontFace& face, const std::u32string& s) {
  int w = 0;
  for (char32_t ch : s) w += face.Advance(ch);
  return w;
}

// Blends one glyph's coverage into the bitmap (bitmap coordinates), inside
// the context's clip and the optional clip rectangle.
void BlendGlyph(GdiDC& dc, const Glyph& g, int gx, int gy, uint32_t colour, const TRect* limit) {
  // A 1-bit bitmap gets the colour through ToMonoPixel and cannot blend, so its coverage is
  // thresholded below instead.
  GdiBitmap& b = *dc.state.bitmap;
  const bool mask = b.bpp == 1;
  if (mask) colour = ToMonoPixel(colour);
  const int cr = (colour >> 16) & 0xFF, cg = (colour >> 8) & 0xFF, cb = colour & 0xFF;
  for (int row = 0; row < g.height; ++row) {
    const int y = gy + row;
    if (limit && (y < limit->Top || y >= limit->Bottom)) continue;
    int x0 = gx, x1 = gx + g.width;
    if (limit) {
      x0 = std::max(x0, limit->Left);
      x1 = std::min(x1, limit->Right);
    }
    // Coverage is stored row by row, g.width bytes per row, so pixel x of this row is at x - gx.
    const uint8_t* cov = g.coverage.data() + std::size_t(row) * g.width;
    ForEachClipSpan(dc, y, x0, x1, [&](int a, int z) {
      // Each clip span is read into a scratch row, changed there and written back only if some
      // pixel had nonzero coverage.
      uint32_t* d = ScratchRow(2, z - a);
      ReadRow(b, a, y, z - a, d);
      bool changed = false;
      for (int x = a; x < z; ++x) {
        const unsigned c = cov[x - gx];
        if (!c) continue;
        changed = true;
        uint32_t& p = d[x - a];
        if (c == 255 || mask) {
          // On a mask, coverage of 128 or more sets the pixel and anything less leaves it; full
          // coverage on a colour bitmap just copies.
          if (!mask || c >= 128) p = colour;
          continue;
        }
        const int pr = (p >> 16) & 0xFF, pg = (p >> 8) & 0xFF, pb = p & 0xFF;
        // Linear blend per channel with integer division: a channel of 0 under colour 255 at
        // coverage 128 becomes 0 + 255 * 128 / 255 = 128.
        p = uint32_t(pr + (cr - pr) * int(c) / 255) << 16 | uint32_t(pg + (cg - pg) * int(c) / 255) << 8 |
            uint32_t(pb + (cb - pb) * int(c) / 255);
      }
      if (changed) WriteRow(b, a, y, z - a, d);
    });
  }
}

void PaintRect(GdiDC& dc, TRect r, uint32_t pixel, const TRect* limit) {
  // With a limit, only the part of r inside it is painted, and nothing when IntersectRect reports
  // no overlap.
  if (limit && !IntersectRect(r, r, *limit)) return;
  if (IsRectEmpty(r)) return;
  PixRegion area(r);
  PaintArea(dc, area.get(), pixel, R2_COPYPEN);
}

// Draws a run of characters with its cell's top-left at bitmap (x, y).
// underlineAt: index of one character to underline (an '&' prefix), or -1.
void DrawRun(GdiDC& dc, int x, int y, const std::u32string& s, bool opaque, const TRect* limit,
             int underlineAt = -1) {
  FontFace& face = FaceOf(dc);
  const TextMetrics& m = face.Metrics();
  const LOGFONT lf = dc.state.font ? dc.state.font->logFont : LOGFONT{};
  const int width = WidthOf(face, s);
  // The background box spans the summed advances and the font's full cell height, and is painted
  // before any glyph.
  if (opaque) PaintRect(dc, Bounds(x, y, width, m.height), ToPixel(dc.state.bkColor), limit);
  // Coverage is only requested smoothed when the target can blend it, that is, not on a 1-bit
  // bitmap.
  const bool smooth = face.Antialiased() && dc.state.bitmap->bpp != 1;
  const uint32_t colour = ToPixel(dc.state.textColor);
  const int baseline = y + m.ascent;
  int pen = x;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const Glyph& g = face.GlyphOf(s[i], smooth);
    if (g.width > 0) BlendGlyph(dc, g, pen + g.left, baseline - g.top, colour, limit);
    // A '&'-prefixed character is underlined across its own advance only.
    if (int(i) == underlineAt)
      PaintRect(dc, Bounds(pen, baseline + face.UnderlineOffset(), g.advance, face.LineThickness()),
                colour, limit);
    pen += g.advance;
  }
  // Underline and strike-out cover the whole run; with no font selected the zeroed LOGFONT turns
  // both off.
  if (lf.lfUnderline)
    PaintRect(dc, Bounds(x, baseline + face.UnderlineOffset(), width, face.LineThickness()), colour,
              limit);
  if (lf.lfStrikeOut)
    PaintRect(dc, Bounds(x, baseline - face.StrikeOutOffset(), width, face.LineThickness()), colour,
              limit);
}

}  // namespace

bool ExtTextOutA(HDC handle, int x, int y, unsigned options, const TRect* rect, const char* text,
                 int length) {
  GdiDC* dc = FindDC(handle);
  if (!dc || !dc->state.bitmap) return false;
  const TPoint off = dc->Offset();
  TRect limit;
  if (rect) {
    limit = *rect;
    OffsetRect(limit, off.X, off.Y);
    // ETO_OPAQUE fills the whole rectangle whatever ETO_CLIPPED says, so the run itself is not
    // painted opaque again below.
    if (options & ETO_OPAQUE) PaintRect(*dc, limit, ToPixel(dc->state.bkColor), nullptr);
  }
  const std::u32string s = CharsetToUnicode(Bytes(text, length), CharsetOf(*dc));
  // Caller coordinates are moved into bitmap coordinates by the context's offset, the same way as
  // the rectangle above.
  DrawRun(*dc, x + off.X, y + off.Y, s, dc->state.bkMode == OPAQUE && !(options & ETO_OPAQUE),
          rect && (options & ETO_CLIPPED) ? &limit : nullptr);
  return true;
}

bool TextOutA(HDC dc, int x, int y, const char* text, int length) {
  return ExtTextOutA(dc, x, y, 0, nullptr, text, length);
}

bool GetTextExtentPoint32A(HDC handle, const char* text, int length, SIZE* size) {
  GdiDC* dc = FindDC(handle);
  if (!dc || !size) return false;
  FontFace& face = FaceOf(*dc);
  // The extent ignores the font's underline and any tab stops; cy is the cell height even for
  // empty text.
  size->cx = WidthOf(face, CharsetToUnicode(Bytes(text, length), CharsetOf(*dc)));
  size->cy = face.Metrics().height;
  return true;
}

bool GetTextMetricsA(HDC handle, TEXTMETRIC* tm) {
  GdiDC* dc = FindDC(handle);
  if (!dc || !tm) return false;
  FontFace& face = FaceOf(*dc);
  const TextMetrics& m = face.Metrics();
  const LOGFONT& lf = face.Logical();
  *tm = TEXTMETRIC{};
  tm->tmHeight = m.height;
  tm->tmAscent = m.ascent;
  tm->tmDescent = m.descent;
  tm->tmInternalLeading = m.internalLeading;
  tm->tmAveCharWidth = m.aveCharWidth;
  tm->tmMaxCharWidth = m.maxCharWidth;
  tm->tmWeight = lf.lfWeight;
  tm->tmItalic = lf.lfItalic;
  if (dc->state.font) {
    tm->tmUnderlined = dc->state.font->logFont.lfUnderline;
    tm->tmStruckOut = dc->state.font->logFont.lfStrikeOut;
  }
  tm->tmCharSet = lf.lfCharSet;
  return true;
}

// ---- DrawText ----

namespace {

struct Line {
  std::u32string text;
  int underlineAt = -1;
};

// '&' marks the next character for underlining; "&&" is one '&'.
Line StripPrefix(const std::u32string& in) {
  Line line;
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] == U'&' && i + 1 < in.size()) {
      ++i;
      if (in[i] != U'&' && line.underlineAt < 0) line.underlineAt = int(line.text.size());
    }
    line.text += in[i];
  }
  return line;
}

class Measurer {
 public:
  Measurer(FontFace& face, bool tabs) : face_(face), tabs_(tabs) {
    // Stops are eight average character widths apart, at least 1 so the division in Step never
    // divides by zero.
    tabStop_ = std::max(1, 8 * face.Metrics().aveCharWidth);
  }
  // Width of s with tabs moving to the next stop (or ignored).
  int Width(const std::u32string& s) const {
    int w = 0;
    for (char32_t ch : s) w = Step(w, ch);
    return w;
  }
  int Step(int w, char32_t ch) const {
    // A tab moves to the next multiple of the stop: with stops of 56, w = 10 goes to 56 and w = 56
    // to 112. Without tab expansion it adds nothing.
    if (ch == U'\t') return tabs_ ? (w / tabStop_ + 1) * tabStop_ : w;
    return w + face_.Advance(ch);
  }

 private:
  FontFace& face_;
  bool tabs_;
  int tabStop_ = 8;
};

// Breaks a word wider than the width at character boundaries (a character
// is never split, whatever its encoding took): every piece but the last
// becomes a line; the last is returned to go on. Each piece holds at least
// one character.
std::u32string BreakLongWord(const std::u32string& word, int width, const Measurer& m,
                             std::vector<std::u32string>& out) {
  std::u32string piece;
  for (char32_t ch : word) {
    // The first character always goes into a piece, even one wider than width, so the loop never
    // emits an empty piece.
    if (!piece.empty() && m.Width(piece + ch) > width) {
      out.push_back(piece);
      piece.clear();
    }
    piece += ch;
  }
  return piece;
}

// Breaks a paragraph at spaces so that each line fits; a word longer than
// the width is broken inside.
void WrapInto(const std::u32string& para, int width, const Measurer& m, std::vector<std::u32string>& out) {
  std::u32string line;
  std::size_t i = 0;
  while (i < para.size()) {
    std::size_t j = i;
    while (j < para.size() && para[j] != U' ') ++j;
    std::u32string word = para.substr(i, j - i);
    // A too-long word ends the current line; its pieces become lines and the last piece becomes
    // the line that later words join.
    if (m.Width(word) > width) {
      if (!line.empty()) out.push_back(line);
      line = BreakLongWord(word, width, m, out);
    } else {
      // Runs of spaces collapse into one between words; spaces leading the paragraph leave an
      // empty word that changes nothing.
      const std::u32string candidate = line.empty() ? word : line + U' ' + word;
      if (!line.empty() && m.Width(candidate) > width) {
        out.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
    }
    i = j;
    while (i < para.size() && para[i] == U' ') ++i;
  }
  // The pending line is always emitted, so an empty paragraph still yields one empty line.
  out.push_back(line);
}

// The length of the longest start of s that, followed by suffix, fits in
// width (0 when none does). A longer start is never narrower, tabs included,
// so bisection finds it: the starts' widths are summed once, and each step
// measures only the suffix. Linear in the text, whatever its length.
std::size_t FittingStart(const std::u32string& s, const std::u32string& suffix, int width, const Measurer& m) {
  std::vector<int> startWidth(s.size() + 1, 0);
  for (std::size_t i = 0; i < s.size(); ++i) startWidth[i + 1] = m.Step(startWidth[i], s[i]);
  auto fits = [&](std::size_t length) {
    int w = startWidth[length];
    for (char32_t ch : suffix) w = m.Step(w, ch);
    return w <= width;
  };
  std::size_t low = 0, high = s.size();  // the answer lies in [low, high]
  while (low < high) {
    // Rounding up keeps low moving; with start widths 0, 5, 10, 15, suffix width 9 and width 20,
    // middle 2 fits (19), middle 3 fails (24), giving 2.
    const std::size_t middle = low + (high - low + 1) / 2;
    if (fits(middle))
      low = middle;
    else
      high = middle - 1;
  }
  return low;
}

std::u32string EndEllipsis(const std::u32string& s, int width, const Measurer& m) {
  if (m.Width(s) <= width) return s;
  // When not even the ellipsis fits, the result is "..." alone.
  return s.substr(0, FittingStart(s, U"...", width, m)) + U"...";
}

// Keeps the last path component and shortens what comes before it.
std::u32string PathEllipsis(const std::u32string& s, int width, const Measurer& m) {
  if (m.Width(s) <= width) return s;
  // Either slash counts; the tail keeps its slash and is never shortened.
  const std::size_t slash = s.find_last_of(U"\\/");
  if (slash == std::u32string::npos) return EndEllipsis(s, width, m);
  const std::u32string head = s.substr(0, slash);
  const std::u32string tail = s.substr(slash);
  return head.substr(0, FittingStart(head, U"..." + tail, width, m)) + U"..." + tail;
}

}  // namespace

int DrawTextA(HDC handle, const char* text, int length, TRect* rect, unsigned format) {
  GdiDC* dc = FindDC(handle);
  if (!dc || !rect) return 0;
  FontFace& face = FaceOf(*dc);
  const int lineHeight = face.Metrics().height;
  const Measurer m(face, format & DT_EXPANDTABS);
  const std::u32string all = CharsetToUnicode(Bytes(text, length), CharsetOf(*dc));
  const int width = rect->Width();

  // Paragraphs, then lines.
  std::vector<std::u32string> paras;
  // Single-line text drops every CR and LF instead of breaking there.
  if (format & DT_SINGLELINE) {
    std::u32string one;
    for (char32_t ch : all)
      if (ch != U'\r' && ch != U'\n') one += ch;
    paras.push_back(one);
  } else {
    std::u32string cur;
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (all[i] == U'\r' || all[i] == U'\n') {
        paras.push_back(cur);
        cur.clear();
        // CR LF counts as one break and a lone CR or LF as one each; text ending in a break ends
        // with an empty paragraph.
        if (all[i] == U'\r' && i + 1 < all.size() && all[i + 1] == U'\n') ++i;
      } else {
        cur += all[i];
      }
    }
    paras.push_back(cur);
  }
  std::vector<Line> lines;
  for (const std::u32string& para : paras) {
    std::vector<std::u32string> wrapped;
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE))
      WrapInto(para, width, m, wrapped);
    else
      wrapped.push_back(para);
    for (const std::u32string& w : wrapped) {
      Line line = (format & DT_NOPREFIX) ? Line{w, -1} : StripPrefix(w);
      if (format & DT_PATH_ELLIPSIS)
        line.text = PathEllipsis(line.text, width, m);
      else if (format & DT_END_ELLIPSIS)
        line.text = EndEllipsis(line.text, width, m);
      // Ellipsis shortening can remove the prefixed character, so its underline index is dropped
      // then.
      if (line.underlineAt >= int(line.text.size())) line.underlineAt = -1;
      lines.push_back(line);
    }
  }
  int textWidth = 0;
  for (const Line& l : lines) textWidth = std::max(textWidth, m.Width(l.text));
  const int textHeight = lineHeight * int(lines.size());

  // DT_CALCRECT only resizes the rectangle, to the widest line and the line count times the cell
  // height, and draws nothing.
  if (format & DT_CALCRECT) {
    rect->Right = rect->Left + textWidth;
    rect->Bottom = rect->Top + textHeight;
    return textHeight;
  }
  // With no bitmap selected the height is still reported, but nothing is drawn.
  if (!dc->state.bitmap) return textHeight;
  int top = rect->Top;
  // Vertical alignment only applies to single-line text; multi-line text always starts at the top.
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER)
      top = rect->Top + (rect->Height() - lineHeight) / 2;
    else if (format & DT_BOTTOM)
      top = rect->Bottom - lineHeight;
  }
  const TPoint off = dc->Offset();
  TRect limit = *rect;
  OffsetRect(limit, off.X, off.Y);
  const TRect* clip = (format & DT_NOCLIP) ? nullptr : &limit;
  const bool opaque = dc->state.bkMode == OPAQUE;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    const int w = m.Width(line.text);
    int x = rect->Left;
    // Centring or right alignment of a line wider than the rectangle starts it left of rect->Left.
    if (format & DT_CENTER)
      x = rect->Left + (width - w) / 2;
    else if (format & DT_RIGHT)
      x = rect->Right - w;
    const int y = top + int(i) * lineHeight;
    // Tabs split the line into runs placed at their stops.
    std::u32string run;
    // pos is the pen measured from x; runX is where the current run started, which is where
    // DrawRun draws it.
    int runX = 0, pos = 0, runUnderline = -1;
    auto flush = [&]() {
      if (!run.empty())
        DrawRun(*dc, x + runX + off.X, y + off.Y, run, opaque, clip, runUnderline);
      run.clear();
      runUnderline = -1;
    };
    for (std::size_t k = 0; k < line.text.size(); ++k) {
      const char32_t ch = line.text[k];
      // An expanded tab ends the current run and moves the pen to the next stop, where the next
      // run starts.
      if (ch == U'\t' && (format & DT_EXPANDTABS)) {
        flush();
        pos = m.Step(pos, ch);
        runX = pos;
        continue;
      }
      // The line's underline index is turned into an index within the run, since DrawRun counts
      // from the run's start.
      if (int(k) == line.underlineAt) runUnderline = int(run.size());
      if (run.empty()) runX = pos;
      run += ch;
      pos = m.Step(pos, ch);
    }
    flush();
  }
  return textHeight;
}
