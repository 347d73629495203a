// The system's cursors: each stands for a pointer shape the presenter shows.
#include "platform/display/Display.h"
#include "platform/ui/WindowSystem.h"

struct GdiCursor {
  intptr_t id;
  TPointerShape shape;
};

namespace {

// Ties each system cursor id to a pointer shape the presenter draws; several ids share a shape, as
// IDC_APPSTARTING and IDC_WAIT both show Wait.
const GdiCursor kCursors[] = {
    {IDC_ARROW, TPointerShape::Arrow},     {IDC_IBEAM, TPointerShape::IBeam},
    {IDC_WAIT, TPointerShape::Wait},       {IDC_CROSS, TPointerShape::Cross},
    {IDC_SIZEALL, TPointerShape::SizeAll}, {IDC_NO, TPointerShape::NoDrop},
    {IDC_HAND, TPointerShape::Hand},       {IDC_APPSTARTING, TPointerShape::Wait},
    {IDC_DRAG, TPointerShape::Drag},       {IDC_NODROP, TPointerShape::NoDrop},
};

}  // namespace

// A non-null instance or an unknown id gives nullptr; a found cursor is the address of its table
// entry.
HCURSOR LoadCursorA(void* instance, intptr_t name) {
  if (instance != nullptr) return nullptr;
  for (const GdiCursor& c : kCursors)
    if (c.id == name) return &c;
  return nullptr;
}

// The cursor is stored before the window system is started; a null cursor hides the pointer.
// Returns the previous cursor.
HCURSOR SetCursor(HCURSOR cursor) {
  winsys::TState& s = winsys::State();
  HCURSOR old = s.currentCursor;
  s.currentCursor = cursor;
  winsys::EnsureStarted();
  Display().SetPointerShape(cursor != nullptr ? cursor->shape : TPointerShape::Hidden);
  return old;
}

HCURSOR GetCursor() { return winsys::State().currentCursor; }
