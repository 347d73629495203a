/*
 * Builds the picture beneath a control into a canvas by replaying painting in the control's
 * coordinates: PaintMoved shifts and clips the context for each painter and restores it after,
 * CopyParentImage paints the parent and then earlier windowless siblings, and CopyParentImage1
 * adds windowed custom siblings through PaintTo. GetScreenImage instead copies pixels straight off
 * the screen.
 */
#include "skinctl/ParentImage.h"

#include "platform/ui/Window.h"

namespace {

// Runs paint with the context's origin moved by (dx, dy) and drawing
// clipped to (0, 0, w, h) in the moved coordinates.
template <class Paint>
void PaintMoved(HDC dc, int dx, int dy, int w, int h, Paint paint) {
  const int saved = SaveDC(dc);
  TPoint org;
  GetWindowOrgEx(dc, &org);
  // Moving the window origin back by (dx, dy) shifts everything drawn by (dx, dy); the clip is
  // then the painter's own rectangle.
  SetWindowOrgEx(dc, org.X - dx, org.Y - dy, nullptr);
  IntersectClipRect(dc, 0, 0, w, h);
  paint();
  RestoreDC(dc, saved);
}

bool Overlaps(TControl* a, TControl* b) {
  TRect part;
  return IntersectRect(part, a->BoundsRect(), b->BoundsRect());
}

}  // namespace

void CopyParentImage(TControl* control, TCanvas* canvas) {
  TWinControl* parent = control->Parent();
  if (parent == nullptr) return;
  HDC dc = canvas->Handle();
  // A control at (30, 40) gives -30, -40, so the parent's point (30, 40) lands on the canvas's (0,
  // 0).
  PaintMoved(dc, -control->Left(), -control->Top(), parent->ClientWidth(), parent->ClientHeight(),
             [&] { parent->PaintWindow(dc); });
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* child = parent->Controls(i);
    // Children come in the parent's order, bottom first; reaching the control ends the loop, so
    // siblings above it are left out.
    if (child == control) break;
    if (dynamic_cast<TWinControl*>(child) || !child->Visible() || !Overlaps(child, control)) continue;
    PaintMoved(dc, child->Left() - control->Left(), child->Top() - control->Top(), child->Width(), child->Height(),
               [&] { child->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0); });
  }
}

void CopyParentImage1(TControl* control, TCanvas* canvas) {
  CopyParentImage(control, canvas);
  TWinControl* parent = control->Parent();
  if (parent == nullptr) return;
  for (int i = 0; i < parent->ControlCount(); ++i) {
    auto* child = dynamic_cast<TCustomControl*>(parent->Controls(i));
    if (child == control) break;
    if (child == nullptr || !child->Visible() || !Overlaps(child, control)) continue;
    child->PaintTo(canvas->Handle(), child->Left() - control->Left(), child->Top() - control->Top());
  }
}

void GetScreenImage(int x, int y, TBitmap* bitmap) {
  HDC screen = GetDC(0);
  BitBlt(bitmap->Canvas()->Handle(), 0, 0, bitmap->Width(), bitmap->Height(), screen, x, y, SRCCOPY);
  ReleaseDC(0, screen);
}
