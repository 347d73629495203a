// Pictures of the voice marker for the stage tests: image lists of plain
// pictures.
#pragma once

#include <initializer_list>

#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"

namespace stagetest {

// A list of pictures w x h, white with a centred square of each colour.
inline void FillList(TImageList& list, int w, int h, std::initializer_list<TColor> colours) {
  list.SetWidth(w);
  list.SetHeight(h);
  TBitmap picture;
  picture.SetPixelFormat(pf32bit);
  picture.SetSize(w, h);
  for (TColor c : colours) {
    picture.Canvas()->Brush()->SetColor(clWhite);
    picture.Canvas()->FillRect(Rect(0, 0, w, h));
    picture.Canvas()->Brush()->SetColor(c);
    picture.Canvas()->FillRect(Rect(w / 4, h / 4, w - w / 4, h - h / 4));
    list.Add(&picture, nullptr);
  }
}

}  // namespace stagetest
