// TepBMPSlider: a slider drawn wholly from pictures. A ruler picture is
// stretched to the control's length by tiling its middle part between its
// two fixed ends (EdgeSize pixels each); a thumb picture of one or two states
// (normal, pressed) is shown by a small child window; tick marks and a focus
// frame are optional. Value runs from MinValue to MaxValue; keys and held
// presses on the ruler move it by Increment, a drag moves it freely
// (soSmooth) or in Increment steps counted from MinValue.
//
// The slider keeps 6 pixels of margin on its near edges. Offsets are the
// thumb's left edge (horizontal) or top edge (vertical) in slider
// coordinates; a vertical slider has its maximum at the top. Pixel
// arithmetic rounds halves to even and divisions truncate toward zero.
//
// The four images (0 ImageHThumb, 1 ImageHRuler, 2 ImageVThumb, 3
// ImageVRuler) are the slider's own objects: a picture loaded into the
// object GetImage returns reaches the thumb and the ruler only through
// SetImage, an orientation change or Loaded (and the ruler on a resize).
// "UserImages" (one byte, bit i = image i was set through SetImage) is
// stored only when not 0, and tells Loaded which images to apply.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Stream.h"
#include "skinctl/EffectControl.h"

enum TSliderOrientation : uint8_t { soHorizontal, soVertical };
enum TSliderOption : uint8_t { soShowFocus, soShowPoints, soSmooth };
using TSliderOptions = uint8_t;  // bit n = TSliderOption n
constexpr TSliderOptions SliderOption(TSliderOption o) { return TSliderOptions(1u << o); }
enum TJumpMode : uint8_t { jmNone, jmHome, jmEnd, jmNext, jmPrior };

// The thumb: its picture holds the states side by side, normal leftmost.
// With Transparent its window is cut to the opaque pixels of one state.
class TSliderThumb : public TCustomControl {
  LARKSPUR_CLASS(TSliderThumb, TCustomControl)

 public:
  explicit TSliderThumb(TComponent* owner);

  TBitmap* Picture() const { return picture_.get(); }
  // Keeps a copy and sizes the window to one state.
  void SetBitmap(TBitmap* value);
  bool Down() const { return down_; }
  void SetDown(bool value);
  int NumStates() const { return numStates_; }
  void SetNumStates(int value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);

 protected:
  void Paint() override;
  void CreateWnd() override;

 private:
  void AdjustBounds();
  void ApplyShape();

  std::unique_ptr<TBitmap> picture_ = std::make_unique<TBitmap>();
  bool down_ = false;
  int numStates_ = 2;
  bool transparent_ = false;
  std::vector<uint8_t> shape_;  // region data of the cut window; empty: whole
};

class TepBMPSlider : public TEffectCControl {
  LARKSPUR_CLASS(TepBMPSlider, TEffectCControl)

 public:
  explicit TepBMPSlider(TComponent* owner);

  // The image object itself, 0..3 (see the top of this file).
  TBitmap* GetImage(int index) const { return images_[size_t(index)].get(); }
  // A copy of the picture becomes image `index`; nullptr empties it.
  void SetImage(int index, TBitmap* bitmap);
  TBitmap* ImageHThumb() const { return GetImage(0); }
  TBitmap* ImageHRuler() const { return GetImage(1); }
  TBitmap* ImageVThumb() const { return GetImage(2); }
  TBitmap* ImageVRuler() const { return GetImage(3); }
  void SetImageHThumb(TBitmap* b) { SetImage(0, b); }
  void SetImageHRuler(TBitmap* b) { SetImage(1, b); }
  void SetImageVThumb(TBitmap* b) { SetImage(2, b); }
  void SetImageVRuler(TBitmap* b) { SetImage(3, b); }
  bool StoreImage(int index) const { return (userImages_ >> index) & 1; }
  uint8_t UserImages() const { return userImages_; }

  // "UserImages": written only when StoresUserImages().
  bool StoresUserImages() const { return userImages_ != 0; }
  void ReadUserImages(TStream& stream);
  void WriteUserImages(TStream& stream) const;

