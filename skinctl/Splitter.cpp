/*
 * A windowless bar that resizes the sibling control lying just beyond its aligned edge. MouseDown
 * finds that neighbour, works out the largest size it may take, opens a context on the parent and
 * borrows the active control's key-down handler so Escape can end the drag. MouseMove erases and
 * redraws an inverted bar at the clamped split, and MouseUp erases it, applies newSize_ to the
 * neighbour and calls StopSizing. A drag is under way exactly while neighbour_ is set. StopSizing
 * undoes the drag state and fires OnMoved. Paint either tiles the glyph or draws two offset
 * one-pixel frames.
 */
#include "skinctl/Splitter.h"

#include "platform/ui/Forms.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"

// Paint fills the whole client rectangle first, so the control is marked opaque. It starts aligned
// left and 3 pixels wide, and 100 high when it has no height yet.
TepSplitter::TepSplitter(TComponent* owner) : TGraphicControl(owner), glyph_(std::make_unique<TBitmap>()) {
  SetControlStyle(ControlStyle() | csOpaque);
  SetAlign(alLeft);
  SetBounds(Left(), Top(), 3, Height() > 0 ? Height() : 100);
  SetCursor(crHSplit);
  SetParentColor(true);
}

TepSplitter::~TepSplitter() {
  // A drag still under way here releases the context and restores the borrowed key handler.
  // StopSizing also fires OnMoved at this point.
  if (Sizing()) StopSizing();
}

void TepSplitter::Publish(TPublisher& p) {
  p.Bool("UseGlyph", &TepSplitter::UseGlyph, &TepSplitter::SetUseGlyph)
      .Object("SplitterGlyph", &TepSplitter::SplitterGlyph, &TepSplitter::SetSplitterGlyph)
      .Integer("InnerColor", &TepSplitter::InnerColor, &TepSplitter::SetInnerColor, "TColor")
      .Integer("OuterColor", &TepSplitter::OuterColor, &TepSplitter::SetOuterColor, "TColor")
      .Bool("Beveled", &TepSplitter::Beveled, &TepSplitter::SetBeveled)
      .Integer("MinSize", &TepSplitter::MinSize, &TepSplitter::SetMinSize)
      .Event("OnMoved", &TepSplitter::OnMoved, &TepSplitter::OnMoved);
}

void TepSplitter::SetUseGlyph(bool value) {
  useGlyph_ = value;
  Invalidate();
}

// glyph_ stays the same object and only takes value's contents, so the pointer passed in is not
// kept.
void TepSplitter::SetSplitterGlyph(TBitmap* value) {
  glyph_->Assign(value);
  Invalidate();
}

void TepSplitter::SetInnerColor(TColor value) {
  innerColor_ = value;
  Invalidate();
}

void TepSplitter::SetOuterColor(TColor value) {
  outerColor_ = value;
  Invalidate();
}

void TepSplitter::SetBeveled(bool value) {
  beveled_ = value;
  Repaint();
}

void TepSplitter::Paint() {
  TCanvas* c = Canvas();
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(Color());
  c->FillRect(ClientRect());
  // The empty check comes before the divisions by the glyph's size. Each loop runs one more time
  // than the whole tiles that fit, so a partial last tile covers the rest: a width of 5 with a
  // 2-pixel glyph draws at 0, 2 and 4.
  if (useGlyph_ && !glyph_->Empty()) {
    for (int a = 0; a <= Width() / glyph_->Width(); ++a)
      for (int b = 0; b <= Height() / glyph_->Height(); ++b)
        c->Draw(a * glyph_->Width(), b * glyph_->Height(), glyph_.get());
    return;
  }
  if (!beveled_) return;
  TRect r = ClientRect();
  // The frames are stretched past the ends of the bar so that only its long sides show. For a
  // vertical bar of 3 x 100, (0,0,3,100) becomes (1,-2,2,102), then (2,-1,3,103), which is column
  // 2 in InnerColor; after moving by -2 it is (0,-3,1,101), which is column 0 in OuterColor.
  if (Vertical())
    InflateRect(r, -1, 2);
  else
    InflateRect(r, 2, -1);
  OffsetRect(r, 1, 1);
  c->Brush()->SetColor(innerColor_);
  c->FrameRect(r);
  OffsetRect(r, -2, -2);
  c->Brush()->SetColor(outerColor_);
  c->FrameRect(r);
}

