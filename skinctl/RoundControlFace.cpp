/*
 * Shapes and draws the round controls. ShapeRound makes the width even, resizes the control and
 * cuts its window region to that size, then returns the radius. DrawRound builds the whole face on
 * an off-screen bitmap, blurs it, and then copies it onto the target canvas in a single draw.
 */
#include "skinctl/RoundControlFace.h"

#include "platform/gfx/Bitmap.h"
#include "platform/ui/Window.h"
#include "skinctl/ColorMath.h"
#include "skinctl/EffectBmp.h"
#include "skinctl/Frames3D.h"

TColor ShadeDark(TColor c) { return RGBChange(TColor(ColorToRGB(c)), -65, -65, -65); }
TColor ShadeLight(TColor c) { return RGBChange(TColor(ColorToRGB(c)), 65, 65, 65); }

int ShapeRound(TWinControl* c, bool& shaping, int height) {
  // Clearing the low bit drops an odd width by one: 31 becomes 30, so R is 15.
  const int w = c->Width() & ~1;
  const int h = height > 0 ? height : c->Height();
  const int r = w / 2;
  // The shaping flag stops re-entry: SetBounds leads to another size change that calls back here,
  // and the flag keeps that pass from resizing again.
  if (!shaping && (w != c->Width() || h != c->Height())) {
    shaping = true;
    c->SetBounds(c->Left(), c->Top(), w, h);
    shaping = false;
  }
  if (c->HandleAllocated()) SetWindowRgn(c->Handle(), CreateRoundRectRgn(0, 0, w, h, 2 * r, 2 * r), true);
  return r;
}

void DrawRound(TCanvas* target, int w, int h, int r, TColor body, int frameWidth, TRect groove, TRect knob,
               TColor knobColour) {
  TBitmap bmp;
  bmp.SetSize(w + 10, h + 10);
  TCanvas* c = bmp.Canvas();
  c->Brush()->SetColor(body);
  c->FillRect({0, 0, w + 10, h + 10});
  c->Pen()->SetColor(body);
  c->RoundRect(0, 0, w, h, r, r);
  RndRectFrm3D(c, Rect(0, 1, w - 1, h - 1), ShadeLight(body), ShadeDark(body), 2 * (r - 4), frameWidth + 1);
  Frm3D(c, groove, ShadeDark(body), ShadeLight(body), 2);
  c->Pen()->SetColor(knobColour);
  c->Brush()->SetColor(knobColour);
  c->Ellipse(knob.Left, knob.Top, knob.Right, knob.Bottom);
  RndFrm3D(c, ShadeLight(knobColour), ShadeDark(knobColour), knob, 2);
  // The blur softens everything drawn so far. The knob's second one-pixel frame, raised by a
  // pixel, is drawn after it so that frame stays sharp.
  TEffectBmp soft(bmp.Handle());
  soft.SplitBlur(1);
  soft.Draw(c->Handle(), 0, 0);
  RndFrm3D(c, ShadeLight(knobColour), ShadeDark(knobColour), Rect(knob.Left, knob.Top - 1, knob.Right, knob.Bottom - 1), 1);
  target->Draw(0, 0, &bmp);
}
