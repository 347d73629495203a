// TepSplitter: a bar beside an aligned control (its neighbour) that resizes
// it by dragging. While the button is held an inverted line shows where the
// edge will go; the size is applied on release, never below MinSize nor so
// large that the other aligned controls lose their room. Escape during the
// drag leaves the size as it was; OnMoved fires either way. The bar is
// painted in Color with two-colour bevels, or tiled with SplitterGlyph.
//
// The line is drawn on the parent's own context, so windowed children of
// the parent cover it.
#pragma once

#include <memory>

#include "platform/gfx/Bitmap.h"
#include "platform/ui/Controls.h"

class TepSplitter : public TGraphicControl {
  LARKSPUR_CLASS(TepSplitter, TGraphicControl)

 public:
  explicit TepSplitter(TComponent* owner);
  ~TepSplitter() override;

  bool UseGlyph() const { return useGlyph_; }
  void SetUseGlyph(bool value);
  TBitmap* SplitterGlyph() const { return glyph_.get(); }
  void SetSplitterGlyph(TBitmap* value);
  TColor InnerColor() const { return innerColor_; }
  void SetInnerColor(TColor value);
  TColor OuterColor() const { return outerColor_; }
  void SetOuterColor(TColor value);
  bool Beveled() const { return beveled_; }
  void SetBeveled(bool value);
  int MinSize() const { return minSize_; }
  void SetMinSize(int value) { minSize_ = std::max(1, value); }
  bool Sizing() const { return neighbour_ != nullptr; }
  bool LineShown() const { return lineShown_; }

  TNotifyEvent OnMoved;

 protected:
  static void Publish(TPublisher& p);
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  TControl* FindNeighbour() const;
  void CalcSplitSize(int x, int y);
  void DrawLine();
  void ApplySize();
  void StopSizing();
  bool Vertical() const { return Align() == alLeft || Align() == alRight; }

  bool useGlyph_ = false;
  std::unique_ptr<TBitmap> glyph_;
  TColor innerColor_ = clBtnHighlight;
  TColor outerColor_ = clBtnShadow;
  bool beveled_ = true;
  int minSize_ = 30;
  HDC lineDC_ = nullptr;
  TPoint press_{};
  int split_ = 0;
  int maxSize_ = 0;
  TControl* neighbour_ = nullptr;
  int newSize_ = 0;
  TWinControl* borrowedFrom_ = nullptr;
  TKeyEvent savedKeyDown_;
  bool lineShown_ = false;
};
