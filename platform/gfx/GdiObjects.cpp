/*
 * Keeps the objects behind graphics handles and a process-wide registry that maps each handle (the
 * object's own address) to the shared_ptr that owns it. Creators build an object, pass it to
 * Adopt, which registers it, and return its address; later calls look the handle up with a Find
 * helper that also checks the kind, so a deleted or mistyped handle yields nullptr instead of a
 * dangling object. Stock objects sit in both registry sets, and Unregister never erases them.
 * Bitmap rows may be stored top-down or bottom-up; Row(y) hides the difference through a signed
 * pitch.
 */
#include "platform/gfx/GdiObjects.h"

#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "platform/gfx/PixelRows.h"

namespace {

// Side limit for NewBitmap; it keeps width * bpp within int in StrideFor (32767 * 32 = 1048544).
constexpr int kMaxSide = 32767;
// Cap of 1 GiB on one bitmap's pixel bytes, checked before anything is allocated.
constexpr std::size_t kMaxBytes = std::size_t(1) << 30;

// live owns every registered object keyed by its address; stock marks the entries Unregister must
// keep. Both are guarded by lock.
struct Registry {
  std::mutex lock;
  std::unordered_map<const GdiObject*, std::shared_ptr<GdiObject>> live;
  std::unordered_set<const GdiObject*> stock;
};

Registry& TheRegistry() {
  // Never deleted, so the registry is not torn down during static destruction and stays usable
  // from destructors that run then.
  static Registry* registry = new Registry;  // lives as long as the process
  return *registry;
}

}  // namespace

GdiBitmap::GdiBitmap(int w, int h, int depth, bool bottomUp)
    : GdiObject(Kind::Bitmap), width(w), height(h), bpp(depth) {
  // Rows are padded to 4 bytes: width 3 at 24 bpp gives (72 + 31) / 32 * 4 = 12 bytes, 9 of them
  // pixels.
  const int stride = StrideFor(width, bpp);
  const std::size_t bytes = std::size_t(stride) * std::size_t(height);
  // A zero-width or zero-height bitmap allocates nothing; memory and origin stay nullptr.
  if (bytes > 0) {
    // Rounded up to whole cache lines for the aligned allocator.
    memory = static_cast<uint8_t*>(std::aligned_alloc(64, (bytes + 63) & ~std::size_t(63)));
    // aligned_alloc reports failure with nullptr; throwing keeps a bitmap without memory from ever
    // being returned.
    if (!memory) throw std::bad_alloc();
    // New bitmaps start all zero, row padding included.
    std::memset(memory, 0, bytes);
  }
  // Bottom-up storage puts row 0 at the highest row in memory: height 4, stride 12 gives origin =
  // memory + 36, and Row(3) = memory + 36 - 36 = memory.
  pitch = bottomUp ? -std::ptrdiff_t(stride) : std::ptrdiff_t(stride);
  origin = bottomUp && height > 0 ? memory + std::size_t(height - 1) * stride : memory;
}

// memory came from aligned_alloc, so free releases it; free(nullptr) does nothing for empty
// bitmaps.
GdiBitmap::~GdiBitmap() { std::free(memory); }

PixRegion::PixRegion(const TRect& rect) {
  // Empty or inverted rectangles become an empty region instead of reaching pixman as a negative
  // size turned into a huge unsigned value.
  if (IsRectEmpty(rect))
    pixman_region32_init(&r_);
  else
    pixman_region32_init_rect(&r_, rect.Left, rect.Top, unsigned(rect.Width()),
                              unsigned(rect.Height()));
}

namespace gdi {

void Register(std::shared_ptr<GdiObject> object) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  const GdiObject* key = object.get();
  // Ownership is stored under the object's own address, which is what Adopt hands back as the
  // handle.
  r.live[key] = std::move(object);
}

std::shared_ptr<GdiObject> Find(const GdiObject* handle, GdiObject::Kind kind) {
  if (!handle) return nullptr;
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  auto it = r.live.find(handle);
  // A handle of another kind counts as unknown, so FindBitmap on a brush handle returns nullptr.
  // The returned copy keeps the object alive even if the handle is unregistered meanwhile.
  if (it == r.live.end() || it->second->kind != kind) return nullptr;
  return it->second;
}

bool Unregister(const GdiObject* handle) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  // Stock handles report success but stay registered, so deleting one never frees it.
  if (r.stock.count(handle)) return true;
  return r.live.erase(handle) > 0;
}

