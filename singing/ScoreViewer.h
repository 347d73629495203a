// The score meter of the singing screen: a row of icons drawn with SDL into
// the score panel, filled from the left in proportion to the singer's
// accuracy, the partly filled icon animated and the whole row blinking once
// it is full. Before the first points it shows a waiting animation instead.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/WinTypes.h"
#include "platform/gfx/Geometry.h"
#include "singing/SdlTools.h"

class GFXHwndMapper;
class TBitmap;
class TImageList;
class TStageWindow;

class TScoreViewer {
 public:
  static constexpr uint32_t kBlinkMs = 800;  // a full meter blinks at this pace

  TScoreViewer();
  ~TScoreViewer();
  TScoreViewer(const TScoreViewer&) = delete;
  TScoreViewer& operator=(const TScoreViewer&) = delete;

  // Draws into window's client rectangle rect (window borrowed). True when
  // the mapper and the background were made and the mapper is ready.
  bool Attach(TStageWindow* window, const TRect& rect);
  // The same over a window of the window system (the score panel).
  bool Attach(HWND window, const TRect& rect);
  // The icons of the filled meter (picture 0 the filled icon, the others
  // its animation) and of the waiting animation, borrowed; the panel's
  // background picture, tiled across. After Attach, and at a skin change.
  void SetImages(TImageList* active, TImageList* waiting, TBitmap* background);
  // On: waiting, and the fill back to 0. Off: the fill shows.
  void SetWaiting(bool on);
  void SetAnimate(bool on) { animate_ = on; }
  // The fill in percent: the accuracy, which may exceed 100.
  void SetPercent(int percent) { percent_ = percent; }
  // Draws one frame and shows it.
  void Render();

  bool Waiting() const { return waiting_; }
  bool Animate() const { return animate_; }
  int Percent() const { return percent_; }
  int IconCount() const { return iconCount_; }
  int ActiveFrame() const { return activeFrame_; }
  int WaitingFrame() const { return waitingFrame_; }

 private:
  // Picture frame of strip (pictures width x height) at x.
  void DrawFrame(SDL_Surface* target, SDL_Surface* strip, int frame, int width, int height, int x);
  void DrawFull(SDL_Surface* target, int count, int width, int height);
  void TileBackground(TBitmap* picture);
  void RenderWaiting(SDL_Surface* target);
  void RenderFill(SDL_Surface* target);

  std::unique_ptr<TStageWindow> ownWindow_;
  std::unique_ptr<GFXHwndMapper> mapper_;
  TImageList* activeImages_ = nullptr;
  int activeFrame_ = 0;
  int activeFrames_ = 0;
  TImageList* waitingImages_ = nullptr;
  int waitingFrame_ = 0;
  int waitingFrames_ = 0;
  SurfacePtr activeStrip_;
  SurfacePtr waitingStrip_;
  SurfacePtr background_;
  bool waiting_ = true;
  bool animate_ = false;
  int percent_ = 0;
  int iconCount_ = 0;
  int spacing_ = 0;
  // The full meter's blink: shown or not, and the tick it last changed.
  bool blinkOn_ = false;
  uint32_t blinkTick_ = 0;
};
