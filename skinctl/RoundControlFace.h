// The shape and face the round controls (TepRegulator, TepSwitch) share:
// an even width, a window cut to a rounded rectangle of radius R (half the
// width), frames and knobs shaded 65 levels darker and lighter than their
// colours, which are taken as RGB first (system colours included).
#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/ui/Controls.h"

// 65 levels darker and lighter, per channel.
TColor ShadeDark(TColor c);
TColor ShadeLight(TColor c);
// Keeps the width even and cuts the window to a rounded rectangle of
// radius R; `height` (when not 0) is imposed too. Returns R.
int ShapeRound(TWinControl* c, bool& shaping, int height);
// The body, its raised frame and sunken groove, the knob, softened, and the
// knob's frame once more, drawn off screen and copied in one step.
void DrawRound(TCanvas* target, int w, int h, int r, TColor body, int frameWidth, TRect groove, TRect knob,
               TColor knobColour);
