/*
 * TProgressRange keeps Min, Max and Position consistent and reports whether a setter changed
 * anything; TCustomProgressBar repaints only on a real change and paints a frame, the empty trough
 * and a filled part whose width FilledExtent scales from the position. The two bars differ only in
 * the colours they pass to PaintBar.
 */
#include "platform/ui/ProgressBar.h"

#include <algorithm>

#include "platform/ui/ControlDrawing.h"
#include "platform/ui/ControlPublishing.h"

// ---- TProgressRange --------------------------------------------------------------

bool TProgressRange::SetMin(int value) {
  if (value == min_) return false;
  min_ = value;
  // Min 0, Max 100, Position 80: SetMin(150) raises Max to 150 and Position to 150.
  max_ = std::max(max_, min_);
  position_ = std::clamp(position_, min_, max_);
  return true;
}

bool TProgressRange::SetMax(int value) {
  if (value == max_) return false;
  max_ = value;
  min_ = std::min(min_, max_);
  position_ = std::clamp(position_, min_, max_);
  return true;
}

bool TProgressRange::SetPosition(int value) {
  // Clamped before the compare, so a value beyond Max when Position is already at Max reports no
  // change.
  value = std::clamp(value, min_, max_);
  if (value == position_) return false;
  position_ = value;
  return true;
}

int TProgressRange::FilledExtent(int extent) const {
  // Min 0, Max 200, Position 50 over 148 pixels fills 50 * 148 / 200 = 37.
  if (max_ <= min_ || extent <= 0) return 0;
  // In 64 bits: a wide range times a wide control must not overflow.
  return int(int64_t(position_ - min_) * extent / (int64_t(max_) - min_));
}

// ---- TCustomProgressBar --------------------------------------------------------------

TCustomProgressBar::TCustomProgressBar(TComponent* owner) : TCustomControl(owner) {
  SetControlStyle(csCaptureMouse | csClickEvents | csOpaque | csDoubleClicks);
  SetBounds(0, 0, 150, 16);
}

void TCustomProgressBar::Publish(TPublisher& p) {
  p.Integer("Min", &TCustomProgressBar::Min, &TCustomProgressBar::SetMin)
      .Integer("Max", &TCustomProgressBar::Max, &TCustomProgressBar::SetMax)
      .Integer("Position", &TCustomProgressBar::Position, &TCustomProgressBar::SetPosition);
  PublishPlacement(p);
  PublishMouseEvents(p);
}

void TCustomProgressBar::PaintBar(TColor frameTop, TColor frameBottom, TColor filledColor) {
  TCanvas* canvas = Canvas();
  TRect r = ClientRect();
  Frame3D(canvas, r, frameTop, frameBottom, 1);
  FillColor(canvas, r, Color());
  TRect filled = r;
  // Only the right edge moves, so a position at Min leaves an empty fill.
  filled.Right = r.Left + range_.FilledExtent(r.Width());
  FillColor(canvas, filled, filledColor);
}

// ---- TProgressBar ----------------------------------------------------------------------

TProgressBar::TProgressBar(TComponent* owner) : TCustomProgressBar(owner) { SetColor(clBtnFace); }

// Shadow on top and highlight below give the sunken trough.
void TProgressBar::Paint() { PaintBar(clBtnShadow, clBtnHighlight, clHighlight); }

// ---- TFlatProgressBar ------------------------------------------------------------------

TFlatProgressBar::TFlatProgressBar(TComponent* owner) : TCustomProgressBar(owner) { SetColor(0xE0E9EF); }

void TFlatProgressBar::Publish(TPublisher& p) {
  p.Integer("Color", &TFlatProgressBar::Color, &TFlatProgressBar::SetColor, "TColor")
      .Integer("ColorElement", &TFlatProgressBar::ColorElement, &TFlatProgressBar::SetColorElement, "TColor")
      .Integer("ColorBorder", &TFlatProgressBar::ColorBorder, &TFlatProgressBar::SetColorBorder, "TColor");
}

// Repaints only when the colour actually changes.
void TFlatProgressBar::SetColorOf(TColor& field, TColor value) {
  if (field == value) return;
  field = value;
  Invalidate();
}

// The same colour on both edges makes the outline flat rather than raised or sunken.
void TFlatProgressBar::Paint() { PaintBar(colorBorder_, colorBorder_, colorElement_); }
