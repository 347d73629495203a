// The paint model of the skinned controls. Every repaint composes the whole
// face in a fresh off-screen bitmap (PaintBuffer), over the control's Color
// or, when Transparent, over the picture of what lies beneath the control,
// and copies it to the screen in one step.
//
// TEffectGControl is windowless: while opaque it has csOpaque, so a repaint
// paints it straight onto its parent; a transparent one drops csOpaque and
// XPaint adds it back for one repaint, so that the area beneath is neither
// invalidated nor erased (the buffer already holds its picture).
// TEffectCControl is the windowed kind; its background is never erased.
#pragma once

#include <memory>

#include "platform/gfx/Bitmap.h"
#include "platform/ui/Controls.h"
#include "skinctl/EffectBmp.h"

// What both kinds share: the buffer of the paint in progress and the
// effects pass over it.
class TEffectPainter {
 public:
  TBitmap* PaintBuffer() const { return buffer_.get(); }
  TEffectBmp* EffectBitmap() const { return effect_.get(); }

 protected:
  // The paint cycle: buffer, background, face, copy to the control's canvas.
  void PaintCycle(TControl* control, TCanvas* canvas, bool transparent);
  // Fills the buffer with the parent's colour, then the picture beneath.
  void PaintTransparentInto(TControl* control);
  // Wraps the buffer in an effect bitmap, runs PaintEffects and draws the
  // result back; a face calls it when it wants effects.
  void PaintEf();

  virtual void PaintFace() {}
  virtual void PaintEffects() {}
  virtual ~TEffectPainter() = default;

 private:
  std::unique_ptr<TBitmap> buffer_;
  std::unique_ptr<TEffectBmp> effect_;
};

class TEffectGControl : public TGraphicControl, public TEffectPainter {
  LARKSPUR_CLASS(TEffectGControl, TGraphicControl)

 public:
  explicit TEffectGControl(TComponent* owner);

  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  // Repaints at once straight onto the parent (see the top of this file).
  void XPaint();

 protected:
  static void Publish(TPublisher& p);
  void Paint() override;
  void PaintTransparent() { PaintTransparentInto(this); }
  void WMMove(TMessage& m) override;
  // A property's setter: the new value is shown at once.
  template <class T>
  void Store(T& field, T value) {
    field = value;
    XPaint();
  }

 private:
  bool transparent_ = false;
};

class TEffectCControl : public TCustomControl, public TEffectPainter {
  LARKSPUR_CLASS(TEffectCControl, TCustomControl)

 public:
  explicit TEffectCControl(TComponent* owner);

  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);

 protected:
  static void Publish(TPublisher& p);
  void Paint() override;
  void PaintTransparent() { PaintTransparentInto(this); }
  void WMMove(TMessage& m) override;
  void WMEraseBkgnd(TMessage& m) override;

 private:
  bool transparent_ = false;
};
