// The canvas's drawing tools: pen, brush and font. Each keeps its settings
// and makes the matching device object when a canvas first needs it; a
// change drops that object and tells OnChange.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Object.h"  // TPersistent
#include "platform/gfx/Color.h"
#include "platform/gfx/Gdi.h"

class TBitmap;

class TGraphicsObject : public TPersistent {
  LARKSPUR_CLASS(TGraphicsObject, TPersistent)

 public:
  std::function<void(TObject* sender)> OnChange;
  // Bumped by every change, so a canvas knows when to select anew.
  unsigned Generation() const { return generation_; }

 protected:
  void Changed();
  // A handle made from a system colour is made again once the scheme changed.
  bool SchemeChangedSince(TColor colour) const { return colour < 0 && handleScheme_ != SchemeGeneration(); }
  void NoteScheme() { handleScheme_ = SchemeGeneration(); }

 private:
  unsigned generation_ = 1;
  unsigned handleScheme_ = 0;
};

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
// Pen modes mix the pen colour with the screen: copy, not (inverts the screen
// whatever the colour), xor, and the rest of the mixing modes.
enum TPenMode {
  pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
  pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};

class TPen : public TGraphicsObject {
  LARKSPUR_CLASS(TPen, TGraphicsObject)

 public:
  TPen() = default;
  ~TPen() override;
  TPen(const TPen&) = delete;
  TPen& operator=(const TPen&) = delete;

  TColor Color() const { return color_; }
  void SetColor(TColor c);
  int Width() const { return width_; }
  void SetWidth(int w);
  TPenStyle Style() const { return style_; }
  void SetStyle(TPenStyle s);
  TPenMode Mode() const { return mode_; }
  void SetMode(TPenMode m);
  void Assign(TPersistent* source) override;

  HPEN Handle();
  int Rop2() const;

 private:
  void Drop();
  TColor color_ = clBlack;
  int width_ = 1;
  TPenStyle style_ = psSolid;
  TPenMode mode_ = pmCopy;
  HPEN handle_ = nullptr;
};

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross,
                   bsDiagCross };

class TBrush : public TGraphicsObject {
  LARKSPUR_CLASS(TBrush, TGraphicsObject)

 public:
  TBrush() = default;
  ~TBrush() override;
  TBrush(const TBrush&) = delete;
  TBrush& operator=(const TBrush&) = delete;

  TColor Color() const { return color_; }
  void SetColor(TColor c);  // also makes a clear brush solid
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle s);
  // A pattern bitmap (not owned; the brush copies its pixels when it makes
  // its device object). nullptr returns to the style.
  TBitmap* Bitmap() const { return bitmap_; }
  void SetBitmap(TBitmap* b);
  void Assign(TPersistent* source) override;

  HBRUSH Handle();

 private:
  void Drop();
  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
  TBitmap* bitmap_ = nullptr;
  HBRUSH handle_ = nullptr;
};

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };

// A small set of font styles.
class TFontStyles {
 public:
  constexpr TFontStyles() = default;
  constexpr TFontStyles(std::initializer_list<TFontStyle> styles) {
    for (TFontStyle s : styles) bits_ |= uint8_t(1u << s);
  }
  constexpr bool Contains(TFontStyle s) const { return bits_ & (1u << s); }
  constexpr TFontStyles& operator<<(TFontStyle s) {
    bits_ |= uint8_t(1u << s);
    return *this;
  }
  constexpr TFontStyles& operator>>(TFontStyle s) {
    bits_ &= uint8_t(~(1u << s));
    return *this;
  }
  friend constexpr bool operator==(TFontStyles, TFontStyles) = default;

 private:
  uint8_t bits_ = 0;
};

enum TFontPitch { fpDefault, fpVariable, fpFixed };
// fqNonAntialiased draws glyphs with hard edges (for masks built from text).
enum TFontQuality { fqDefault, fqNonAntialiased, fqAntialiased };

using TFontCharset = uint8_t;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr TFontCharset SYMBOL_CHARSET = 2;
constexpr TFontCharset MAC_CHARSET = 77;
constexpr TFontCharset SHIFTJIS_CHARSET = 128;
constexpr TFontCharset HANGEUL_CHARSET = 129;
constexpr TFontCharset JOHAB_CHARSET = 130;
constexpr TFontCharset GB2312_CHARSET = 134;
constexpr TFontCharset CHINESEBIG5_CHARSET = 136;
constexpr TFontCharset GREEK_CHARSET = 161;
constexpr TFontCharset TURKISH_CHARSET = 162;
constexpr TFontCharset VIETNAMESE_CHARSET = 163;
constexpr TFontCharset HEBREW_CHARSET = 177;
constexpr TFontCharset ARABIC_CHARSET = 178;
constexpr TFontCharset BALTIC_CHARSET = 186;
constexpr TFontCharset RUSSIAN_CHARSET = 204;
constexpr TFontCharset THAI_CHARSET = 222;
constexpr TFontCharset EASTEUROPE_CHARSET = 238;
constexpr TFontCharset OEM_CHARSET = 255;
// No code page of the designed platform: text held as UTF-8, as files written
// on today's systems hold it. The number is one no font set uses.
constexpr TFontCharset UTF8_CHARSET = 253;

class TFont : public TGraphicsObject {
  LARKSPUR_CLASS(TFont, TGraphicsObject)

 public:
  TFont() = default;
  ~TFont() override;
  TFont(const TFont&) = delete;
  TFont& operator=(const TFont&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(const std::string& n);
  // Size in points; Height in pixels (negative: the character height without
  // the internal leading, as the original counts it). Each sets the other at
  // 96 pixels per inch.
  int Size() const;
  void SetSize(int points);
  int Height() const { return height_; }
  void SetHeight(int pixels);
  TColor Color() const { return color_; }
  void SetColor(TColor c);
  TFontPitch Pitch() const { return pitch_; }
  void SetPitch(TFontPitch p);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles s);
  TFontCharset Charset() const { return charset_; }
  void SetCharset(TFontCharset c);
  TFontQuality Quality() const { return quality_; }
  void SetQuality(TFontQuality q);
  void Assign(TPersistent* source) override;

  HFONT Handle();

 private:
  void Drop();
  std::string name_ = "MS Sans Serif";
  int height_ = -11;
  TColor color_ = clWindowText;
  TFontPitch pitch_ = fpDefault;
  TFontStyles style_;
  TFontCharset charset_ = DEFAULT_CHARSET;
  TFontQuality quality_ = fqDefault;
  HFONT handle_ = nullptr;
};
