/*
 * Draws the panning, zooming slide show. CDisplayKenBurn loads photos into CKenBurn's two slots in
 * turn, and on each due frame Step either zooms the current slot or cross-fades to the other.
 * Every frame goes through one work surface of the display's size. RenderImage samples a photo
 * into it through per-axis index maps at a fixed alpha, and BlitWork blends it onto the display.
 */
#include "singing/KenBurn.h"

#include <cmath>
#include <cstring>

#include "singing/StageRandom.h"

namespace {

// The alpha of every zoom frame; the fade splits it between the two slots.
constexpr int kZoomAlpha = 90;

// The source index for each work index: trunc((i - g) x f + l), or -1 when
// it falls outside the source. Returns whether any fell outside.
bool MapAxis(std::vector<int>& map, int workSize, int sourceSize, float centre, float view) {
  // g is the work pixel and l the source pixel of the fixed point, and f is the number of source
  // pixels per work pixel. Work 800, source 1600, centre 0.25 and view 0.9 give g 200, l 400 and f
  // 1.8, so work pixel 0 maps to 40 and work pixel 799 to 1478.
  const int g = int(workSize * centre);
  const int l = int(sourceSize * centre);
  const float f = float(sourceSize * view / workSize);
  map.resize(size_t(workSize));
  bool outside = false;
  for (int i = 0; i < workSize; ++i) {
    const double s = std::trunc(double(i - g) * f + l);
    if (s < 0 || s >= sourceSize) {
      map[size_t(i)] = -1;
      outside = true;
    } else {
      map[size_t(i)] = int(s);
    }
  }
  return outside;
}

}  // namespace

void CKenBurn::SetMotion(int slot) {
  Slot& s = slots_[slot];
  // An r of 0 to 10 (11 of the 20 values) gives 81 to 90 percent, a widening view; 11 to 19 gives
  // 110 to 119 percent, a narrowing one.
  const int r = StageRandom() % 20;
  const int percent = r <= 10 ? 90 - StageRandom() % 10 : 110 + StageRandom() % 10;
  s.centreX = float((StageRandom() % 100) * 0.01);
  s.centreY = float((StageRandom() % 100) * 0.01);
  s.stepFactor = percent > 100 ? 0.998f : 1.002f;
  s.view = float(percent * 0.01);
  if (s.view > 1) {
    s.view = 1 / s.view;
    // Narrowing stops at the square of the start view. From 1/1.15, about 0.870, it goes down to
    // 0.756, which takes some 70 frames at 0.998 each.
    s.limit = s.view * s.view;
  } else {
    s.limit = -1;
  }
  s.startView = s.view;
}

bool CKenBurn::MakeWorkSurface(int width, int height) {
  if (work_ && GfxSurfaceWidth(work_.get()) == width && GfxSurfaceHeight(work_.get()) == height)
    return true;
  // The display surface's colour layout with alpha in the top byte: SDL
  // blends that layout onto the display in its fast path.
  work_.reset(GfxCreateSurface(0, width, height, 32, 0x00FF0000, 0x0000FF00, 0x000000FF,
                               0xFF000000));
  return work_ != nullptr;
}

bool CKenBurn::RenderImage(SDL_Surface* source, float centreX, float centreY, float view,
                           int alpha) {
  if (!work_ || !source) return false;
  SDL_Surface* work = work_.get();
  const int W = GfxSurfaceWidth(work);
  const int H = GfxSurfaceHeight(work);
  // Columns are checked before rows: a row outside the source counts only
  // when some column lies inside it.
  const bool columnOutside = MapAxis(columns_, W, GfxSurfaceWidth(source), centreX, view);
  const bool rowOutside = MapAxis(rows_, H, GfxSurfaceHeight(source), centreY, view);
  bool anyColumnInside = false;
  for (int c : columns_) anyColumnInside |= c >= 0;

  if (GfxMustLock(work)) GfxLockSurface(work);
  if (GfxMustLock(source)) GfxLockSurface(source);
  const auto* src = static_cast<const uint8_t*>(GfxSurfacePixels(source));
  auto* dst = static_cast<uint8_t*>(GfxSurfacePixels(work));
  const int srcPitch = GfxSurfacePitch(source);
  const int dstPitch = GfxSurfacePitch(work);
  const uint32_t a = (uint32_t(alpha) & 0xFF) << 24;
  for (int j = 0; j < H; ++j) {
    const int sy = rows_[size_t(j)];
    if (sy < 0) continue;
    const auto* srcRow = reinterpret_cast<const uint32_t*>(src + size_t(sy) * srcPitch);
    auto* dstRow = reinterpret_cast<uint32_t*>(dst + size_t(j) * dstPitch);
    for (int i = 0; i < W; ++i) {
      const int sx = columns_[size_t(i)];
      // Covered work pixels are overwritten, not blended. Each takes the source's low 24 bits with
      // the given alpha in the top byte, so alpha 90 becomes 0x5A.
      if (sx >= 0) dstRow[i] = (srcRow[sx] & 0xFFFFFF) | a;
    }
  }
  if (GfxMustLock(source)) GfxUnlockSurface(source);
  if (GfxMustLock(work)) GfxUnlockSurface(work);
  return columnOutside || (anyColumnInside && rowOutside);
}

