/*
 * Pens, brushes and fonts hold their settings and build a device handle lazily in Handle(),
 * caching it in handle_. A setter or Assign that changes a setting calls Drop, which deletes the
 * cached handle, and then Changed, which bumps the generation and calls OnChange, so the next
 * Handle() builds a fresh handle from the new settings. Pens and brushes also rebuild when their
 * colour is a system colour and the scheme has moved on since the handle was made. Destructors
 * delete any cached handle.
 */
#include "platform/gfx/GraphicsObjects.h"

#include <cmath>
#include <cstring>

#include "platform/gfx/Bitmap.h"

void TGraphicsObject::Changed() {
  // generation_ starts at 1 and only grows, so a canvas holding an older value selects the tool
  // again.
  ++generation_;
  if (OnChange) OnChange(this);
}

// ---- TPen ----

TPen::~TPen() { Drop(); }

void TPen::Drop() {
  if (handle_) DeleteObject(handle_);
  handle_ = nullptr;
}

// Equal values return early without dropping the handle or signalling; a real change drops the
// handle before Changed, so an OnChange listener calling Handle() gets one built from the new
// value.
#define SETTER(Class, Name, Type, field) \
  void Class::Name(Type v) {             \
    if (field == v) return;              \
    field = v;                           \
    Drop();                              \
    Changed();                           \
  }

SETTER(TPen, SetColor, TColor, color_)
SETTER(TPen, SetWidth, int, width_)
SETTER(TPen, SetStyle, TPenStyle, style_)
SETTER(TPen, SetMode, TPenMode, mode_)

void TPen::Assign(TPersistent* source) {
  auto* other = dynamic_cast<TPen*>(source);
  if (!other) {
    TPersistent::Assign(source);
    return;
  }
  const TPen& o = *other;
  color_ = o.color_;
  width_ = o.width_;
  style_ = o.style_;
  mode_ = o.mode_;
  Drop();
  Changed();
}

HPEN TPen::Handle() {
  // Only system colours (negative TColor) are checked against the scheme; NoteScheme records the
  // scheme the new handle is made under.
  if (handle_ && SchemeChangedSince(color_)) Drop();
  if (!handle_) {
    NoteScheme();
    // Indexed in TPenStyle order, so psClear maps to PS_NULL.
    static const int kStyles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL,
                                  PS_INSIDEFRAME};
    handle_ = CreatePen(kStyles[style_], width_, ColorToRGB(color_));
  }
  return handle_;
}

int TPen::Rop2() const {
  // Indexed in TPenMode order: pmXor is index 14, giving R2_XORPEN.
  static const int kModes[] = {R2_BLACK, R2_WHITE, R2_NOP, R2_NOT, R2_COPYPEN, R2_NOTCOPYPEN,
                               R2_MERGEPENNOT, R2_MASKPENNOT, R2_MERGENOTPEN, R2_MASKNOTPEN,
                               R2_MERGEPEN, R2_NOTMERGEPEN, R2_MASKPEN, R2_NOTMASKPEN, R2_XORPEN,
                               R2_NOTXORPEN};
  return kModes[mode_];
}

// ---- TBrush ----

TBrush::~TBrush() { Drop(); }

void TBrush::Drop() {
  if (handle_) DeleteObject(handle_);
  handle_ = nullptr;
}

void TBrush::SetColor(TColor c) {
  // On a clear brush even the same colour counts as a change, because setting a colour makes the
  // brush solid.
  if (color_ == c && style_ != bsClear) return;
  color_ = c;
  if (style_ == bsClear) style_ = bsSolid;
  Drop();
  Changed();
}

SETTER(TBrush, SetStyle, TBrushStyle, style_)
SETTER(TBrush, SetBitmap, TBitmap*, bitmap_)

