// Inside the graphics device interface: the objects behind the handles and
// the registry that tells live handles from stale ones. Only platform/gfx
// (and the window layer's context code) includes this.
#pragma once

#include <pixman.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/gfx/Gdi.h"

struct GdiObject {
  enum class Kind { Bitmap, Brush, Pen, Region, Font };
  explicit GdiObject(Kind k) : kind(k) {}
  virtual ~GdiObject() = default;
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;
  const Kind kind;
};

// Pixel memory of 1, 24 or 32 bits per pixel. Row y starts at
// origin + y * pitch; pitch is negative for bottom-up storage.
struct GdiBitmap : GdiObject {
  GdiBitmap(int width, int height, int bpp, bool bottomUp = false);
  ~GdiBitmap() override;

  uint8_t* Row(int y) { return origin + std::ptrdiff_t(y) * pitch; }
  const uint8_t* Row(int y) const { return origin + std::ptrdiff_t(y) * pitch; }
  int Stride() const { return pitch < 0 ? int(-pitch) : int(pitch); }
  uint8_t* LowestAddress() { return memory; }
  std::size_t ByteSize() const { return std::size_t(Stride()) * std::size_t(height); }
  TRect Bounds() const { return {0, 0, width, height}; }

  static int StrideFor(int width, int bpp) { return ((width * bpp + 31) / 32) * 4; }

  const int width;
  const int height;
  const int bpp;
  std::ptrdiff_t pitch = 0;
  uint8_t* origin = nullptr;
  uint8_t* memory = nullptr;
  int selectCount = 0;  // contexts that hold it as their current bitmap
};

struct GdiBrush : GdiObject {
  enum class Style { Solid, Null, Hatch, Pattern };
  GdiBrush() : GdiObject(Kind::Brush) {}
  Style style = Style::Solid;
  COLORREF color = 0;
  int hatch = 0;
  std::shared_ptr<GdiBitmap> pattern;  // a private copy
};

struct GdiPen : GdiObject {
  GdiPen() : GdiObject(Kind::Pen) {}
  int style = PS_SOLID;
  int width = 1;
  COLORREF color = 0;
};

// A set of pixels, kept by pixman as y-x banded rectangles.
struct GdiRegion : GdiObject {
  GdiRegion() : GdiObject(Kind::Region) { pixman_region32_init(&rgn); }
  ~GdiRegion() override { pixman_region32_fini(&rgn); }
  pixman_region32_t rgn;
};

namespace gdi {
class FontFace;  // a resolved, sized face (FontCache.h)
}

struct GdiFont : GdiObject {
  GdiFont() : GdiObject(Kind::Font) {}
  LOGFONT logFont;
  std::shared_ptr<gdi::FontFace> face;  // resolved on first use
};

// An owned pixman region with value semantics, used for clip state.
class PixRegion {
 public:
  PixRegion() { pixman_region32_init(&r_); }
  explicit PixRegion(const TRect& rect);
  PixRegion(const PixRegion& other) {
    pixman_region32_init(&r_);
    pixman_region32_copy(&r_, &other.r_);
  }
  PixRegion& operator=(const PixRegion& other) {
    if (this != &other) pixman_region32_copy(&r_, &other.r_);
    return *this;
  }
  ~PixRegion() { pixman_region32_fini(&r_); }
  pixman_region32_t* get() { return &r_; }
  const pixman_region32_t* get() const { return &r_; }

 private:
  pixman_region32_t r_;
};

// Registry of live handles. Objects are shared: a context keeps the objects
// it has selected alive after their handles are deleted.
namespace gdi {

void Register(std::shared_ptr<GdiObject> object);
std::shared_ptr<GdiObject> Find(const GdiObject* handle, GdiObject::Kind kind);
bool Unregister(const GdiObject* handle);
bool IsStock(const GdiObject* handle);

template <class T>
std::shared_ptr<T> FindAs(const GdiObject* handle, GdiObject::Kind kind) {
  return std::static_pointer_cast<T>(Find(handle, kind));
}
inline std::shared_ptr<GdiBitmap> FindBitmap(HBITMAP h) {
  return FindAs<GdiBitmap>(h, GdiObject::Kind::Bitmap);
}
inline std::shared_ptr<GdiBrush> FindBrush(HBRUSH h) {
  return FindAs<GdiBrush>(h, GdiObject::Kind::Brush);
}
inline std::shared_ptr<GdiPen> FindPen(HPEN h) { return FindAs<GdiPen>(h, GdiObject::Kind::Pen); }
inline std::shared_ptr<GdiFont> FindFont(HFONT h) { return FindAs<GdiFont>(h, GdiObject::Kind::Font); }
inline std::shared_ptr<GdiRegion> FindRegion(HRGN h) {
  return FindAs<GdiRegion>(h, GdiObject::Kind::Region);
}

template <class T>
T* Adopt(std::shared_ptr<T> object) {
  T* handle = object.get();
  Register(std::move(object));
  return handle;
}

// 0x00RRGGBB pixel words <-> 0x00BBGGRR colour references.
inline uint32_t ToPixel(COLORREF c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline COLORREF ToColorRef(uint32_t p) {
  return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}
// A mask keeps black or white, whichever is nearer.
inline uint32_t ToMonoPixel(uint32_t p) {
  unsigned sum = (p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF);
  return sum > 381 ? 0xFFFFFFu : 0u;
}

// A new zeroed bitmap, or nullptr for a size or depth that cannot be made.
std::shared_ptr<GdiBitmap> NewBitmap(int width, int height, int bpp, bool bottomUp = false);

// The 1 x 1 mask every memory context starts with (shared, never deleted).
HBITMAP StockBitmap();

// The region type of a pixman region.
int RegionType(const pixman_region32_t* r);

}  // namespace gdi
