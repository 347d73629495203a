// The small push button with a triangle that scroll bars and drop-down
// boxes show.
#pragma once

#include "platform/gfx/Canvas.h"

enum class TArrowDirection { Up, Down };

// Pushed buttons show their face sunken and the triangle moved by a pixel;
// a disabled one has a grey triangle.
void DrawArrowButton(TCanvas& canvas, TRect r, TArrowDirection direction, bool pushed, bool enabled);
