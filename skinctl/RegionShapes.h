// Windowless controls shaped by a region: TepRegionGraphicControl fills its
// shape (every pixel of its mask that is not pure white) with its Color and
// takes presses only inside it. Also the edge painters of shaped buttons
// and the pieces of their glyph and caption layout.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Stream.h"
#include "platform/gfx/Bitmap.h"
#include "platform/ui/Controls.h"

class TepRegionGraphicControl : public TGraphicControl {
  LARKSPUR_CLASS(TepRegionGraphicControl, TGraphicControl)

 public:
  explicit TepRegionGraphicControl(TComponent* owner);
  ~TepRegionGraphicControl() override;

  TBitmap* Mask() const { return mask_.get(); }
  // Sizes the control to the mask and makes its shape; an empty mask
  // changes nothing else.
  void SetMask(TBitmap* value);
  HRGN Shape() const { return shape_; }
  bool InShape(int x, int y) const { return shape_ != nullptr && PtInRegion(shape_, x, y); }

  // "Region": the stored shape (always written).
  void ReadData(TStream& stream);
  void WriteData(TStream& stream) const;

 protected:
  static void Publish(TPublisher& p);
  void Paint() override;
  void CMHitTest(TMessage& m) override;
  // Replaces the shape by the one the region data describes (none for 0).
  virtual void NewRegion(const uint8_t* data, uint32_t size);

 private:
  std::unique_ptr<TBitmap> mask_;
  HRGN shape_ = nullptr;
};

// The 3-D edge of a region: flat (light up-left, dark down-right, one pixel)
// or standard (two pixels each side). A region of 0 is left out; every
// region is back in place afterwards; `fill` fills the face with clBtnFace.
void DrawRegionEdge(TCanvas* canvas, HRGN face, HRGN light, HRGN dark, bool pressed, bool fill);
void DrawRegionEdgeStd(TCanvas* canvas, HRGN face, HRGN light, HRGN dark, bool pressed, bool fill);

// The line shortened until it fits `width`: its last two characters become
// "...", then one more character each step, down to "..." alone.
std::string ShortenLine(TCanvas* canvas, const std::string& line, int width);

// How many images a glyph strip holds: width / height when the width is a
// whole multiple of the height, 1 when that is more than 4; `current`
// otherwise.
int StripImageCount(int width, int height, int current);

// The black pixels of the strip engraved on clBtnFace: clBtnHighlight one
// pixel right and down, clBtnShadow in place.
std::unique_ptr<TBitmap> MakeDisabledImage(TBitmap* strip);
