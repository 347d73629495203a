/*
 * Keeps every context made by NewDC in one process-wide registry, keyed by the context's own
 * address, which NewDC also hands out as the HDC. Implements the handle calls that select objects,
 * set colours, modes and origins, save and restore state, and shape the clip. Each context caches
 * its clip in bitmap coordinates, built from three inputs: the bitmap's bounds, the window layer's
 * visible region, and the selected clip shifted by surfaceOrigin. Any call that changes one of
 * those inputs calls ClipChanged, so the next Clip() rebuilds the cache. A bitmap's selectCount
 * counts the current state and every saved state that holds it, and Select, SaveDC, RestoreDC and
 * DeleteDC keep that count balanced.
 */
#include "platform/gfx/DeviceContext.h"

#include <unordered_map>

using namespace gdi;

namespace {

// The map owns each context; the key is the same pointer that callers get back as the handle, so a
// lookup needs no separate id.
struct DCRegistry {
  std::mutex lock;
  std::unordered_map<const GdiDC*, std::unique_ptr<GdiDC>> live;
};

DCRegistry& TheDCs() {
  // Allocated once and never deleted, so it is not destroyed along with other statics at program
  // exit.
  static DCRegistry* registry = new DCRegistry;
  return *registry;
}

// Moves one hold from the old bitmap to the new one; passing nullptr only releases the old one.
void Select(std::shared_ptr<GdiBitmap>& slot, std::shared_ptr<GdiBitmap> bitmap) {
  if (slot) --slot->selectCount;
  slot = std::move(bitmap);
  if (slot) ++slot->selectCount;
}

}  // namespace

// The cached result is reused until ClipChanged clears clipValid_.
const PixRegion& GdiDC::Clip() {
  if (clipValid_) return clip_;
  TRect bounds = state.bitmap ? state.bitmap->Bounds() : TRect{};
  clip_ = PixRegion(bounds);
  if (visible) pixman_region32_intersect(clip_.get(), clip_.get(), visible->get());
  if (state.clip) {
    PixRegion moved(*state.clip);
    // The stored clip is in device coordinates; adding surfaceOrigin gives bitmap coordinates. For
    // example, with origin (5,3), a clip of (0,0,10,10) becomes (5,3,15,13) before it is
    // intersected.
    pixman_region32_translate(moved.get(), surfaceOrigin.X, surfaceOrigin.Y);
    pixman_region32_intersect(clip_.get(), clip_.get(), moved.get());
  }
  clipValid_ = true;
  return clip_;
}

// An empty clip counts as one rectangle and yields an empty *rect with true; only two or more
// boxes give false.
bool GdiDC::ClipIsRect(TRect* rect) {
  const PixRegion& c = Clip();
  int n = pixman_region32_n_rects(const_cast<pixman_region32_t*>(c.get()));
  if (n > 1) return false;
  if (n == 0) {
    *rect = TRect{};
  } else {
    const pixman_box32_t* b = pixman_region32_extents(const_cast<pixman_region32_t*>(c.get()));
    *rect = TRect{b->x1, b->y1, b->x2, b->y2};
  }
  return true;
}

void GdiDC::SetBitmap(std::shared_ptr<GdiBitmap> bitmap) {
  Select(state.bitmap, std::move(bitmap));
  // The clip starts from the bitmap's bounds, so a new bitmap invalidates it.
  ClipChanged();
}

namespace gdi {

GdiDC* FindDC(HDC dc) {
  if (!dc) return nullptr;
  DCRegistry& r = TheDCs();
  std::lock_guard<std::mutex> guard(r.lock);
  auto it = r.live.find(dc);
  return it == r.live.end() ? nullptr : it->second.get();
}

// A null bitmap falls back to the stock bitmap. The font stays empty, while the brush and pen
// default to the stock white brush and black pen. The context is fully set up before it becomes
// findable under the lock.
HDC NewDC(std::shared_ptr<GdiBitmap> bitmap) {
  auto dc = std::make_unique<GdiDC>();
  if (!bitmap) bitmap = FindBitmap(StockBitmap());
  dc->SetBitmap(std::move(bitmap));
  dc->state.brush = FindBrush(GetStockBrush(WHITE_BRUSH));
  dc->state.pen = FindPen(GetStockPen(BLACK_PEN));
  GdiDC* handle = dc.get();
  DCRegistry& r = TheDCs();
  std::lock_guard<std::mutex> guard(r.lock);
  r.live[handle] = std::move(dc);
  return handle;
}

bool ClipContains(GdiDC& dc, int x, int y) {
  return pixman_region32_contains_point(const_cast<pixman_region32_t*>(dc.Clip().get()), x, y,
                                        nullptr);
}

}  // namespace gdi

