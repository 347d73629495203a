/*
 * A client-aligned surface that gives its owner form a shape and a face. The constructor
 * subclasses the owner's window procedure through a stub running WndProc1, which chains to the
 * saved procedure and unhooks itself on WM_DESTROY. NewRegion builds the shape from Mask or
 * streamed data, gives the owner window a copy and keeps moved copies for face, bevel edges and
 * title, which Paint fills and frames unless a Picture is set. Presses on the surface drag the
 * form.
 */
#include "skinctl/RegionForm.h"

#include "platform/ui/Forms.h"
#include "platform/ui/Window.h"
#include "skinctl/RegionData.h"

namespace {

HRGN MovedCopy(HRGN shape, int dx, int dy) {
  HRGN r = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(r, shape, nullptr, RGN_COPY);
  OffsetRgn(r, dx, dy);
  return r;
}

void FillRegion(HDC dc, HRGN region, TColor colour) {
  HBRUSH brush = CreateSolidBrush(ColorToRGB(colour));
  FillRgn(dc, region, brush);
  DeleteObject(brush);
}

void FrameRegion(HDC dc, HRGN region, TColor colour) {
  HBRUSH brush = CreateSolidBrush(ColorToRGB(colour));
  FrameRgn(dc, region, brush, 1, 1);
  DeleteObject(brush);
}

}  // namespace

// ---- life and the owner's window ---------------------------------------------

TepRegionForm::TepRegionForm(TComponent* owner) : TGraphicControl(owner) {
  SetAlign(alClient);
  SetColor(clBtnFace);
  HookOwner();
}

TepRegionForm::~TepRegionForm() {
  Unhook();
  DeleteRegions();
  if (shape_) DeleteObject(shape_);
}

TWinControl* TepRegionForm::OwnerWindow() const { return dynamic_cast<TWinControl*>(Owner()); }

void TepRegionForm::HookOwner() {
  TWinControl* owner = OwnerWindow();
  if (owner == nullptr) return;
  hooked_ = owner->Handle();
  stub_ = MakeObjectInstance([this](TMessage& m) { WndProc1(m); });
  // The old procedure is kept so every message can be passed on to it and put back on unhook.
  previous_ = reinterpret_cast<WNDPROC>(SetWindowLongA(hooked_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(stub_)));
}

