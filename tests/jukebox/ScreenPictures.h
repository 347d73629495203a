// Pictures of what a control shows on the desktop, and the pictures the
// tests expect there, drawn by the tests from the layout a screen is built
// to: a background colour, texts in a font at their places, small pictures
// of one colour each. A difference writes both pictures to the test-output
// folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/display/Display.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Png.h"
#include "platform/ui/Controls.h"
#include "tests/support/TestSupport.h"

namespace screenpictures {

// The desktop pixels under the control's client area.
inline std::unique_ptr<TBitmap> Shown(TControl* control) {
  const int w = control->ClientWidth(), h = control->ClientHeight();
  auto picture = std::make_unique<TBitmap>();
  picture->SetPixelFormat(pf32bit);
  picture->SetSize(w, h);
  TDisplay& d = Display();
  const TRect desktop = d.DesktopBounds();
  const TPoint origin = control->ClientToScreen(TPoint{0, 0});
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = d.DesktopPixels() + std::ptrdiff_t(origin.Y + y - desktop.Top) * d.DesktopStride() +
                         (origin.X + x - desktop.Left) * 4;
      picture->Canvas()->SetPixel(x, y, TColor(RGB(p[2], p[1], p[0])));
    }
  return picture;
}

// A picture w x h of one colour, to draw the expected look on.
inline std::unique_ptr<TBitmap> Filled(int w, int h, TColor colour) {
  auto picture = std::make_unique<TBitmap>();
  picture->SetPixelFormat(pf32bit);
  picture->SetSize(w, h);
  picture->Canvas()->Brush()->SetStyle(bsSolid);
  picture->Canvas()->Brush()->SetColor(colour);
  picture->Canvas()->FillRect(Rect(0, 0, w, h));
  return picture;
}

// One line of text in the rectangle, as a list row draws it: no prefix
// characters, on one line, in the canvas's font, over what is there.
inline void Text(TCanvas* canvas, const std::string& text, TRect r, unsigned format) {
  canvas->Brush()->SetStyle(bsClear);
  DrawTextA(canvas->Handle(), text.c_str(), int(text.size()), &r, format | DT_SINGLELINE | DT_NOPREFIX);
}

inline void Box(TCanvas* canvas, TRect r, TColor colour) {
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(colour);
  canvas->FillRect(r);
}

// A flat picture of a test skin: one colour, drawn as the skins' pictures
// are, without its lower-left pixel's colour (fuchsia), so a picture that is
// fuchsia all over leaves everything under it.
inline void FlatPicture(TCanvas* canvas, int x, int y, int w, int h, TColor colour) {
  if (colour == clFuchsia) return;
  const TColor corner = canvas->Pixel(x, y + h - 1);
  Box(canvas, Rect(x, y, x + w, y + h), colour);
  canvas->SetPixel(x, y + h - 1, corner);
}

// Whether the two pictures are the same pixel for pixel; on a difference
// both are written as <name>.actual.png and <name>.expected.png.
inline ::testing::AssertionResult Same(TBitmap& actual, TBitmap& expected, const std::string& name) {
  int differing = 0;
  TPoint first{-1, -1};
  if (actual.Width() == expected.Width() && actual.Height() == expected.Height()) {
    for (int y = 0; y < actual.Height(); ++y)
      for (int x = 0; x < actual.Width(); ++x)
        if (ColorToRGB(actual.Canvas()->Pixel(x, y)) != ColorToRGB(expected.Canvas()->Pixel(x, y)) && differing++ == 0)
          first = TPoint{x, y};
    if (differing == 0) return ::testing::AssertionSuccess();
  }
  const std::string stem = testsupport::OutputDir() + "/" + name;
  SavePngFile(actual, stem + ".actual.png");
  SavePngFile(expected, stem + ".expected.png");
  return ::testing::AssertionFailure() << name << ": " << differing << " pixels differ, the first at " << first.X << ","
                                       << first.Y << " (pictures in " << stem << ".*.png)";
}

}  // namespace screenpictures
