// A canvas on a scratch context, for measuring text before there is a
// window to draw on (row heights, where a wrapped line breaks).
#pragma once

#include "platform/gfx/Canvas.h"

class TMeasureCanvas : public TCanvas {
  LARKSPUR_CLASS(TMeasureCanvas, TCanvas)

 public:
  explicit TMeasureCanvas(TFont* font) { SetFont(font); }
  ~TMeasureCanvas() override;

 protected:
  void CreateHandle() override;

 private:
  HDC scratch_ = nullptr;
};

// The height of a line of text in the font (its cell).
int FontLineHeight(TFont* font);
