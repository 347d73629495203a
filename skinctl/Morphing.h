// TepMorphing: a media-library cross-fading picture no window of the
// program places.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Timer.h"
#include "platform/gfx/Bitmap.h"
#include "platform/ui/Controls.h"

enum TDirect : uint8_t { mdForward, mdBackward };

// Fades from Source to Dest (forward) or back, in Step ticks of 50 ms.
class TepMorphing : public TCustomControl {
  LARKSPUR_CLASS(TepMorphing, TCustomControl)

 public:
  explicit TepMorphing(TComponent* owner);

  TBitmap* Source() const { return source_.get(); }
  void SetSource(TBitmap* value);
  TBitmap* Dest() const { return dest_.get(); }
  void SetDest(TBitmap* value);
  TDirect Direct() const { return direct_; }
  void SetDirect(TDirect value) { direct_ = value; }
  // Ticks of one fade; 0 acts as 1.
  uint8_t Step() const { return step_; }
  void SetStep(uint8_t value) { step_ = value; }
  double Position() const { return position_; }
  bool Fading() const { return timer_->Enabled(); }
  // Starts a fade from position 0.
  void Morphing();

 protected:
  void Paint() override;

 private:
  void Tick();

  std::unique_ptr<TBitmap> source_ = std::make_unique<TBitmap>();
  std::unique_ptr<TBitmap> dest_ = std::make_unique<TBitmap>();
  TDirect direct_ = mdForward;
  uint8_t step_ = 20;
  TTimer* timer_;
  double position_ = 0;
  double increment_ = 0;
};
