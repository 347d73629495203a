// What the picture check box and radio button tests share: a box of either
// kind on a parent, with a check strip whose two frames tell the states
// apart.
#pragma once

#include <memory>

#include "tests/skinctl/SkinFixture.h"

class CheckBoxFixture : public SkinControlFixture {
 protected:
  // Two 16 x 16 frames: lime (checked) and red (unchecked), keyed fuchsia.
  static std::unique_ptr<TBitmap> CheckStrip() {
    auto strip = skintest::Solid(32, 16, clLime);
    strip->Canvas()->Brush()->SetColor(clRed);
    strip->Canvas()->FillRect({16, 0, 32, 16});
    strip->Canvas()->SetPixel(0, 15, clFuchsia);
    strip->Canvas()->SetPixel(16, 15, clFuchsia);
    return strip;
  }

  template <class T>
  T* Box(TWinControl* parent, TRect r) {
    auto* b = new T(form);
    b->SetBoundsRect(r);
    b->SetCheckGlyph(CheckStrip().get());
    b->SetParent(parent);
    return b;
  }
};
