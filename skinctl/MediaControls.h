// Media-library controls no window of the program places: a panel with a
// coloured bevel over a tiled wallpaper, a bevel, a pointer tracker and a
// cross-fading picture.
#pragma once

#include <memory>

#include "platform/core/Timer.h"
#include "platform/ui/Panel.h"
#include "skinctl/PictureHolder.h"

class TepCustomMediaPanel : public TPanel {
  LARKSPUR_CLASS(TepCustomMediaPanel, TPanel)

 public:
  explicit TepCustomMediaPanel(TComponent* owner) : TPanel(owner) {}

  TepBitmap* Wallpaper() const { return wallpaper_.Get(); }
  void SetWallpaper(TepBitmap* value);
  TColor InnerColor() const { return inner_; }
  void SetInner(TColor value);
  TColor OuterColor() const { return outer_; }
  void SetOuter(TColor value);

 protected:
  void Notification(TComponent* component, TOperation operation) override;
  // The bevel lines, then the wallpaper inside border and bevels (no
  // caption, no panel bevel).
  void Paint() override;

 private:
  TColor inner_ = clBtnHighlight;
  TColor outer_ = clBtnShadow;
  TWallpaperLink wallpaper_{this};
};

class TepMediaPanel : public TepCustomMediaPanel {
  LARKSPUR_CLASS(TepMediaPanel, TepCustomMediaPanel)

 public:
  using TepCustomMediaPanel::TepCustomMediaPanel;
};

// The bevel lines of the media panel: for i below the width, the inner
// colour along the top and left, the outer along the bottom and right.
void PaintMediaBevel(TCanvas* canvas, int width, int height, int bevelWidth, TColor inner, TColor outer);

class TepMediaBevel : public TGraphicControl {
  LARKSPUR_CLASS(TepMediaBevel, TGraphicControl)

 public:
  explicit TepMediaBevel(TComponent* owner);

  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int value);
  TColor InnerColor() const { return inner_; }
  void SetInner(TColor value);
  TColor OuterColor() const { return outer_; }
  void SetOuter(TColor value);

 protected:
  void Paint() override;

 private:
  int bevelWidth_ = 2;
  TColor inner_ = clBtnHighlight;
  TColor outer_ = clBtnShadow;
};

// Draws nothing; reports the pointer coming and going.
class TepTracker : public TCustomControl {
  LARKSPUR_CLASS(TepTracker, TCustomControl)

 public:
  explicit TepTracker(TComponent* owner) : TCustomControl(owner) { SetBounds(Left(), Top(), 30, 30); }
};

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