// ---- sizing ----------------------------------------------------------------------

TControl* TepSplitter::FindNeighbour() const {
  // The probe point lies one pixel outside the edge the splitter is aligned against. The result is
  // the first visible sibling, in the parent's order, whose bounds hold that point. Any alignment
  // other than the four edges gives nullptr, so no drag can start.
  TWinControl* parent = Parent();
  if (parent == nullptr) return nullptr;
  TPoint p;
  switch (Align()) {
    case alTop: p = {Left(), Top() - 1}; break;
    case alBottom: p = {Left(), Top() + Height()}; break;
    case alLeft: p = {Left() - 1, Top()}; break;
    case alRight: p = {Left() + Width(), Top()}; break;
    default: return nullptr;
  }
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* c = parent->Controls(i);
    if (c != this && c->Visible() && PtInRect(c->BoundsRect(), p)) return c;
  }
  return nullptr;
}

void TepSplitter::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  if (button != mbLeft) return;
  // The press point is kept even without a neighbour. Sizing() stays false then, so MouseMove and
  // MouseUp do nothing.
  neighbour_ = FindNeighbour();
  press_ = {x, y};
  if (neighbour_ == nullptr) return;
  TWinControl* parent = Parent();
  const bool vertical = Vertical();
  // The room along the drag axis is the parent's client extent, less MinSize, less the size of
  // every child aligned on that axis (the splitter and the neighbour included); the neighbour's
  // own size is then added back. For a 500-wide parent with MinSize 30, a 100-wide left neighbour,
  // this 3-wide bar and a 150-wide right panel: 500-30-100-3-150+100 = 317.
  maxSize_ = (vertical ? parent->ClientWidth() : parent->ClientHeight()) - minSize_;
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* c = parent->Controls(i);
    if (vertical && (c->Align() == alLeft || c->Align() == alRight)) maxSize_ -= c->Width();
    if (!vertical && (c->Align() == alTop || c->Align() == alBottom)) maxSize_ -= c->Height();
  }
  maxSize_ += vertical ? neighbour_->Width() : neighbour_->Height();
  // At the press point the split is 0, so newSize_ starts as the neighbour's current size, clamped
  // into range.
  CalcSplitSize(x, y);
  lineDC_ = GetDCEx(parent->Handle(), nullptr, 0);  // the line crosses windowed children too
  // Escape ends the drag: the active control's key-down event is borrowed
  // while it lasts, when there is a form with an active control.
  TCustomForm* form = GetParentForm(this);
  borrowedFrom_ = form != nullptr ? form->ActiveControl() : nullptr;
  if (borrowedFrom_ != nullptr) {
    savedKeyDown_ = borrowedFrom_->OnKeyDown;
    // The lambda captures this and is replaced by the saved handler in StopSizing. Escape stops
    // the drag without ApplySize, so the size is left as it was. Every other key goes on to the
    // handler that was there before.
    borrowedFrom_->OnKeyDown = [this](TObject* sender, WORD& key, TShiftState keyShift) {
      if (key == VK_ESCAPE) {
        StopSizing();
      } else if (savedKeyDown_) {
        savedKeyDown_(sender, key, keyShift);
      }
    };
  }
  // The first drawing shows the bar, which sets lineShown_.
  DrawLine();
}

