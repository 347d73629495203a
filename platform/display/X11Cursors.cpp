#include "platform/display/X11Cursors.h"

// Xlib last: its macros (None, Bool, Status, ...) would clash with names above.
#include <X11/Xlib.h>
#include <X11/cursorfont.h>

namespace {

struct TFontCursor {
  TPointerShape Shape;
  unsigned Glyph;
};

// The cursor font's glyph for each visible shape; the arrow for any other.
constexpr TFontCursor kFontCursors[] = {
    {TPointerShape::Wait, XC_watch},        {TPointerShape::Hand, XC_hand2},   {TPointerShape::IBeam, XC_xterm},
    {TPointerShape::Cross, XC_crosshair},   {TPointerShape::SizeAll, XC_fleur}, {TPointerShape::Drag, XC_dotbox},
    {TPointerShape::NoDrop, XC_circle},
};

unsigned GlyphOf(TPointerShape shape) {
  for (const TFontCursor& cursor : kFontCursors) {
    if (cursor.Shape == shape) return cursor.Glyph;
  }
  return XC_left_ptr;
}

// A cursor of one transparent pixel.
Cursor EmptyCursor(::Display* display, Window window) {
  static char empty[1] = {0};
  Pixmap blank = XCreateBitmapFromData(display, window, empty, 1, 1);
  XColor black{};
  const Cursor cursor = XCreatePixmapCursor(display, blank, blank, &black, &black, 0, 0);
  XFreePixmap(display, blank);
  return cursor;
}

}  // namespace

TX11Cursors::~TX11Cursors() {
  for (auto& [shape, cursor] : cursors_) XFreeCursor(dpy_, cursor);
}

unsigned long TX11Cursors::For(TPointerShape shape, unsigned long window) {
  auto it = cursors_.find(shape);
  if (it == cursors_.end()) it = cursors_.emplace(shape, Make(shape, window)).first;
  return it->second;
}

unsigned long TX11Cursors::Make(TPointerShape shape, unsigned long window) {
  if (shape == TPointerShape::Hidden) return EmptyCursor(dpy_, window);
  return XCreateFontCursor(dpy_, GlyphOf(shape));
}
