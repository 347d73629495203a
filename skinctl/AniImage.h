// TepAniImage: plays a strip of equally wide frames, one frame per timer
// tick (the import wizard's working gear). Frames are always drawn with
// their own transparent colour (the pixel at the left of the frame's bottom
// row) left out; Transparent decides only what shows beneath them.
//
// SetGlyph takes square frames (a strip narrower than high is one frame)
// and sizes the control to one; SetNumGlyphs changes the frame count (and
// width) without resizing. A count below 1 or frame 0 draws nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Timer.h"
#include "skinctl/EffectControl.h"

class TepAniImage : public TEffectGControl {
  LARKSPUR_CLASS(TepAniImage, TEffectGControl)

 public:
  explicit TepAniImage(TComponent* owner);
  ~TepAniImage() override;

  TBitmap* Glyph() const { return glyph_.get(); }
  void SetGlyph(TBitmap* value);
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int value);
  int GlyphNum() const { return glyphNum_; }
  // Accepted for 0 <= value <= NumGlyphs, ignored otherwise.
  void SetGlyphNum(int value);
  bool Active() const { return active_; }
  void SetActive(bool value);
  uint32_t Interval() const { return timer_->Interval(); }
  void SetInterval(uint32_t value) { timer_->SetInterval(value); }
  bool Stretch() const { return stretch_; }
  void SetStretch(bool value);

  // Not fired while the control is read (csLoading) or destroyed.
  TNotifyEvent OnStart;
  TNotifyEvent OnStop;

 protected:
  static void Publish(TPublisher& p);
  void PaintFace() override;
  virtual void Start();
  virtual void Stop();

 private:
  void Advance();
  bool Quiet() const { return ComponentState() & (csLoading | csReading | csDestroying); }

  bool active_ = false;
  std::unique_ptr<TBitmap> glyph_ = std::make_unique<TBitmap>();
  int numGlyphs_ = 1;
  int glyphNum_ = 1;
  TTimer* timer_;
  bool stretch_ = false;
};