void TepSplitter::CalcSplitSize(int x, int y) {
  // The split is the pointer's offset from the press point along the drag axis. Dragging toward
  // the neighbour's far side grows a top or left neighbour and shrinks a bottom or right one.
  split_ = Vertical() ? x - press_.X : y - press_.Y;
  int size = 0;
  switch (Align()) {
    case alTop: size = neighbour_->Height() + split_; break;
    case alBottom: size = neighbour_->Height() - split_; break;
    case alLeft: size = neighbour_->Width() + split_; break;
    case alRight: size = neighbour_->Width() - split_; break;
    default: break;
  }
  // The upper bound is raised to MinSize when maxSize_ is smaller, because std::clamp needs its
  // low bound not above its high one. The split is then pulled back by the amount clamped. For
  // example, alLeft with a 100-wide neighbour, MinSize 30 and a drag of -90 gives size 10,
  // newSize_ 30, cut 20 and split -70.
  newSize_ = std::clamp(size, minSize_, std::max(minSize_, maxSize_));
  const int cut = newSize_ - size;
  if (cut != 0) split_ += (Align() == alBottom || Align() == alRight) ? -cut : cut;
}

// An inverted bar the splitter's size, moved by the split; a second
// drawing removes it.
void TepSplitter::DrawLine() {
  if (lineDC_ == nullptr) return;
  // PATINVERT applied twice restores the pixels, so the flag records whether the bar is showing
  // now.
  lineShown_ = !lineShown_;
  // Left and Top are in the parent's client coordinates, which match the context taken on the
  // parent's handle.
  const int x = Left() + (Vertical() ? split_ : 0), y = Top() + (Vertical() ? 0 : split_);
  PatBlt(lineDC_, x, y, Width(), Height(), PATINVERT);
  GdiFlush();  // shown while the mouse moves, not only when the context goes
}

void TepSplitter::MouseMove(TShiftState shift, int x, int y) {
  TGraphicControl::MouseMove(shift, x, y);
  if (!Sizing()) return;
  // The bar is erased while split_ still holds the old offset, and only then recalculated and
  // redrawn.
  DrawLine();
  CalcSplitSize(x, y);
  DrawLine();
}

void TepSplitter::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseUp(button, shift, x, y);
  if (!Sizing()) return;
  // The bar is erased before the neighbour changes size, while the pixels under it are still the
  // ones it inverted.
  if (lineShown_) DrawLine();
  ApplySize();
  StopSizing();
}

// Top and left neighbours only change their height or width. Bottom and right ones move their top
// or left edge as well, so the far edge stays put; alignment is held off while SetBounds runs. For
// a right neighbour at Left 350, 150 wide, a newSize_ of 200 gives Left 300.
void TepSplitter::ApplySize() {
  TWinControl* parent = Parent();
  TControl* n = neighbour_;
  switch (Align()) {
    case alTop: n->SetHeight(newSize_); break;
    case alBottom:
      parent->DisableAlign();
      n->SetBounds(n->Left(), n->Top() + n->Height() - newSize_, n->Width(), newSize_);
      parent->EnableAlign();
      break;
    case alLeft: n->SetWidth(newSize_); break;
    case alRight:
      parent->DisableAlign();
      n->SetBounds(n->Left() + n->Width() - newSize_, n->Top(), newSize_, n->Height());
      parent->EnableAlign();
      break;
    default: break;
  }
}

void TepSplitter::StopSizing() {
  if (Sizing()) {
    if (lineShown_) DrawLine();
    neighbour_ = nullptr;
    // The context is released against the parent's handle, or 0 when the splitter has no parent by
    // then.
    if (lineDC_ != nullptr) ReleaseDC(Parent() != nullptr ? Parent()->Handle() : 0, lineDC_);
    lineDC_ = nullptr;
    if (borrowedFrom_ != nullptr) borrowedFrom_->OnKeyDown = savedKeyDown_;
    borrowedFrom_ = nullptr;
    savedKeyDown_ = nullptr;
  }
  // OnMoved fires on each call, whether a drag was under way or not. That includes Escape and the
  // destructor.
  if (OnMoved) OnMoved(this);
}