HDC CreateCompatibleDC(HDC) { return NewDC(nullptr); }

bool DeleteDC(HDC handle) {
  DCRegistry& r = TheDCs();
  std::unique_ptr<GdiDC> dc;
  {
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.live.find(handle);
    // Unknown handles, including one that was already deleted, give false.
    if (it == r.live.end()) return false;
    dc = std::move(it->second);
    r.live.erase(it);
  }
  // Once the entry is out of the map, the counts are released outside the lock; the context itself
  // is freed when dc leaves scope.
  for (DCState& saved : dc->saved)
    if (saved.bitmap) --saved.bitmap->selectCount;
  Select(dc->state.bitmap, nullptr);
  return true;
}

HDC CreateSurfaceDC(HBITMAP surface, TPoint origin, HRGN visible) {
  auto bmp = FindBitmap(surface);
  // An unknown surface makes no context at all.
  if (!bmp) return nullptr;
  HDC dc = NewDC(bmp);
  SetSurfaceDCArea(dc, origin, visible);
  return dc;
}

bool SetSurfaceDCArea(HDC handle, TPoint origin, HRGN visible) {
  GdiDC* dc = FindDC(handle);
  if (!dc) return false;
  dc->surfaceOrigin = origin;
  // With no valid region, visible stays empty and Clip() limits drawing only to the bitmap's
  // bounds. A found region is copied, so later changes to it do not reach this context.
  dc->visible.reset();
  if (auto rgn = FindRegion(visible)) {
    dc->visible.emplace();
    pixman_region32_copy(dc->visible->get(), &rgn->rgn);
  }
  dc->ClipChanged();
  return true;
}

HBITMAP CreateCompatibleBitmap(HDC handle, int width, int height) {
  int bpp = 32;
  // Without a context or a selected bitmap, the new bitmap is 32 bits per pixel.
  if (GdiDC* dc = FindDC(handle); dc && dc->state.bitmap) bpp = dc->state.bitmap->bpp;
  auto bmp = NewBitmap(width, height, bpp);
  return bmp ? Adopt(std::move(bmp)) : nullptr;
}

HBITMAP SelectObject(HDC handle, HBITMAP bitmap) {
  GdiDC* dc = FindDC(handle);
  auto bmp = FindBitmap(bitmap);
  if (!dc || !bmp) return nullptr;
  // Reselecting the current bitmap changes no counts.
  if (bmp == dc->state.bitmap) return bitmap;
  // selectCount counts holds from any context, including this context's own saved states, so such
  // a bitmap is refused too.
  if (bmp->selectCount > 0 && !IsStock(bitmap)) return nullptr;  // held by another context
  GdiBitmap* old = dc->state.bitmap.get();
  dc->SetBitmap(std::move(bmp));
  // The brush, pen and font overloads below keep no counts, and each returns the previously
  // selected object.
  return old;
}

HBRUSH SelectObject(HDC handle, HBRUSH brush) {
  GdiDC* dc = FindDC(handle);
  auto b = FindBrush(brush);
  if (!dc || !b) return nullptr;
  GdiBrush* old = dc->state.brush.get();
  dc->state.brush = std::move(b);
  return old;
}

HPEN SelectObject(HDC handle, HPEN pen) {
  GdiDC* dc = FindDC(handle);
  auto p = FindPen(pen);
  if (!dc || !p) return nullptr;
  GdiPen* old = dc->state.pen.get();
  dc->state.pen = std::move(p);
  return old;
}

HFONT SelectObject(HDC handle, HFONT font) {
  GdiDC* dc = FindDC(handle);
  auto f = FindFont(font);
  if (!dc || !f) return nullptr;
  GdiFont* old = dc->state.font.get();
  dc->state.font = std::move(f);
  return old;
}