void TepRegionForm::Unhook() {
  if (stub_ == nullptr) return;
  // Only while the window still runs our stub: someone who hooked it later
  // keeps their place (and calls through to a stub that then is gone, which
  // is why the window's destruction is the normal way out).
  if (IsWindow(hooked_) && GetWindowLongA(hooked_, GWL_WNDPROC) == reinterpret_cast<LONG_PTR>(stub_))
    SetWindowLongA(hooked_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
  FreeObjectInstance(stub_);
  stub_ = nullptr;
}

void TepRegionForm::WndProc1(TMessage& m) {
  switch (m.Msg) {
    case WM_DESTROY: {
      // The old procedure goes back first and stub_ is cleared so a later Unhook does nothing;
      // after the call only locals are read, and the stub is freed last.
      const HWND window = hooked_;
      const WNDPROC previous = previous_;
      SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
      WNDPROC stub = stub_;
      stub_ = nullptr;
      m.Result = CallWindowProcA(previous, window, m.Msg, m.WParam, m.LParam);
      FreeObjectInstance(stub);
      return;
    }
    case WM_ERASEBKGND:
      m.Result = 0;  // the surface paints every pixel
      return;
    case WM_ACTIVATE:
      // The caption colour depends on whether the application is active, so the face is repainted;
      // the message still goes on to the old procedure.
      if (showTitle_ || showBevel_) InvalidateOwner();
      break;
  }
  m.Result = CallWindowProcA(previous_, hooked_, m.Msg, m.WParam, m.LParam);
}

void TepRegionForm::InvalidateOwner() {
  if (TWinControl* owner = OwnerWindow()) owner->Invalidate();
}

void TepRegionForm::SetParent(TWinControl* parent) {
  auto* form = dynamic_cast<TCustomForm*>(parent);
  // Only a form, or no parent, is accepted; the form is made borderless and unscaled, and the
  // surface sits at its top-left corner.
  if (parent != nullptr && form == nullptr) throw Exception("Drop the RegionForm on a FORM!");
  TGraphicControl::SetParent(parent);
  if (form) {
    form->SetBorderStyle(bsNone);
    form->SetScaled(false);
  }
  SetTop(0);
  SetLeft(0);
}

// ---- properties ------------------------------------------------------------

void TepRegionForm::Publish(TPublisher& p) {
  p.Bool("Draggable", &TepRegionForm::Draggable, &TepRegionForm::SetDraggable)
      .Bool("ShowTitle", &TepRegionForm::ShowTitle, &TepRegionForm::SetShowTitle)
      .Bool("ShowBevel", &TepRegionForm::ShowBevel, &TepRegionForm::SetShowBevel)
      .Integer("TitleHeight", &TepRegionForm::TitleHeight, &TepRegionForm::SetTitleHeight)
      .Object("Picture", &TepRegionForm::Picture, &TepRegionForm::SetPicture)
      .Object("Mask", &TepRegionForm::Mask, &TepRegionForm::SetMask);
}

void TepRegionForm::SetMask(TBitmap* value) {
  mask_->Assign(value);
  const std::vector<uint8_t> data = CreateRgnFromBmp(mask_.get());
  // An empty mask leaves the current shape alone; otherwise its black pixels become the shape, and
  // the window is first sized to the mask.
  if (data.empty()) return;
  if (TWinControl* owner = OwnerWindow()) owner->SetClientSize(mask_->Width(), mask_->Height());
  NewRegion(data.data(), uint32_t(data.size()));
}

void TepRegionForm::SetPicture(TPicture* value) {
  picture_->Assign(value);
  if (value != nullptr) {
    // A picture replaces the drawn face, so title and bevel are switched off.
    showTitle_ = false;
    showBevel_ = false;
  }
  InvalidateOwner();
}

void TepRegionForm::SetShowTitle(bool value) {
  if (value == showTitle_) return;
  showTitle_ = value;
  InvalidateOwner();
}

void TepRegionForm::SetShowBevel(bool value) {
  if (value == showBevel_) return;
  showBevel_ = value;
  InvalidateOwner();
}

// ---- the shape ----------------------------------------------------------------

void TepRegionForm::DeleteRegions() {
  for (HRGN* r : {&face_, &lightEdge_, &darkEdge_, &title_}) {
    if (*r) DeleteObject(*r);
    *r = nullptr;
  }
}

void TepRegionForm::NewRegion(const uint8_t* data, uint32_t size) {
  // The old shape is deleted only after the new one is made; data shorter than a region header
  // gives no shape, and then the window's region is left as it was.
  HRGN old = shape_;
  DeleteRegions();
  shape_ = size >= sizeof(RGNDATAHEADER) ? ExtCreateRegion(nullptr, size, reinterpret_cast<const RGNDATA*>(data))
                                         : nullptr;
  if (old) DeleteObject(old);
  if (shape_ == nullptr) return;
  // The copies are moved into the surface's coordinates; the bevel edges sit one pixel down-right
  // and up-left of the face.
  face_ = MovedCopy(shape_, -Left(), -Top());
  lightEdge_ = MovedCopy(shape_, 1 - Left(), 1 - Top());
  darkEdge_ = MovedCopy(shape_, -1 - Left(), -1 - Top());
  // Filled over the caption-coloured face, this copy moved down by TitleHeight leaves caption
  // colour only on the shape's parts within TitleHeight of its top edge.
  title_ = MovedCopy(shape_, -Left(), titleHeight_ - Top());
  // The window owns the copy it is given.
  if (TWinControl* owner = OwnerWindow()) {
    SetWindowRgn(owner->Handle(), MovedCopy(shape_, 0, 0), true);
    owner->Invalidate();
  }
}

void TepRegionForm::ReadData(TStream& stream) {
  const std::vector<uint8_t> data = ReadRegionProperty(stream);
  if (!data.empty()) {
    NewRegion(data.data(), uint32_t(data.size()));
    return;
  }
  // No data clears the shape and its copies; the window keeps whatever region it had.
  DeleteRegions();
  if (shape_) DeleteObject(shape_);
  shape_ = nullptr;
}

void TepRegionForm::WriteData(TStream& stream) const { WriteRegionProperty(stream, shape_); }

// ---- painting --------------------------------------------------------------

void TepRegionForm::Paint() {
  if (TGraphic* graphic = picture_->Graphic(); graphic && !graphic->Empty()) {
    Canvas()->Draw(0, 0, graphic);
    return;
  }
  if (shape_ == nullptr) return;
  // Drawn off-screen and copied once; the black outline goes on last, over the bevel.
  TBitmap face;
  face.SetSize(Width(), Height());
  TCanvas* c = face.Canvas();
  c->Brush()->SetColor(clBtnFace);
  c->Rectangle(0, 0, Width(), Height());
  HDC dc = c->Handle();
  if (showTitle_) {
    FillRegion(dc, face_, Application->Active() ? clActiveCaption : clInactiveCaption);
    FillRegion(dc, title_, clBtnFace);
  } else {
    FillRegion(dc, face_, clBtnFace);
  }
  if (showBevel_) {
    FrameRegion(dc, lightEdge_, clBtnHighlight);
    FrameRegion(dc, darkEdge_, clBtnShadow);
  }
  FrameRegion(dc, face_, clBlack);
  Canvas()->Draw(0, 0, &face);
}

// ---- mouse: the whole surface drags the form -------------------------------------

void TepRegionForm::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  if (draggable_) dragging_ = true;
  // The press point is kept for every button; only Draggable lets a press start a drag.
  dragX_ = x;
  dragY_ = y;
}

void TepRegionForm::MouseMove(TShiftState shift, int x, int y) {
  TGraphicControl::MouseMove(shift, x, y);
  TWinControl* parent = Parent();
  if (!dragging_ || parent == nullptr) return;
  // The surface moves with the form, so the pointer's offset from the press point is the travel:
  // press at (10, 10), move to (15, 12), and the form shifts 5 right and 2 down.
  parent->SetBounds(parent->Left() + x - dragX_, parent->Top() + y - dragY_, parent->Width(), parent->Height());
}

void TepRegionForm::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  dragging_ = false;
  TGraphicControl::MouseUp(button, shift, x, y);
}
