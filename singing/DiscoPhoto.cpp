/*
 * Draws the photo as a grid of tiles. Each tile's translucency and tint come from a table, and a
 * shuffled order maps that table onto the grid. The stage reshuffles the order on a timer and
 * steps through the image set's photos.
 */
#include "singing/DiscoPhoto.h"

#include <algorithm>
#include <utility>

#include "platform/core/Clock.h"
#include "singing/StageRandom.h"

CDiscoPhoto::CDiscoPhoto() {
  for (int k = 0; k < kTiles; ++k) {
    // The alphas rise with the table entry: entry 0 gets 150 and entry 7 gets 150 + 420 / 8 = 202.
    alphas_[k] = 150 + (k * 60) / kTiles;
    order_[k] = k;
    const int r = StageRandom() & 0xFF;
    const int g = StageRandom() & 0xFF;
    const int b = StageRandom() & 0xFF;
    colors_[k] = GfxColor(uint8_t(r), uint8_t(g), uint8_t(b), 100);
  }
  // The order starts as 0..7 and is then shuffled. Swaps only exchange entries, so it stays a
  // permutation.
  Shuffle();
}

void CDiscoPhoto::Shuffle() {
  for (int i = 0; i < 20; ++i) {
    // The two picks may coincide, and that swap changes nothing.
    const int a = StageRandom() % kTiles;
    const int b = StageRandom() % kTiles;
    std::swap(order_[a], order_[b]);
  }
}

void CDiscoPhoto::Draw(SDL_Surface* surface) {
  // Everything is black first, so the gaps between tiles and any area the photo does not cover
  // stay black.
  GfxFillRect(surface, nullptr, 0);
  if (!photo_) return;
  // Only the overlap of photo and surface is tiled, starting at the top-left corner.
  const int w = std::min(GfxSurfaceWidth(photo_.get()), GfxSurfaceWidth(surface));
  const int h = std::min(GfxSurfaceHeight(photo_.get()), GfxSurfaceHeight(surface));
  const int tileW = w / kColumns;
  const int tileH = h / kRows;
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      // Positions come from w * c / 4, not c * tileW. For w = 802 the tiles start at 0, 200, 401
      // and 601.
      const int x = (w * c) / kColumns;
      const int y = (h * r) / kRows;
      const int entry = order_[r * kColumns + c];
      // The alpha belongs to the whole photo surface, so it must be set again before each tile's
      // blit.
      GfxSetAlpha(photo_.get(), SDL_SRCALPHA, uint8_t(alphas_[entry]));
      SDL_Rect source{Sint16(x), Sint16(y), Uint16(tileW), Uint16(tileH)};
      SDL_Rect dest = source;
      GfxBlit(photo_.get(), &source, surface, &dest);
      GfxBox(surface, x + 5, y + 5, x + tileW - 10, y + tileH - 10, colors_[entry]);
    }
  }
}

CDisplayDiscophoto::CDisplayDiscophoto() : CPhotoDisplay("discophoto") {}

bool CDisplayDiscophoto::Attach(TStageWindow* window, const TRect& client,
                                const std::string& imageSet) {
  AttachPhotos(window, client, imageSet);
  photoIndex_ = 0;
  holder_.SetPhoto(LoadPhoto(photoIndex_));
  // Attach fails only when the set's first photo cannot be read.
  return holder_.Photo() != nullptr;
}

bool CDisplayDiscophoto::Render() {
  // The index wraps: with 3 photos, index 2 is followed by 0.
  if (PhotoChangeDue() && Photos().size() > 1) {
    photoIndex_ = (photoIndex_ + 1) % int(Photos().size());
    // A photo that cannot be read leaves the current one on the stage.
    if (SurfacePtr next = LoadPhoto(photoIndex_)) holder_.SetPhoto(std::move(next));
    // The change is noted even when the load failed, so an unreadable photo is not retried every
    // frame.
    NotePhotoChange();
  }
  if (!FrameDue()) return false;
  SDL_Surface* surface = ReadySurface();
  if (!surface) return false;
  holder_.Draw(surface);
  const uint32_t now = GetTickCount();
  // Unsigned subtraction keeps the interval right across a wrap of the tick count.
  if (now - lastShuffle_ >= kShuffleIntervalMs) {
    holder_.Shuffle();
    lastShuffle_ = now;
  }
  FrameDrawn();
  // The base draws the note lane over the tiles and presents the frame.
  return CDisplayMovie::Render();
}