int SelectObject(HDC dc, HRGN region) {
  // The region is checked first because SelectClipRgn treats a null region as "clear the clip";
  // through this overload, null is an error instead.
  if (!FindRegion(region)) return RGN_ERROR;
  return SelectClipRgn(dc, region);
}

HBITMAP GetCurrentBitmap(HDC handle) {
  GdiDC* dc = FindDC(handle);
  return dc ? dc->state.bitmap.get() : nullptr;
}

// Declares dc for the caller, which must name its parameter handle, and returns fail when the
// handle is unknown.
#define DC_OR(fail)             \
  GdiDC* dc = FindDC(handle);   \
  if (!dc) return fail

COLORREF SetTextColor(HDC handle, COLORREF color) {
  DC_OR(CLR_INVALID);
  COLORREF old = dc->state.textColor;
  // Only the low 24 bits are kept: 0x01FF0000 is stored as 0xFF0000.
  dc->state.textColor = color & 0xFFFFFF;
  return old;
}
COLORREF GetTextColor(HDC handle) {
  DC_OR(CLR_INVALID);
  return dc->state.textColor;
}
COLORREF SetBkColor(HDC handle, COLORREF color) {
  DC_OR(CLR_INVALID);
  COLORREF old = dc->state.bkColor;
  dc->state.bkColor = color & 0xFFFFFF;
  return old;
}
COLORREF GetBkColor(HDC handle) {
  DC_OR(CLR_INVALID);
  return dc->state.bkColor;
}
int SetBkMode(HDC handle, int mode) {
  DC_OR(0);
  // Any other mode gives 0 and leaves the state unchanged; SetROP2 does the same outside
  // R2_BLACK..R2_WHITE.
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  int old = dc->state.bkMode;
  dc->state.bkMode = mode;
  return old;
}
int GetBkMode(HDC handle) {
  DC_OR(0);
  return dc->state.bkMode;
}
int SetROP2(HDC handle, int mode) {
  DC_OR(0);
  if (mode < R2_BLACK || mode > R2_WHITE) return 0;
  int old = dc->state.rop2;
  dc->state.rop2 = mode;
  return old;
}
int GetROP2(HDC handle) {
  DC_OR(0);
  return dc->state.rop2;
}

int SaveDC(HDC handle) {
  DC_OR(0);
  dc->saved.push_back(dc->state);
  if (dc->state.bitmap) ++dc->state.bitmap->selectCount;  // the saved copy holds it too
  // Returns the new depth, 1 for the first save, which RestoreDC accepts as a level.
  return int(dc->saved.size());
}

bool RestoreDC(HDC handle, int level) {
  DC_OR(false);
  int n = int(dc->saved.size());
  // A negative level counts back from the newest save. With 3 saves, -1 becomes 3 and -3 becomes
  // 1.
  if (level < 0) level = n + 1 + level;
  if (level < 1 || level > n) return false;
  // Let go of the states above the one restored.
  for (int i = n - 1; i >= level; --i)
    if (dc->saved[i].bitmap) --dc->saved[i].bitmap->selectCount;
  // Slot level-1 is restored; resize then drops it along with every slot above it, whose holds
  // were released just above.
  DCState restored = std::move(dc->saved[level - 1]);
  dc->saved.resize(level - 1);
  if (restored.bitmap) --restored.bitmap->selectCount;
  auto bitmap = restored.bitmap;
  // The saved slot's hold is already released. Putting the current bitmap here lets SetBitmap
  // release that bitmap's hold and add one for the restored bitmap, so the counts stay balanced.
  restored.bitmap = dc->state.bitmap;  // SetBitmap swaps counts below
  dc->state = std::move(restored);
  dc->SetBitmap(std::move(bitmap));
  return true;
}

static bool SetOrigin(TPoint& slot, GdiDC* dc, int x, int y, TPoint* old) {
  if (old) *old = slot;
  slot = {x, y};
  // Only marks the cache stale; Clip() itself reads surfaceOrigin, not these origins.
  dc->ClipChanged();
  return true;
}

