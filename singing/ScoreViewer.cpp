/*
 * Draws the score meter into a stage window as a row of icons over a tiled wallpaper. While
 * waiting, an animation plays in the first slot. Otherwise the row fills with full icons up to
 * percent_, plus one animated icon, and blinks every icon once full. Attach makes the window
 * mapper and an off-screen background of the rect's size. SetImages turns the image lists into
 * strips, counts how many icons fit and tiles the wallpaper. Render composes and presents one
 * frame per call.
 */
#include "singing/ScoreViewer.h"

#include <cstdlib>

#include "platform/core/Clock.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/ImageList.h"
#include "singing/GfxHwndMapper.h"
#include "singing/StageWindow.h"

TScoreViewer::TScoreViewer() = default;
TScoreViewer::~TScoreViewer() = default;

bool TScoreViewer::Attach(TStageWindow* window, const TRect& rect) {
  mapper_ = std::make_unique<GFXHwndMapper>(window, &rect);
  // Both bounds count as inclusive: a rect from 0 to 99 gives a width of 100.
  const int width = std::abs(rect.Right - rect.Left) + 1;
  const int height = std::abs(rect.Bottom - rect.Top) + 1;
  background_.reset(GfxCreateSurface(0, width, height, 32, 0xFF000000, 0x00FF0000, 0x0000FF00, 0));
  // False when either the surface or the mapper failed; Render then draws nothing.
  return background_ != nullptr && mapper_->GetStatus() == GFXHwndMapper::kReady;
}

bool TScoreViewer::Attach(HWND window, const TRect& rect) {
  mapper_.reset();  // it may draw into the window being replaced
  // The viewer owns this wrapper window from here on.
  ownWindow_ = std::make_unique<THwndStageWindow>(window);
  return Attach(ownWindow_.get(), rect);
}

void TScoreViewer::SetImages(TImageList* active, TImageList* waiting, TBitmap* background) {
  activeImages_ = active;
  waitingImages_ = waiting;
  // Frame counts are cleared before the strips are rebuilt, so a failed conversion leaves zero
  // frames and Render draws no icons.
  activeFrame_ = activeFrames_ = waitingFrame_ = waitingFrames_ = 0;
  activeStrip_.reset(ImageListToSurface(active, 255));
  activeFrames_ = activeStrip_ ? active->Count() : 0;
  waitingStrip_.reset(ImageListToSurface(waiting, 255));
  waitingFrames_ = waitingStrip_ ? waiting->Count() : 0;
  const int step = (active != nullptr ? active->Width() : 0) + spacing_;
  // Each icon takes its width plus spacing: a 400-pixel background with 30-pixel icons and spacing
  // 10 holds 10.
  iconCount_ = background_ && step > 0 ? GfxSurfaceWidth(background_.get()) / step : 0;
  if (background != nullptr) TileBackground(background);
}

void TScoreViewer::TileBackground(TBitmap* picture) {
  if (!background_) return;
  SurfacePtr tile(BitmapToSurface(*picture));
  // The screen hands over an empty picture before any skin is loaded: then
  // there is nothing to tile, and a zero step would never end.
  if (!tile || GfxSurfaceWidth(tile.get()) < 1) return;
  const int width = GfxSurfaceWidth(background_.get());
  // Tiles left to right; the last tile is cut off at the right edge.
  for (int x = 0; x < width; x += GfxSurfaceWidth(tile.get())) {
    SDL_Rect at{static_cast<Sint16>(x), 0, 0, 0};
    GfxBlit(tile.get(), nullptr, background_.get(), &at);
  }
}

void TScoreViewer::SetWaiting(bool on) {
  waiting_ = on;
  // Entering the wait empties the meter, so the fill starts again from nothing.
  if (on) percent_ = 0;
}

void TScoreViewer::DrawFrame(SDL_Surface* target, SDL_Surface* strip, int frame, int width, int height, int x) {
  SDL_Rect from{static_cast<Sint16>(frame * width), 0, static_cast<Uint16>(width), static_cast<Uint16>(height)};
  SDL_Rect to{static_cast<Sint16>(x), 0, 0, 0};
  GfxBlit(strip, &from, target, &to);
}

void TScoreViewer::DrawFull(SDL_Surface* target, int count, int width, int height) {
  for (int i = 0; i < count; ++i) DrawFrame(target, activeStrip_.get(), 0, width, height, i * (width + spacing_));
}

void TScoreViewer::RenderWaiting(SDL_Surface* target) {
  // Without animation the waiting icon keeps its first frame.
  waitingFrame_ = animate_ ? (waitingFrame_ + 1) % waitingFrames_ : 0;
  DrawFrame(target, waitingStrip_.get(), waitingFrame_, waitingImages_->Width(), waitingImages_->Height(), 0);
}

void TScoreViewer::RenderFill(SDL_Surface* target) {
  const int width = activeImages_->Width();
  const int height = activeImages_->Height();
  // Integer math rounds down: 10 icons at 37 percent give 3 full icons, with the fourth slot
  // animated.
  const int filled = iconCount_ * percent_ / 100;
  if (filled < iconCount_) {
    DrawFull(target, filled, width, height);
    activeFrame_ = (activeFrame_ + 1) % activeFrames_;
    DrawFrame(target, activeStrip_.get(), activeFrame_, width, height, filled * (width + spacing_));
    return;
  }
  const uint32_t now = GetTickCount();
  // Unsigned subtraction keeps the blink interval right across a tick counter wrap.
  if (now - blinkTick_ >= kBlinkMs) {
    blinkOn_ = !blinkOn_;
    blinkTick_ = now;
  }
  if (blinkOn_) DrawFull(target, iconCount_, width, height);
}

void TScoreViewer::Render() {
  // Like the stage displays: nothing is drawn into a mapper that is not ready.
  if (!mapper_ || mapper_->GetStatus() != GFXHwndMapper::kReady || !background_) return;
  SDL_Surface* target = mapper_->Surface();
  // The wallpaper goes down first on each frame, covering the previous icons.
  GfxBlit(background_.get(), nullptr, target, nullptr);
  // Strips of fewer than two frames draw no icons, only the wallpaper.
  if (waiting_ && waitingFrames_ >= 2) {
    RenderWaiting(target);
  } else if (!waiting_ && activeFrames_ >= 2) {
    RenderFill(target);
  }
  mapper_->Present(0, 0);
}