void CKenBurn::BlitWork(SDL_Surface* display) {
  if (work_) GfxBlit(work_.get(), nullptr, display, nullptr);
}

bool CKenBurn::ZoomStep(SDL_Surface* display, bool restart) {
  if (restart)
    for (Slot& s : slots_) s.view = s.startView;
  Slot& s = slots_[current_];
  const bool edge = RenderImage(s.image.get(), s.centreX, s.centreY, s.view, kZoomAlpha);
  BlitWork(display);
  // The view steps after drawing, so the limit test sees the view the next frame will use.
  s.view *= s.stepFactor;
  if (s.limit < 0) return edge;
  return edge || s.view < s.limit;
}

bool CKenBurn::FadeStep(SDL_Surface* display, bool restart) {
  // Traced: the restart frame draws at t 0, moves to 0.2 and grows the step to 0.3. The next frame
  // draws at t 0.2 and reaches 0.5, so a fade lasts two frames.
  if (restart) {
    fadePosition_ = 0;
    fadeStep_ = 0.2f;
  }
  const float t = fadePosition_;
  const Slot& from = slots_[current_];
  const Slot& to = slots_[1 - current_];
  RenderImage(from.image.get(), from.centreX, from.centreY, from.view, int((1 - t) * kZoomAlpha));
  // Drawn second, the new slot overwrites the old one wherever its map lands inside its photo. The
  // old slot shows only where the new view leaves the source.
  RenderImage(to.image.get(), to.centreX, to.centreY, to.view, int(t * kZoomAlpha));
  BlitWork(display);
  fadePosition_ += fadeStep_;
  if (fadePosition_ > 0.05f) fadeStep_ *= 1.5f;
  return fadePosition_ >= 0.4f;
}

void CKenBurn::Step(SDL_Surface* display) {
  // A finished zoom draws the fade's first frame in the same call. A finished fade flips current_
  // and draws the next zoom's first frame.
  if (zooming_) {
    if (ZoomStep(display, false)) {
      zooming_ = false;
      FadeStep(display, true);
    }
  } else if (FadeStep(display, false)) {
    zooming_ = true;
    current_ = 1 - current_;
    ZoomStep(display, true);
  }
}

CDisplayKenBurn::CDisplayKenBurn() : CPhotoDisplay("slide") {}

bool CDisplayKenBurn::LoadSlot(int slotNumber, int index) {
  SurfacePtr photo = LoadPhoto(index);
  if (!photo) return false;
  const int slot = slotNumber % 2 == 1 ? CKenBurn::kSlotA : CKenBurn::kSlotB;
  holder_.SetImage(slot, std::move(photo));
  holder_.SetMotion(slot);
  return true;
}

void CDisplayKenBurn::MakeWorkSurface() {
  if (SDL_Surface* display = ReadySurface())
    holder_.MakeWorkSurface(GfxSurfaceWidth(display), GfxSurfaceHeight(display));
}

bool CDisplayKenBurn::Attach(TStageWindow* window, const TRect& client,
                             const std::string& imageSet) {
  AttachPhotos(window, client, imageSet);
  photoIndex_ = 0;
  slotNumber_ = 1;
  if (!LoadSlot(slotNumber_, photoIndex_)) return false;
  // With one photo, slot B shows it as well.
  if (Photos().size() > 1) photoIndex_ = 1;
  slotNumber_ = 2;
  if (!LoadSlot(slotNumber_, photoIndex_)) return false;
  MakeWorkSurface();
  return true;
}

void CDisplayKenBurn::Resize(const TRect& client) {
  CPhotoDisplay::Resize(client);
  MakeWorkSurface();
}

bool CDisplayKenBurn::Render() {
  if (PhotoChangeDue()) {
    // With one photo the index stays put. The slot number alternates, so after Attach leaves it at
    // 2, the first change loads slot A, whichever slot is current.
    if (Photos().size() > 1) photoIndex_ = (photoIndex_ + 1) % int(Photos().size());
    slotNumber_ = 3 - slotNumber_;
    NotePhotoChange();
    // A photo that cannot be read leaves the slot's picture as it was.
    LoadSlot(slotNumber_, photoIndex_);
  }
  if (!FrameDue()) return false;
  SDL_Surface* display = ReadySurface();
  if (!display) return false;
  holder_.Step(display);
  // Blended once more, after Step has already blitted it.
  holder_.BlitWork(display);
  FrameDrawn();
  return CDisplayMovie::Render();
}
