// A listing of the shown forms and their controls, for tools that judge the
// screen a program draws: one line a form or control, its component path,
// class, place on the desktop (the part of it its parents leave in view, and
// how much of that no other window covers), caption (and the width its
// widest line takes), font and, for a label, how it lays out its text. The
// input script's "dump FILE" writes it beside a picture of the screen.
#pragma once

#include <string>

#include "platform/gfx/Geometry.h"

class TLabel;

// The size the label's caption takes as the label lays it out: wrapped at
// the label's width when it wraps, on its own lines otherwise. Measured by a
// label of the same width and font that sizes itself to the caption.
TPoint LabelTextSize(TLabel* label);

// Lines of tab-separated fields, the first line naming them; texts have
// their line breaks, tabs and backslashes written as \n, \r, \t and \\.
std::string WindowTreeListing();
bool WriteWindowTreeListing(const std::string& file);
