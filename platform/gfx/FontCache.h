// Fonts resolved through fontconfig to installed files and rendered with
// FreeType. A FontFace is one face at one pixel size with its metrics in the
// original platform's terms and a cache of rendered glyphs; characters the
// face lacks come from a fallback face fontconfig finds for them.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gfx/Gdi.h"

struct FT_FaceRec_;

namespace gdi {

struct Glyph {
  int advance = 0;  // pixels the pen moves on
  int left = 0;     // from the pen position to the first column
  int top = 0;      // from the baseline up to the first row
  int width = 0;
  int height = 0;
  std::vector<uint8_t> coverage;  // width x height, 0..255
};

struct TextMetrics {
  int height = 0;  // ascent + descent
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;
  int aveCharWidth = 0;
  int maxCharWidth = 0;
};

class FontFace {
 public:
  FontFace(const LOGFONT& font);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const TextMetrics& Metrics() const { return metrics_; }
  const LOGFONT& Logical() const { return logical_; }
  bool Antialiased() const { return logical_.lfQuality != NONANTIALIASED_QUALITY; }
  // The glyph of a character with or without smoothing; cached.
  const Glyph& GlyphOf(char32_t ch, bool smooth);
  int Advance(char32_t ch) { return GlyphOf(ch, false).advance; }
  // Where underline and strike-out lines go, below and above the baseline.
  int UnderlineOffset() const { return underline_; }
  int StrikeOutOffset() const { return strikeOut_; }
  int LineThickness() const { return thickness_; }
  const std::string& File() const { return file_; }

 private:
  struct Face;
  Face* FaceFor(char32_t ch);
  std::unique_ptr<Face> OpenFace(const std::string& file, int index);
  void Render(Face& face, char32_t ch, bool smooth, Glyph& out);

  LOGFONT logical_;
  TextMetrics metrics_;
  int underline_ = 1, strikeOut_ = 3, thickness_ = 1;
  std::string file_;
  std::mutex lock_;
  std::unique_ptr<Face> main_;
  std::vector<std::unique_ptr<Face>> fallbacks_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
};

// The face for a font object (resolved on first use and kept with it).
FontFace& FaceOf(GdiFont& font);
// The face of the font selected into a context (the system font when none).
FontFace& FaceOf(GdiDC& dc);

}  // namespace gdi