bool SetWindowOrgEx(HDC handle, int x, int y, TPoint* old) {
  DC_OR(false);
  return SetOrigin(dc->state.windowOrg, dc, x, y, old);
}
bool GetWindowOrgEx(HDC handle, TPoint* out) {
  DC_OR(false);
  if (out) *out = dc->state.windowOrg;
  return true;
}
bool SetViewportOrgEx(HDC handle, int x, int y, TPoint* old) {
  DC_OR(false);
  return SetOrigin(dc->state.viewportOrg, dc, x, y, old);
}
bool GetViewportOrgEx(HDC handle, TPoint* out) {
  DC_OR(false);
  if (out) *out = dc->state.viewportOrg;
  return true;
}
bool SetBrushOrgEx(HDC handle, int x, int y, TPoint* old) {
  DC_OR(false);
  if (old) *old = dc->state.brushOrg;
  dc->state.brushOrg = {x, y};
  return true;
}

namespace {

// The current clip in device coordinates (the whole bitmap when none is set).
PixRegion DeviceClip(GdiDC& dc) {
  if (dc.state.clip) return *dc.state.clip;
  TRect all = dc.state.bitmap ? dc.state.bitmap->Bounds() : TRect{};
  // Shifts the bitmap's bounds back by surfaceOrigin. Bounds (0,0,100,80) with origin (20,10) give
  // (-20,-10,80,70). The visible region is not included here.
  OffsetRect(all, -dc.surfaceOrigin.X, -dc.surfaceOrigin.Y);
  return PixRegion(all);
}

int SetDeviceClip(GdiDC& dc, PixRegion region) {
  dc.state.clip = std::move(region);
  dc.ClipChanged();
  // The type reported is that of the effective clip, after bitmap bounds and the visible region
  // are applied.
  return RegionType(dc.Clip().get());
}

// A logical rectangle in device coordinates.
TRect LogicalToDevice(GdiDC& dc, int left, int top, int right, int bottom) {
  // The corners are put in order first, then moved by viewportOrg minus windowOrg. For left 10,
  // right 2 and windowOrg.X 5, the rectangle spans -3 to 5.
  int dx = dc.state.viewportOrg.X - dc.state.windowOrg.X;
  int dy = dc.state.viewportOrg.Y - dc.state.windowOrg.Y;
  TRect r{std::min(left, right), std::min(top, bottom), std::max(left, right),
          std::max(top, bottom)};
  OffsetRect(r, dx, dy);
  return r;
}

}  // namespace

int SelectClipRgn(HDC handle, HRGN region) {
  DC_OR(RGN_ERROR);
  // A null region clears the clip and reports SIMPLEREGION without computing a type.
  if (!region) {
    dc->state.clip.reset();
    dc->ClipChanged();
    return SIMPLEREGION;
  }
  auto rgn = FindRegion(region);
  if (!rgn) return RGN_ERROR;
  PixRegion copy;
  pixman_region32_copy(copy.get(), &rgn->rgn);
  return SetDeviceClip(*dc, std::move(copy));
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
  DC_OR(RGN_ERROR);
  // Starting from DeviceClip means that, with no clip selected, the rectangle is cut from the
  // whole bitmap.
  PixRegion clip = DeviceClip(*dc);
  PixRegion rect(LogicalToDevice(*dc, left, top, right, bottom));
  pixman_region32_intersect(clip.get(), clip.get(), rect.get());
  return SetDeviceClip(*dc, std::move(clip));
}

int ExcludeClipRect(HDC handle, int left, int top, int right, int bottom) {
  DC_OR(RGN_ERROR);
  PixRegion clip = DeviceClip(*dc);
  PixRegion rect(LogicalToDevice(*dc, left, top, right, bottom));
  pixman_region32_subtract(clip.get(), clip.get(), rect.get());
  return SetDeviceClip(*dc, std::move(clip));
}

int GetClipBox(HDC handle, TRect* out) {
  DC_OR(RGN_ERROR);
  const PixRegion& clip = dc->Clip();
  const pixman_box32_t* b = pixman_region32_extents(const_cast<pixman_region32_t*>(clip.get()));
  // Offset() turns bitmap coordinates back into logical ones; an empty clip yields an empty box.
  TPoint off = dc->Offset();
  if (out) {
    *out = pixman_region32_not_empty(const_cast<pixman_region32_t*>(clip.get()))
               ? TRect{b->x1 - off.X, b->y1 - off.Y, b->x2 - off.X, b->y2 - off.Y}
               : TRect{};
  }
  return RegionType(clip.get());
}