bool IsStock(const GdiObject* handle) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  return r.stock.count(handle) > 0;
}

// Both sets are filled under one lock, so no other thread sees the object live but not yet marked
// stock.
static void RegisterStock(std::shared_ptr<GdiObject> object) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  r.stock.insert(object.get());
  r.live[object.get()] = std::move(object);
}

int RegionType(const pixman_region32_t* r) {
  // pixman_region32_n_rects takes a non-const pointer, hence the cast; 0 rectangles give
  // NULLREGION, 1 SIMPLEREGION, more COMPLEXREGION.
  int n = pixman_region32_n_rects(const_cast<pixman_region32_t*>(r));
  return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

std::shared_ptr<GdiBitmap> NewBitmap(int width, int height, int bpp, bool bottomUp) {
  // All checks happen before the constructor allocates; 32767 x 32767 at 32 bpp needs 131068 *
  // 32767 bytes, about 4 GiB, and is refused by the byte cap.
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  if (bpp != 1 && bpp != 24 && bpp != 32) return nullptr;
  if (std::size_t(GdiBitmap::StrideFor(width, bpp)) * std::size_t(height) > kMaxBytes)
    return nullptr;
  return std::make_shared<GdiBitmap>(width, height, bpp, bottomUp);
}

HBITMAP StockBitmap() {
  // Built on the first call only; the registry's copy of the shared_ptr keeps the bitmap alive
  // after b leaves scope.
  static GdiBitmap* stock = [] {
    auto b = std::make_shared<GdiBitmap>(1, 1, 1);
    RegisterStock(b);
    return b.get();
  }();
  return stock;
}

}  // namespace gdi

using namespace gdi;

HBITMAP CreateBitmap(int width, int height, unsigned planes, unsigned bitsPerPixel,
                     const void* bits) {
  // Only single-plane bitmaps; the depth is checked by NewBitmap.
  if (planes != 1) return nullptr;
  auto bmp = NewBitmap(width, height, int(bitsPerPixel), false);
  if (!bmp) return nullptr;
  if (bits) {
    // Rows as the caller gives them: top-down, 16-bit aligned like the
    // original's device bitmaps.
    const int src = ((width * int(bitsPerPixel) + 15) / 16) * 2;
    const int copy = std::min(src, bmp->Stride());
    for (int y = 0; y < height; ++y)
      std::memcpy(bmp->Row(y), static_cast<const uint8_t*>(bits) + std::size_t(y) * src, copy);
  }
  return Adopt(std::move(bmp));
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, unsigned usage, void** bits, void*,
                         uint32_t) {
  // Cleared first so every failure path leaves the caller with nullptr.
  if (bits) *bits = nullptr;
  if (!info || usage != DIB_RGB_COLORS) return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  // A header shorter than 40 bytes is refused, and INT32_MIN is refused because negating it below
  // would overflow.
  if (h.biSize < 40 || h.biPlanes != 1 || h.biHeight == INT32_MIN) return nullptr;
  if (h.biCompression == BI_BITFIELDS) {
    // Only the one 32-bit layout every caller uses.
    const uint32_t* masks = reinterpret_cast<const uint32_t*>(info->bmiColors);
    // The three colour masks follow the header as uint32 words.
    if (h.biBitCount != 32 || masks[0] != 0xFF0000 || masks[1] != 0xFF00 || masks[2] != 0xFF)
      return nullptr;
  } else if (h.biCompression != BI_RGB) {
    return nullptr;
  }
  // A positive biHeight means bottom-up rows, a negative one top-down; the magnitude is the height
  // either way.
  auto bmp = NewBitmap(h.biWidth, h.biHeight < 0 ? -h.biHeight : h.biHeight, h.biBitCount,
                       h.biHeight > 0);
  if (!bmp) return nullptr;
  // The caller gets the lowest address, which for a bottom-up section holds the last visible row.
  if (bits) *bits = bmp->memory;
  return Adopt(std::move(bmp));
}

int GetObject(HBITMAP bitmap, int size, BITMAP* out) {
  auto bmp = FindBitmap(bitmap);
  if (!bmp || !out || size < int(sizeof(BITMAP))) return 0;
  out->bmType = 0;
  out->bmWidth = bmp->width;
  out->bmHeight = bmp->height;
  out->bmWidthBytes = bmp->Stride();
  out->bmPlanes = 1;
  out->bmBitsPixel = uint16_t(bmp->bpp);
  // origin is row 0, which for a bottom-up bitmap is the highest row in memory; bmWidthBytes is
  // always the positive stride.
  out->bmBits = bmp->origin;
  return int(sizeof(BITMAP));
}

