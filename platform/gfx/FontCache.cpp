/*
 * Turns a font description into a FreeType face chosen through fontconfig, sizes it, derives cell
 * metrics and line offsets, and renders and caches glyphs. On a cache miss, GlyphOf asks FaceFor
 * for the main face or a fallback that has the character, then Render rasterises it. Resolve keeps
 * one FontFace per description, and FaceOf attaches it to a font object. LibraryLock serialises
 * fontconfig work and the opening and closing of faces, while each FontFace's lock_ guards its
 * glyphs and fallbacks.
 */
#include "platform/gfx/FontCache.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_BITMAP_H

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cmath>
#include <cstring>

#include "platform/gfx/DeviceContext.h"

namespace gdi {

namespace {

// Never freed, so it stays usable while static objects are destroyed.
std::mutex& LibraryLock() {
  static std::mutex* m = new std::mutex;
  return *m;
}

FT_Library Library() {
  // Runs once; fontconfig is initialised here as well, so callers of Library can build patterns
  // afterwards.
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    FT_Init_FreeType(&l);
    FcInit();
    // fontconfig keeps its configuration until told to let go of it.
    std::atexit([] { FcFini(); });
    return l;
  }();
  return lib;
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// The installed metric twins and near matches of the faces the program's
// skins name.
std::string FamilyFor(const std::string& face) {
  const std::string f = Lower(face);
  if (f == "arial" || f == "helvetica" || f == "ms sans serif" || f == "microsoft sans serif")
    return "Liberation Sans";
  if (f == "times new roman" || f == "times") return "Liberation Serif";
  if (f == "courier new" || f == "courier") return "Liberation Mono";
  if (f == "tahoma" || f == "verdana" || f == "segoe ui") return "DejaVu Sans";
  // An empty name gets the sans family; any other unknown name goes to fontconfig unchanged.
  if (f.empty()) return "Liberation Sans";
  return face;
}

const char* LanguageFor(uint8_t charset) {
  switch (charset) {
    case 134: return "zh-cn";
    case 136: return "zh-tw";
    case 128: return "ja";
    case 129:
    case 130: return "ko";
    default: return nullptr;
  }
}

// The file and face index fontconfig picks for a pattern.
bool Match(FcPattern* pattern, std::string& file, int& index) {
  // Takes ownership of pattern and destroys it on every path; substitution and defaults are
  // applied first so the match sees configured aliases.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  bool ok = false;
  if (match) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
      file = reinterpret_cast<const char*>(path);
      index = 0;
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      ok = true;
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return ok;
}

FcPattern* BasePattern(const LOGFONT& lf) {
  FcPattern* p = FcPatternCreate();
  // Any weight from FW_BOLD up asks for bold, anything lighter for regular.
  FcPatternAddInteger(p, FC_WEIGHT, lf.lfWeight >= FW_BOLD ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(p, FC_SLANT, lf.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(p, FC_SCALABLE, FcTrue);
  return p;
}

}  // namespace

struct FontFace::Face {
  FT_Face ft = nullptr;
  bool emboldened = false;  // no bold face was found: widen the regular one
  // Set only on fallbacks, to spot one already loaded; the main face's path is in file_.
  std::string file;
  ~Face() {
    if (ft) FT_Done_Face(ft);
  }
};

std::unique_ptr<FontFace::Face> FontFace::OpenFace(const std::string& file, int index) {
  auto face = std::make_unique<Face>();
  if (FT_New_Face(Library(), file.c_str(), index, &face->ft) != 0) return nullptr;
  // The em size: a negative height is the character height itself; a positive
  // one is the whole cell, ascent plus descent.
  const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face->ft, FT_SFNT_OS2));
  // A zero units_per_EM counts as 1000; the cell uses the OS/2 win ascent and descent when
  // present, else ascender minus the negative descender.
  const double units = face->ft->units_per_EM ? face->ft->units_per_EM : 1000;
  const double cellUnits = os2 && os2->usWinAscent + os2->usWinDescent > 0
                               ? double(os2->usWinAscent + os2->usWinDescent)
                               : double(face->ft->ascender - face->ft->descender);
  // Example: lfHeight 20 with 2048 units and a cell of 2400 gives round(20 * 2048 / 2400) = 17
  // pixels; -11 gives 11; 0 gives 16.
  int em;
  if (logical_.lfHeight < 0)
    em = -logical_.lfHeight;
  else if (logical_.lfHeight > 0)
    em = int(std::lround(logical_.lfHeight * units / cellUnits));
  else
    em = 16;
  FT_Set_Pixel_Sizes(face->ft, 0, FT_UInt(std::max(1, em)));
  // A bold request on a face without the bold style flag is widened in Render.
  face->emboldened = logical_.lfWeight >= FW_BOLD && !(face->ft->style_flags & FT_STYLE_FLAG_BOLD);
  return face;
}

FontFace::FontFace(const LOGFONT& font) : logical_(font) {
  std::lock_guard<std::mutex> guard(LibraryLock());
  Library();
  FcPattern* p = BasePattern(font);
  const std::string family = FamilyFor(font.lfFaceName);
  FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  if (const char* lang = LanguageFor(font.lfCharSet))
    FcPatternAddString(p, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
  int index = 0;
  if (Match(p, file_, index)) main_ = OpenFace(file_, index);
  // With no matched file the metrics stay zero, the line offsets keep their defaults and every
  // glyph is empty.
  if (!main_) return;
  FT_Face ft = main_->ft;
  const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
  const double scale = double(ft->size->metrics.y_ppem) / ft->units_per_EM;
  const int em = ft->size->metrics.y_ppem;
  if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
    metrics_.ascent = int(std::lround(os2->usWinAscent * scale));
    metrics_.descent = int(std::lround(os2->usWinDescent * scale));
  } else {
    metrics_.ascent = int(std::lround(ft->ascender * scale));
    metrics_.descent = int(std::lround(-ft->descender * scale));
  }
  metrics_.height = metrics_.ascent + metrics_.descent;
  // Example: ascent 15 and descent 4 with a 17-pixel em give height 19 and internal leading 2.
  metrics_.internalLeading = std::max(0, metrics_.height - em);
  metrics_.aveCharWidth = os2 && os2->xAvgCharWidth > 0 ? int(std::lround(os2->xAvgCharWidth * scale))
                                                         : std::max(1, em / 2);
  metrics_.maxCharWidth = int(std::lround((ft->bbox.xMax - ft->bbox.xMin) * scale));
  thickness_ = std::max(1, int(std::lround(ft->underline_thickness * scale)));
  // FreeType's underline position is negative below the baseline, so it is negated; strike-out
  // sits at 30% of the ascent (15 gives 5). Each is at least 1.
  underline_ = std::max(1, int(std::lround(-ft->underline_position * scale)));
  strikeOut_ = std::max(1, int(std::lround(metrics_.ascent * 0.3)));
}

FontFace::~FontFace() {
  std::lock_guard<std::mutex> guard(LibraryLock());
  main_.reset();
  fallbacks_.clear();
}

FontFace::Face* FontFace::FaceFor(char32_t ch) {
  if (!main_) return nullptr;
  // The main face comes first, then loaded fallbacks; control characters below 0x20 stay with the
  // main face without a fontconfig query.
  if (FT_Get_Char_Index(main_->ft, ch)) return main_.get();
  for (auto& f : fallbacks_)
    if (FT_Get_Char_Index(f->ft, ch)) return f.get();
  if (ch < 0x20) return main_.get();
  // Ask fontconfig for a face that has the character.
  std::lock_guard<std::mutex> guard(LibraryLock());
  FcPattern* p = BasePattern(logical_);
  FcCharSet* set = FcCharSetCreate();
  FcCharSetAddChar(set, FcChar32(ch));
  FcPatternAddCharSet(p, FC_CHARSET, set);
  FcCharSetDestroy(set);
  if (const char* lang = LanguageFor(logical_.lfCharSet))
    FcPatternAddString(p, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
  std::string file;
  int index = 0;
  // A match that is the main file, or a loaded fallback (already known to lack it), gives nothing
  // new.
  if (Match(p, file, index) && file != file_) {
    for (auto& f : fallbacks_)
      if (f->file == file) return main_.get();  // that face lacks it too
    // A new fallback is sized like the main face and kept only if it maps the character; otherwise
    // it is closed again.
    if (auto face = OpenFace(file, index)) {
      face->file = file;
      if (FT_Get_Char_Index(face->ft, ch)) {
        fallbacks_.push_back(std::move(face));
        return fallbacks_.back().get();
      }
    }
  }
  return main_.get();  // drawn as the main face's missing-glyph box
}

void FontFace::Render(Face& face, char32_t ch, bool smooth, Glyph& out) {
  FT_Int32 flags = FT_LOAD_RENDER | (smooth ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
  // On failure out keeps zero advance and no pixels.
  if (FT_Load_Char(face.ft, ch, flags) != 0) return;
  FT_GlyphSlot slot = face.ft->glyph;
  // Strength 64 in 26.6 units widens strokes by one pixel, which the advance below adds too.
  if (face.emboldened) FT_Bitmap_Embolden(Library(), &slot->bitmap, 64, 0);
  // The unhinted advance, rounded: the same however the glyph is smoothed.
  out.advance = int((slot->linearHoriAdvance + 0x8000) >> 16) + (face.emboldened ? 1 : 0);
  out.left = slot->bitmap_left;
  out.top = slot->bitmap_top;
  const FT_Bitmap& bm = slot->bitmap;
  out.width = int(bm.width);
  out.height = int(bm.rows);
  out.coverage.assign(std::size_t(out.width) * out.height, 0);
  for (int y = 0; y < out.height; ++y) {
    const uint8_t* row = bm.buffer + std::ptrdiff_t(y) * bm.pitch;
    for (int x = 0; x < out.width; ++x) {
      uint8_t v;
      if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
        v = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
      else
        v = row[x];
      out.coverage[std::size_t(y) * out.width + x] = v;
    }
  }
}

const Glyph& FontFace::GlyphOf(char32_t ch, bool smooth) {
  std::lock_guard<std::mutex> guard(lock_);
  const uint64_t key = uint64_t(ch) << 1 | (smooth ? 1 : 0);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  // The entry exists before rendering, so a failed character stays cached as an empty glyph; map
  // references survive later insertions.
  Glyph& g = glyphs_[key];
  if (Face* face = FaceFor(ch)) Render(*face, ch, smooth, g);
  return g;
}

}  // namespace gdi

namespace gdi {

namespace {

struct FaceCache {
  std::mutex lock;
  std::vector<std::pair<LOGFONT, std::shared_ptr<FontFace>>> faces;
};

FaceCache& TheFaces() {
  static FaceCache* c = new FaceCache;
  return *c;
}

bool SameFont(const LOGFONT& a, const LOGFONT& b) {
  // Width, underline, strike-out and other unlisted fields are not compared, so fonts differing
  // only in them share a face.
  return a.lfHeight == b.lfHeight && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
         a.lfCharSet == b.lfCharSet && a.lfQuality == b.lfQuality &&
         std::strcmp(a.lfFaceName, b.lfFaceName) == 0;
}

// Faces are shared by every font object with the same description.
std::shared_ptr<FontFace> Resolve(const LOGFONT& lf) {
  FaceCache& c = TheFaces();
  // The face is built under the cache lock, so a concurrent caller for the same description waits
  // and then finds it; faces that matched no file are cached too.
  std::lock_guard<std::mutex> guard(c.lock);
  for (auto& [key, face] : c.faces)
    if (SameFont(key, lf)) return face;
  auto face = std::make_shared<FontFace>(lf);
  c.faces.emplace_back(lf, face);
  return face;
}

}  // namespace

FontFace& FaceOf(GdiFont& font) {
  // Stored in the font object, so later calls skip the search.
  if (!font.face) font.face = Resolve(font.logFont);
  return *font.face;
}

FontFace& FaceOf(GdiDC& dc) {
  if (dc.state.font) return FaceOf(*dc.state.font);
  // Built once, at an 11-pixel character height in the family FamilyFor gives "MS Sans Serif".
  static std::shared_ptr<FontFace> system = [] {
    LOGFONT lf;
    lf.lfHeight = -11;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    return Resolve(lf);
  }();
  return *system;
}

}  // namespace gdi