  bool UseFocusFrame() const { return useFocusFrame_; }
  void SetUseFocusFrame(bool value);
  TColor FocusInnerColor() const { return focusInnerColor_; }
  void SetFocusInnerColor(TColor value);
  TColor FocusOuterColor() const { return focusOuterColor_; }
  void SetFocusOuterColor(TColor value);
  TColor PointsColor() const { return pointsColor_; }
  void SetPointsColor(TColor value);
  bool ThumbTransparent() const { return thumb_->Transparent(); }
  void SetThumbTransparent(bool value) { thumb_->SetTransparent(value); }
  int EdgeSize() const { return edgeSize_; }
  // Refused unless twice the size is shorter than the current ruler image.
  void SetEdgeSize(int value);
  int NumThumbStates() const { return thumb_->NumStates(); }
  void SetNumThumbStates(int value) { thumb_->SetNumStates(value); }
  TSliderOrientation Orientation() const { return orientation_; }
  void SetOrientation(TSliderOrientation value);
  TSliderOptions Options() const { return options_; }
  void SetOptions(TSliderOptions value);
  int Increment() const { return increment_; }
  // Refused for 0 or less.
  void SetIncrement(int value);
  int MinValue() const { return minValue_; }
  // Refused above MaxValue - Increment; leaves Value where it is.
  void SetMinValue(int value);
  int MaxValue() const { return maxValue_; }
  // Refused below MinValue + Increment; leaves Value where it is.
  void SetMaxValue(int value);
  int Value() const { return value_; }
  // Clamped to MaxValue, then to MinValue; a change fires OnChange.
  void SetValue(int value);

  TSliderThumb* Thumb() const { return thumb_; }
  TBitmap* Ruler() const { return ruler_.get(); }
  // The ruler's size; one of thickness 0 keeps its length here, not drawn.
  TPoint RulerSize() const { return rulerSize_; }
  TPoint RulerPosition() const { return rulerPos_; }
  TRect PointsRect() const { return pointsRect_; }
  // The thumb's travel in pixels.
  int GetRulerLength() const;
  int GetThumbOffset() const;
  void SetThumbOffset(int offset);
  int GetValueByOffset(int offset) const;
  int GetOffsetByValue(int value) const;
  void ThumbJump(TJumpMode mode);
  TJumpMode JumpTo(int x, int y) const;
  void DefaultDrawPoints(int step, int smallLen, int largeLen);

  TNotifyEvent OnChange;
  // Replaces the tick marks; draws on PaintBuffer()'s canvas.
  TNotifyEvent OnDrawPoints;

 protected:
  static void Publish(TPublisher& p);
  void Loaded() override;
  void PaintFace() override;
  virtual void ThumbMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  virtual void ThumbMouseMove(TObject* sender, TShiftState shift, int x, int y);
  virtual void ThumbMouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  virtual void Change();
  void KeyDown(WORD& key, TShiftState shift) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void WMGetDlgCode(TMessage& m) override;
  void WMSize(TMessage& m) override;
  void WMTimer(TMessage& m) override;
  void WMEraseBkgnd(TMessage& m) override;
  void CMFocusChanged(TMessage& m) override;

 private:
  void CreateElements();
  void AdjustElements();
  void BuildRuler();
  void ImageChanged();
  void TimerTrack();
  void StopTracking();
  TBitmap* RulerSource() const { return GetImage(orientation_ == soHorizontal ? 1 : 3); }
  int ThumbImageIndex() const { return orientation_ == soHorizontal ? 0 : 2; }
  bool Has(TSliderOption o) const { return (options_ & SliderOption(o)) != 0; }

  std::array<std::unique_ptr<TBitmap>, 4> images_;
  uint8_t userImages_ = 0;
  std::unique_ptr<TBitmap> ruler_ = std::make_unique<TBitmap>();
  TPoint rulerSize_{};
  TPoint rulerPos_{};
  TSliderThumb* thumb_ = nullptr;
  TRect pointsRect_{};
  bool focused_ = false;
  int grabOffset_ = 0;
  bool dragging_ = false;
  bool tracking_ = false;
  bool timerRunning_ = false;
  TPoint lastPoint_{};
  TJumpMode jumpMode_ = jmNone;

  bool useFocusFrame_ = false;
  TColor focusInnerColor_ = clBtnHighlight;
  TColor focusOuterColor_ = clBtnShadow;
  TColor pointsColor_ = clBlack;
  int edgeSize_ = 2;
  TSliderOrientation orientation_ = soHorizontal;
  TSliderOptions options_ =
      SliderOption(soShowFocus) | SliderOption(soShowPoints) | SliderOption(soSmooth);
  int increment_ = 10;
  int minValue_ = 0;
  int maxValue_ = 100;
  int value_ = 0;
};