namespace {

// The bitmap row that row r of a device-independent layout stands for.
int BitmapRowOfDibRow(int r, int height, bool bottomUp) { return bottomUp ? height - 1 - r : r; }

// Only uncompressed 24- or 32-bit layouts whose width and height match the bitmap, in either row
// order, can be copied row by row.
bool DibLayoutUsable(const BITMAPINFOHEADER& h, const GdiBitmap& bmp) {
  return (h.biBitCount == 24 || h.biBitCount == 32) && h.biCompression == BI_RGB &&
         h.biWidth == bmp.width && (h.biHeight == bmp.height || h.biHeight == -bmp.height);
}

// Rows [start, start + lines) of a 24- or 32-bit layout to the bitmap
// (toBitmap) or from it. Returns the rows copied.
int CopyDibRows(GdiBitmap& bmp, const BITMAPINFOHEADER& h, unsigned start, unsigned lines,
                uint8_t* bytes, bool toBitmap) {
  const bool bottomUp = h.biHeight > 0;
  // The stride is the layout's row size at its own depth, not the bitmap's; each row passes
  // through the ScratchRow words, the layout's B, G, R bytes packed as 0x00RRGGBB.
  const int stride = GdiBitmap::StrideFor(bmp.width, h.biBitCount);
  const int bytesPerPixel = h.biBitCount / 8;
  uint32_t* row = ScratchRow(0, bmp.width);
  int copied = 0;
  // Stops at the bitmap's last row even if start + lines runs past it; a start at or beyond the
  // height copies nothing and returns 0.
  for (unsigned r = start; r < start + lines && int(r) < bmp.height; ++r, ++copied) {
    // Height 4 bottom-up: layout row 0 is bitmap row 3.
    const int y = BitmapRowOfDibRow(int(r), bmp.height, bottomUp);
    uint8_t* p = bytes + std::size_t(r - start) * stride;
    if (toBitmap) {
      for (int x = 0; x < bmp.width; ++x, p += bytesPerPixel)
        row[x] = p[0] | p[1] << 8 | uint32_t(p[2]) << 16;
      WriteRow(bmp, 0, y, bmp.width, row);
      continue;
    }
    ReadRow(bmp, 0, y, bmp.width, row);
    for (int x = 0; x < bmp.width; ++x, p += bytesPerPixel) {
      p[0] = uint8_t(row[x]);
      p[1] = uint8_t(row[x] >> 8);
      p[2] = uint8_t(row[x] >> 16);
      // The fourth byte of a 32-bit layout is written as zero.
      if (bytesPerPixel == 4) p[3] = 0;
    }
  }
  return copied;
}

}  // namespace

int GetDIBits(HDC, HBITMAP bitmap, unsigned start, unsigned lines, void* bits, BITMAPINFO* info,
              unsigned usage) {
  auto bmp = FindBitmap(bitmap);
  if (!bmp || !info || usage != DIB_RGB_COLORS) return 0;
  BITMAPINFOHEADER& h = info->bmiHeader;
  // With no bits only the header is filled in; a negative biHeight is kept so a top-down request
  // stays top-down. Width 10 at 24 bpp, height 5, gives biSizeImage 32 * 5 = 160.
  if (!bits) {
    if (h.biBitCount == 0) h.biBitCount = uint16_t(bmp->bpp);
    h.biWidth = bmp->width;
    if (h.biHeight >= 0) h.biHeight = bmp->height;
    h.biPlanes = 1;
    h.biCompression = BI_RGB;
    h.biSizeImage = uint32_t(GdiBitmap::StrideFor(bmp->width, h.biBitCount) * bmp->height);
    return bmp->height;
  }
  if (!DibLayoutUsable(h, *bmp)) return 0;
  return CopyDibRows(*bmp, h, start, lines, static_cast<uint8_t*>(bits), false);
}

