// What the label tests share: a label of a given kind and size on the shown
// form, with its caption in black on white in a font without smoothing, and
// where text lands.
#pragma once

#include <string>

#include "tests/skinctl/SkinFixture.h"

class LabelFixture : public SkinControlFixture {
 protected:
  using TPixels = skintest::TPixels;

  static TPixels TextAt(TFont* font, const std::string& text, int x, int y, int w, int h) {
    return skintest::TextPixels(font, text, x, y, w, h);
  }
  static TPixels Moved(const TPixels& p, int dx, int dy) { return skintest::Moved(p, dx, dy); }
  template <class L>
  L* Make(int w, int h, const char* caption) {
    auto* l = new L(form);
    l->SetBounds(20, 20, w, h);
    l->Font()->SetQuality(fqNonAntialiased);
    l->Font()->SetColor(clBlack);
    l->SetColor(clWhite);
    l->SetCaption(caption);
    l->SetParent(form);
    form->Show();
    Pump();
    return l;
  }
};