void TBrush::Assign(TPersistent* source) {
  auto* other = dynamic_cast<TBrush*>(source);
  if (!other) {
    TPersistent::Assign(source);
    return;
  }
  const TBrush& o = *other;
  color_ = o.color_;
  style_ = o.style_;
  bitmap_ = o.bitmap_;
  Drop();
  Changed();
}

HBRUSH TBrush::Handle() {
  if (handle_ && SchemeChangedSince(color_)) Drop();
  if (!handle_) {
    NoteScheme();
    // A non-empty pattern bitmap takes precedence over the style. A clear brush returns the stock
    // null brush without caching it, so handle_ stays null and Drop never deletes it. The hatch
    // index is the style's offset from bsHorizontal, so bsCross gives 4.
    if (bitmap_ && !bitmap_->Empty())
      handle_ = CreatePatternBrush(bitmap_->Handle());
    else if (style_ == bsSolid)
      handle_ = CreateSolidBrush(ColorToRGB(color_));
    else if (style_ == bsClear)
      return GetStockBrush(NULL_BRUSH);
    else
      handle_ = CreateHatchBrush(int(style_) - int(bsHorizontal), ColorToRGB(color_));
  }
  return handle_;
}

// ---- TFont ----

namespace {
constexpr int kPixelsPerInch = 96;
}

TFont::~TFont() { Drop(); }

void TFont::Drop() {
  if (handle_) DeleteObject(handle_);
  handle_ = nullptr;
}

int TFont::Size() const {
  // Height -11 gives -lround(-11 * 72 / 96) = -lround(-8.25) = 8 points.
  return -int(std::lround(double(height_) * 72.0 / kPixelsPerInch));
}

void TFont::SetSize(int points) {
  // 8 points gives -lround(8 * 96 / 72) = -lround(10.67) = -11.
  SetHeight(-int(std::lround(double(points) * kPixelsPerInch / 72.0)));
}

SETTER(TFont, SetHeight, int, height_)
SETTER(TFont, SetColor, TColor, color_)
SETTER(TFont, SetPitch, TFontPitch, pitch_)
SETTER(TFont, SetStyle, TFontStyles, style_)
SETTER(TFont, SetCharset, TFontCharset, charset_)
SETTER(TFont, SetQuality, TFontQuality, quality_)

void TFont::SetName(const std::string& n) {
  // An empty name is ignored and the current face is kept.
  if (name_ == n || n.empty()) return;
  name_ = n;
  Drop();
  Changed();
}

void TFont::Assign(TPersistent* source) {
  auto* other = dynamic_cast<TFont*>(source);
  if (!other) {
    TPersistent::Assign(source);
    return;
  }
  const TFont& o = *other;
  name_ = o.name_;
  height_ = o.height_;
  color_ = o.color_;
  pitch_ = o.pitch_;
  style_ = o.style_;
  charset_ = o.charset_;
  quality_ = o.quality_;
  Drop();
  Changed();
}

HFONT TFont::Handle() {
  if (!handle_) {
    LOGFONT lf;
    lf.lfHeight = height_;
    lf.lfWeight = style_.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = style_.Contains(fsItalic);
    lf.lfUnderline = style_.Contains(fsUnderline);
    lf.lfStrikeOut = style_.Contains(fsStrikeOut);
    lf.lfCharSet = charset_;
    lf.lfQuality = quality_ == fqNonAntialiased ? NONANTIALIASED_QUALITY
                   : quality_ == fqAntialiased  ? ANTIALIASED_QUALITY
                                                : DEFAULT_QUALITY;
    lf.lfPitchAndFamily = pitch_ == fpFixed ? FIXED_PITCH : pitch_ == fpVariable ? VARIABLE_PITCH
                                                                                 : DEFAULT_PITCH;
    // strncpy leaves a name of full length unterminated; CreateFontIndirect writes the final zero.
    std::strncpy(lf.lfFaceName, name_.c_str(), sizeof(lf.lfFaceName) - 1);
    handle_ = CreateFontIndirect(&lf);
  }
  return handle_;
}