int SetDIBits(HDC, HBITMAP bitmap, unsigned start, unsigned lines, const void* bits,
              const BITMAPINFO* info, unsigned usage) {
  auto bmp = FindBitmap(bitmap);
  if (!bmp || !info || !bits || usage != DIB_RGB_COLORS) return 0;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (!DibLayoutUsable(h, *bmp)) return 0;
  // With toBitmap true the bytes are only read, so the removed const is never written through.
  return CopyDibRows(*bmp, h, start, lines,
                     const_cast<uint8_t*>(static_cast<const uint8_t*>(bits)), true);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto brush = std::make_shared<GdiBrush>();
  // The top byte of the colour reference is cleared, leaving 0x00BBGGRR.
  brush->color = color & 0xFFFFFF;
  return Adopt(std::move(brush));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
  auto brush = std::make_shared<GdiBrush>();
  brush->style = GdiBrush::Style::Hatch;
  brush->hatch = hatch;
  brush->color = color & 0xFFFFFF;
  return Adopt(std::move(brush));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  auto bmp = FindBitmap(bitmap);
  // An empty bitmap cannot be a pattern.
  if (!bmp || bmp->width == 0 || bmp->height == 0) return nullptr;
  auto copy = NewBitmap(bmp->width, bmp->height, bmp->bpp, false);
  if (!copy) return nullptr;
  // Both bitmaps have the same width and depth, so strides match; Row hides the source's row
  // order, and the private copy keeps the brush independent of later changes to the source.
  for (int y = 0; y < bmp->height; ++y)
    std::memcpy(copy->Row(y), bmp->Row(y), std::size_t(bmp->Stride()));
  auto brush = std::make_shared<GdiBrush>();
  brush->style = GdiBrush::Style::Pattern;
  brush->pattern = std::move(copy);
  return Adopt(std::move(brush));
}

namespace {

// Registers a default-constructed object as stock; callers may still edit it before publishing its
// raw pointer.
template <class T>
std::shared_ptr<T> MakeStock() {
  auto object = std::make_shared<T>();
  RegisterStock(object);
  return object;
}

}  // namespace

// All three stock brushes are made on the first call; a default GdiBrush is solid with colour 0,
// so black needs no edits.
HBRUSH GetStockBrush(StockObject which) {
  static GdiBrush* white = [] {
    auto b = MakeStock<GdiBrush>();
    b->color = 0xFFFFFF;
    return b.get();
  }();
  static GdiBrush* black = MakeStock<GdiBrush>().get();
  static GdiBrush* null = [] {
    auto b = MakeStock<GdiBrush>();
    b->style = GdiBrush::Style::Null;
    return b.get();
  }();
  switch (which) {
    case WHITE_BRUSH: return white;
    case BLACK_BRUSH: return black;
    case NULL_BRUSH: return null;
    default: return nullptr;
  }
}

// As with brushes, a default GdiPen is already the solid black one-pixel pen.
HPEN GetStockPen(StockObject which) {
  static GdiPen* black = MakeStock<GdiPen>().get();
  static GdiPen* white = [] {
    auto p = MakeStock<GdiPen>();
    p->color = 0xFFFFFF;
    return p.get();
  }();
  static GdiPen* null = [] {
    auto p = MakeStock<GdiPen>();
    p->style = PS_NULL;
    return p.get();
  }();
  switch (which) {
    case BLACK_PEN: return black;
    case WHITE_PEN: return white;
    case NULL_PEN: return null;
    default: return nullptr;
  }
}

bool DeleteObject(HBITMAP bitmap) {
  auto bmp = FindBitmap(bitmap);
  // A bitmap still selected into a context cannot be deleted.
  if (!bmp || bmp->selectCount > 0) return false;
  return Unregister(bitmap);
}
// The Find call checks the kind before the untyped Unregister erases the entry.
bool DeleteObject(HBRUSH brush) { return FindBrush(brush) && Unregister(brush); }
bool DeleteObject(HPEN pen) { return FindPen(pen) && Unregister(pen); }
bool DeleteObject(HRGN region) { return FindRegion(region) && Unregister(region); }

bool DeleteObject(HFONT font) { return FindFont(font) && Unregister(font); }

HPEN CreatePen(int style, int width, COLORREF color) {
  if (style < PS_SOLID || style > PS_INSIDEFRAME) return nullptr;
  auto pen = std::make_shared<GdiPen>();
  pen->style = style;
  // Widths below 1, zero and negatives included, become 1.
  pen->width = width < 1 ? 1 : width;
  pen->color = color & 0xFFFFFF;
  return Adopt(std::move(pen));
}

HFONT CreateFontIndirect(const LOGFONT* font) {
  if (!font) return nullptr;
  auto f = std::make_shared<GdiFont>();
  f->logFont = *font;
  // Forces a terminator when the caller's face name fills the whole array.
  f->logFont.lfFaceName[sizeof(f->logFont.lfFaceName) - 1] = 0;
  return Adopt(std::move(f));
}
