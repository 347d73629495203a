// TControl: bounds, visibility, appearance, painting requests, the mouse
// messages and the notifications every control shares; TGraphicControl.
#include <algorithm>

#include "platform/ui/Controls.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"

namespace {

// The windowless control that holds the mouse through its parent's window, set by
// SetCaptureControl.
TControl* gCaptureControl = nullptr;
// Head of a linked list of live TControlWatch objects, newest first.
TControlWatch* gWatches = nullptr;

}  // namespace

// Each watch links itself at the head. When the control is destroyed, ControlDestroyed clears the
// watch's pointer, so code that runs a handler can test `alive` afterwards.
TControlWatch::TControlWatch(TControl* control) : control_(control), next_(gWatches) { gWatches = this; }

TControlWatch::~TControlWatch() {
  // Unlinks this watch wherever it is in the list, not only at the head.
  for (TControlWatch** w = &gWatches; *w != nullptr; w = &(*w)->next_) {
    if (*w == this) {
      *w = next_;
      return;
    }
  }
}

void ControlDestroyed(TControl* control) {
  for (TControlWatch* w = gWatches; w != nullptr; w = w->next_)
    if (w->control_ == control) w->control_ = nullptr;
  // Clears every watch on this control before the application forgets it.
  ApplicationForgetControl(control);
}

// ---- helpers -------------------------------------------------------------------

TShiftState MouseKeysToShiftState(WPARAM keys) {
  TShiftState s = 0;
  if (keys & MK_SHIFT) s |= ssShift;
  if (keys & MK_CONTROL) s |= ssCtrl;
  if (keys & MK_LBUTTON) s |= ssLeft;
  if (keys & MK_RBUTTON) s |= ssRight;
  if (keys & MK_MBUTTON) s |= ssMiddle;
  // Mouse message key flags carry no Alt bit, so Alt is read from the keyboard state; a negative
  // GetKeyState means the key is down.
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  return s;
}

TShiftState KeyboardStateToShiftState() {
  TShiftState s = 0;
  if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  if (GetKeyState(VK_LBUTTON) < 0) s |= ssLeft;
  if (GetKeyState(VK_RBUTTON) < 0) s |= ssRight;
  if (GetKeyState(VK_MBUTTON) < 0) s |= ssMiddle;
  return s;
}

TControl* GetCaptureControl() {
  TControl* result = FindControl(GetCapture());
  // When the window holding the capture is the parent of the recorded windowless control, that
  // control is reported instead of the window.
  if (result != nullptr && gCaptureControl != nullptr && gCaptureControl->Parent() == result)
    result = gCaptureControl;
  return result;
}

void SetCaptureControl(TControl* control) {
  // Any earlier capture is dropped first, including a windowless one.
  ReleaseCapture();
  gCaptureControl = nullptr;
  if (control == nullptr) return;
  if (auto* win = dynamic_cast<TWinControl*>(control)) {
    SetCapture(win->Handle());
    return;
  }
  // A windowless control captures through its parent's window and is recorded in gCaptureControl;
  // one without a parent gets no capture.
  if (control->Parent() != nullptr) {
    gCaptureControl = control;
    SetCapture(control->Parent()->Handle());
  }
}

TCustomForm* GetParentForm(const TControl* control) {
  TCustomForm* form = nullptr;
  // Walks up from the control itself and returns the first TCustomForm found, or nullptr when none
  // is found.
  for (const TControl* c = control; c != nullptr; c = c->Parent()) {
    if (auto* f = dynamic_cast<const TCustomForm*>(c)) form = const_cast<TCustomForm*>(f);
    if (form != nullptr) return form;
  }
  return nullptr;
}

// ---- TControlCanvas --------------------------------------------------------------

TControlCanvas::~TControlCanvas() {
  *alive_ = false;
  FreeHandle();
}

void TControlCanvas::FreeHandle() {
  if (acquired_ == nullptr) return;
  // The canvas handle is cleared only if it is still the borrowed context; a context set later, as
  // by PaintOn, is left alone.
  if (Handle() == acquired_) SetHandle(nullptr);
  ReleaseDC(window_, acquired_);
  acquired_ = nullptr;
  window_ = 0;
}

void TControlCanvas::CreateHandle() {
  // Drawing outside a paint: a context of the window (the parent's for a
  // windowless control, moved and clipped to it), kept until the loop turns.
  TWinControl* win = dynamic_cast<TWinControl*>(control_);
  TWinControl* owner = win != nullptr ? win : control_->Parent();
  if (owner == nullptr) return;
  window_ = owner->Handle();
  acquired_ = GetDC(window_);
  if (acquired_ == nullptr) return;
  if (win == nullptr) {
    // For a windowless control, the parent's context is shifted by -Left, -Top so that the
    // control's (0, 0) lands on its own spot, then clipped to its size. At Left 10, Top 5, its
    // point (0, 0) draws at (10, 5) in the parent.
    SetWindowOrgEx(acquired_, -control_->Left(), -control_->Top(), nullptr);
    IntersectClipRect(acquired_, 0, 0, control_->Width(), control_->Height());
  }
  SetHandle(acquired_);
  // The posted task holds a copy of alive_, which the destructor sets to false, so the task skips
  // FreeHandle on a canvas that no longer exists.
  std::shared_ptr<bool> alive = alive_;
  MainLoop().Post([this, alive] {
    if (*alive) FreeHandle();
  });
}

// ---- TControl ----------------------------------------------------------------

TControl::TControl(TComponent* owner) : TComponent(owner), font_(std::make_unique<TFont>()) {
  // Any change to the font, except one made by CMParentFontChanged, detaches the control from its
  // parent's font through FontChanged.
  font_->OnChange = [this](TObject* sender) { FontChanged(sender); };
}

TControl::~TControl() {
  // Order matters: watches are cleared before capture and the parent's list drop the control, so
  // handlers still on the stack see `alive` false.
  Destroying();
  CancelDragIfSource();
  ControlDestroyed(this);
  if (gCaptureControl == this) SetCaptureControl(nullptr);
  if (parent_ != nullptr) parent_->RemoveControl(this);
}

void TControl::Publish(TPublisher& p) {
  p.Integer("Left", &TControl::Left, &TControl::SetLeft)
      .Integer("Top", &TControl::Top, &TControl::SetTop)
      .Integer("Width", &TControl::Width, &TControl::SetWidth)
      .Integer("Height", &TControl::Height, &TControl::SetHeight)
      .Integer("Cursor", &TControl::Cursor, &TControl::SetCursor, "TCursor")
      .String("Hint", &TControl::Hint, &TControl::SetHint);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  // Setting the same parent again does nothing; making the control its own parent throws.
  if (parent == this) throw EInvalidOperation("A control cannot be its own parent");
  if (parent_ != nullptr) parent_->RemoveControl(this);
  if (parent != nullptr) parent->InsertControl(this);
}

void TControl::ConstrainSize(int& width, int& height) const {
  // A limit of 0 means none. Max limits are applied after min limits, so when they conflict the
  // max wins: with MinWidth 50 and MaxWidth 40, a width of 30 becomes 50 and then 40. Sizes never
  // go negative.
  if (constraints_.MinWidth > 0) width = std::max(width, constraints_.MinWidth);
  if (constraints_.MinHeight > 0) height = std::max(height, constraints_.MinHeight);
  if (constraints_.MaxWidth > 0) width = std::min(width, constraints_.MaxWidth);
  if (constraints_.MaxHeight > 0) height = std::min(height, constraints_.MaxHeight);
  width = std::max(width, 0);
  height = std::max(height, 0);
}

void TControl::SetConstraints(const TSizeConstraints& c) {
  constraints_ = c;
  SetBounds(left_, top_, width_, height_);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  ConstrainSize(width, height);
  // Compared after constraining, so a request that clamps to the current bounds does nothing.
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  // The old area is invalidated with the old bounds and erased; the Invalidate after the fields
  // change covers the new area.
  InvalidateControl(visible_, false);
  const bool moved = left != left_ || top != top_;
  const bool sized = width != width_ || height != height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Invalidate();
  if (moved) Perform(WM_MOVE, 0, MAKELPARAM(left, top));
  if (sized) Perform(WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
  RequestAlign();
  // Resize (OnResize) runs last, after WM_SIZE and alignment, and only when the size changed.
  if (sized) Resize();
}

// Sets the fields without messages, repaint or alignment.
void TControl::UpdateBoundsFields(const TRect& r) {
  left_ = r.Left;
  top_ = r.Top;
  width_ = r.Width();
  height_ = r.Height();
}

void TControl::SetClientSize(int width, int height) {
  const TRect client = ClientRect();
  // Keeps the frame around the client area: with a width of 100, a client width of 96 and a wanted
  // client width of 200, the new width is 204.
  SetBounds(left_, top_, width_ - client.Width() + width, height_ - client.Height() + height);
}

TPoint TControl::ClientOrigin() const {
  // Sums Left and Top up the parent chain; a control without a parent uses its own Left and Top.
  if (parent_ == nullptr) return {left_, top_};
  TPoint p = parent_->ClientOrigin();
  return {p.X + left_, p.Y + top_};
}

TPoint TControl::ClientToScreen(TPoint p) const {
  const TPoint o = ClientOrigin();
  return {p.X + o.X, p.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint p) const {
  const TPoint o = ClientOrigin();
  return {p.X - o.X, p.Y - o.Y};
}

void TControl::SetAlign(TAlign value) {
  if (value == align_) return;
  align_ = value;
  RequestAlign();
}

void TControl::RequestAlign() {
  if (parent_ != nullptr) parent_->AlignControl(this);
}

void TControl::SetVisible(bool value) {
  if (value == visible_) return;
  visible_ = value;
  Perform(CM_VISIBLECHANGED, value ? 1 : 0, 0);
  RequestAlign();
}

void TControl::Show() { SetVisible(true); }

// Showing needs this control and every ancestor to be visible; in this version a control without a
// parent never counts as showing.
bool TControl::Showing() const { return visible_ && parent_ != nullptr && parent_->Showing(); }

void TControl::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  Perform(CM_ENABLEDCHANGED, 0, 0);
}

void TControl::SetColor(TColor value) {
  // Setting the current colour still detaches the control from its parent's colour, but sends no
  // message.
  if (value == color_) {
    parentColor_ = false;
    return;
  }
  color_ = value;
  parentColor_ = false;
  Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool value) {
  if (value == parentColor_) return;
  parentColor_ = value;
  // Only turning it on with a parent pulls in the parent's colour; turning it off keeps the
  // current colour.
  if (value && parent_ != nullptr) Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TControl::SetParentFont(bool value) {
  if (value == parentFont_) return;
  parentFont_ = value;
  if (value && parent_ != nullptr) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TControl::FontChanged(TObject*) {
  // changingFont_ is set only while the parent's font is being copied, so that copy keeps
  // ParentFont on.
  if (!changingFont_) parentFont_ = false;
  Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetText(const std::string& value) {
  // Compared with GetText, which a derived class may compute, so setting the shown text again
  // sends nothing.
  if (GetText() == value) return;
  SetTextValue(value);
  Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::SetTextValue(const std::string& value) { text_ = value; }

void TControl::SetShowHint(bool value) {
  showHint_ = value;
  parentShowHint_ = false;
}

void TControl::SetParentShowHint(bool value) {
  if (value == parentShowHint_) return;
  parentShowHint_ = value;
  if (value && parent_ != nullptr) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

void TControl::SetCursor(TCursor value) {
  if (value == cursor_) return;
  cursor_ = value;
  Perform(CM_CURSORCHANGED, 0, 0);
}

// ---- painting ------------------------------------------------------------------

void TControl::InvalidateControl(bool isVisible, bool isOpaque) {
  // Nothing is invalidated while hidden, without a parent, or before the parent has a window.
  if (!isVisible || parent_ == nullptr || !parent_->HandleAllocated()) return;
  const TRect r = BoundsRect();
  // The background is erased unless this control or its parent paints its whole area (csOpaque).
  const bool erase = !(isOpaque || (parent_->ControlStyle() & csOpaque));
  InvalidateRect(parent_->Handle(), &r, erase);
}

void TControl::Invalidate() { InvalidateControl(visible_, (controlStyle_ & csOpaque) != 0); }

void TControl::Update() {
  if (parent_ != nullptr) parent_->Update();
}

void TControl::Repaint() {
  if (!visible_ || parent_ == nullptr || !parent_->HandleAllocated()) return;
  // An opaque control is painted at once on a parent context clipped to it; any other control is
  // invalidated and waits for the parent's Update.
  if (controlStyle_ & csOpaque) {
    HWND window = parent_->Handle();
    HDC dc = GetDC(window);
    IntersectClipRect(dc, left_, top_, left_ + width_, top_ + height_);
    parent_->PaintControls(dc, this);
    ReleaseDC(window, dc);
  } else {
    Invalidate();
    Update();
  }
}

void TControl::BringToFront() {
  if (parent_ == nullptr) return;
  // Alignment is held off while the order changes, so a single pass happens when EnableAlign runs.
  parent_->DisableAlign();
  if (auto* win = dynamic_cast<TWinControl*>(this)) {
    auto& list = parent_->winControls_;
    list.erase(std::remove(list.begin(), list.end(), win), list.end());
    list.push_back(win);
    if (win->HandleAllocated()) SetWindowPos(win->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  } else {
    auto& list = parent_->controls_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    list.push_back(this);
    // A windowless control moved to the end now covers its siblings, so it repaints without
    // erasing.
    InvalidateControl(visible_, true);
  }
  parent_->EnableAlign();
}

void TControl::SendToBack() {
  if (parent_ == nullptr) return;
  if (auto* win = dynamic_cast<TWinControl*>(this)) {
    auto& list = parent_->winControls_;
    list.erase(std::remove(list.begin(), list.end(), win), list.end());
    list.insert(list.begin(), win);
    if (win->HandleAllocated()) SetWindowPos(win->Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  } else {
    auto& list = parent_->controls_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    list.insert(list.begin(), this);
    // Unlike BringToFront, this path does not hold alignment off, and the area is erased because
    // siblings may now cover it.
    InvalidateControl(visible_, false);
  }
}

// ---- messages --------------------------------------------------------------------

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
  TMessage m{msg, wParam, lParam, 0};
  WndProc(m);
  return m.Result;
}

void TControl::WndProc(TMessage& m) {
  // With automatic drag mode, a left press or double click on an enabled control starts a drag
  // before the message is handled.
  if ((m.Msg == WM_LBUTTONDOWN || m.Msg == WM_LBUTTONDBLCLK) && dragMode_ == dmAutomatic && enabled_ &&
      !Dragging()) {
    BeginDrag(false);
  }
  // Without csDoubleClicks, a double click is treated as another single press.
  if (m.Msg == WM_LBUTTONDBLCLK && !(controlStyle_ & csDoubleClicks)) m.Msg = WM_LBUTTONDOWN;
  Dispatch(m);
}

void TControl::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case WM_MOUSEMOVE: WMMouseMove(m); break;
    case WM_LBUTTONDOWN: WMLButtonDown(m); break;
    case WM_LBUTTONDBLCLK: WMLButtonDblClk(m); break;
    case WM_LBUTTONUP: WMLButtonUp(m); break;
    case WM_RBUTTONDOWN: WMRButtonDown(m); break;
    case WM_RBUTTONDBLCLK: WMRButtonDblClk(m); break;
    case WM_RBUTTONUP: WMRButtonUp(m); break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: WMMButtonDown(m); break;
    case WM_MBUTTONUP: WMMButtonUp(m); break;
    case WM_MOVE: WMMove(m); break;
    case WM_SIZE: WMSize(m); break;
    case WM_CANCELMODE: WMCancelMode(m); break;
    case CM_ENABLEDCHANGED: CMEnabledChanged(m); break;
    case CM_VISIBLECHANGED: CMVisibleChanged(m); break;
    case CM_TEXTCHANGED: CMTextChanged(m); break;
    case CM_FONTCHANGED: CMFontChanged(m); break;
    case CM_COLORCHANGED: CMColorChanged(m); break;
    case CM_PARENTFONTCHANGED: CMParentFontChanged(m); break;
    case CM_PARENTCOLORCHANGED: CMParentColorChanged(m); break;
    case CM_PARENTSHOWHINTCHANGED: CMParentShowHintChanged(m); break;
    case CM_MOUSEENTER: CMMouseEnter(m); break;
    case CM_MOUSELEAVE: CMMouseLeave(m); break;
    case CM_HITTEST: CMHitTest(m); break;
    case WM_PAINT:
      // Only a windowless graphic control paints from WM_PAINT here; any other control passes it
      // to DefaultHandler.
      if (auto* graphic = dynamic_cast<TGraphicControl*>(this)) {
        graphic->WMPaint(m);
      } else {
        DefaultHandler(m);
      }
      break;
    default: DefaultHandler(m); break;
  }
}

void TControl::DefaultHandler(TMessage&) {}

void TControl::DoMouseDown(TMessage& m, TMouseButton button, TShiftState extra) {
  // csNoStdEvents stops only the MouseDown event; the caller has already set capture and the click
  // flag.
  if (controlStyle_ & csNoStdEvents) return;
  MouseDown(button, MouseKeysToShiftState(m.WParam) | extra, GET_X_LPARAM(m.LParam),
            GET_Y_LPARAM(m.LParam));
}

void TControl::DoMouseUp(TMessage& m, TMouseButton button) {
  if (controlStyle_ & csNoStdEvents) return;
  MouseUp(button, MouseKeysToShiftState(m.WParam), GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
}

void TControl::WMMouseMove(TMessage& m) {
  if (controlStyle_ & csNoStdEvents) return;
  MouseMove(MouseKeysToShiftState(m.WParam), GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
}

void TControl::WMLButtonDown(TMessage& m) {
  if (controlStyle_ & csCaptureMouse) SetMouseCapture(true);
  // csClicked marks a press on this control, so that the release can decide whether it was a
  // click.
  if (controlStyle_ & csClickEvents) controlState_ |= csClicked;
  DoMouseDown(m, mbLeft, 0);
}

void TControl::WMLButtonDblClk(TMessage& m) {
  if (controlStyle_ & csCaptureMouse) SetMouseCapture(true);
  TControlWatch alive(this);
  // DblClick may destroy the control, so the press is reported only if it survived.
  if (controlStyle_ & csClickEvents) DblClick();
  if (alive) DoMouseDown(m, mbLeft, ssDouble);
}

void TControl::WMLButtonUp(TMessage& m) {
  if (controlStyle_ & csCaptureMouse) SetMouseCapture(false);
  TControlWatch alive(this);
  if (controlState_ & csClicked) {
    controlState_ &= ~csClicked;
    // A click needs the press here and the release inside the client area; dragging off the
    // control and releasing outside gives no click.
    if (PtInRect(ClientRect(), PointFromLParam(m.LParam))) Click();
  }
  if (alive) DoMouseUp(m, mbLeft);
}

void TControl::WMRButtonDown(TMessage& m) { DoMouseDown(m, mbRight, 0); }
void TControl::WMRButtonDblClk(TMessage& m) { DoMouseDown(m, mbRight, ssDouble); }
void TControl::WMRButtonUp(TMessage& m) {
  TControlWatch alive(this);
  DoMouseUp(m, mbRight);
  // The popup menu opens at the screen point of the release, after MouseUp, and only if the
  // control survived it.
  if (!alive || popupMenu_ == nullptr) return;
  TPoint at = ClientToScreen({GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)});
  popupMenu_->Popup(at.X, at.Y);
}

void TControl::SetPopupMenu(TPopupMenu* value) {
  if (value == popupMenu_) return;
  if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
  popupMenu_ = value;
  // Registers for the menu's destruction, so Notification can clear the pointer.
  if (popupMenu_) popupMenu_->FreeNotification(this);
}

void TControl::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // A destroyed popup menu is forgotten, so a later right click does not use it.
  if (operation == opRemove && component == popupMenu_) popupMenu_ = nullptr;
}
// A middle double click arrives as a press with ssDouble added.
void TControl::WMMButtonDown(TMessage& m) { DoMouseDown(m, mbMiddle, m.Msg == WM_MBUTTONDBLCLK ? TShiftState{ssDouble} : 0u); }
void TControl::WMMButtonUp(TMessage& m) { DoMouseUp(m, mbMiddle); }
void TControl::WMMove(TMessage&) {}
void TControl::WMSize(TMessage&) {}

void TControl::WMCancelMode(TMessage&) {
  if (MouseCapture()) {
    SetMouseCapture(false);
    // Drops capture and a pending click, so a release after the cancel does not click.
    controlState_ &= ~(csClicked | csLButtonDown);
  }
}

void TControl::CMEnabledChanged(TMessage&) { Invalidate(); }
void TControl::CMVisibleChanged(TMessage&) {
  // Hiding erases the old area so the parent shows through; showing an opaque control skips the
  // erase.
  InvalidateControl(true, visible_ && (controlStyle_ & csOpaque));
}
void TControl::CMTextChanged(TMessage&) {}
void TControl::CMFontChanged(TMessage&) { Invalidate(); }
void TControl::CMColorChanged(TMessage&) { Invalidate(); }

void TControl::CMParentFontChanged(TMessage& m) {
  if (!parentFont_) return;
  // A non-zero WParam means LParam carries the font to copy; otherwise the parent's font is used.
  TFont* source = m.WParam != 0 ? reinterpret_cast<TFont*>(m.LParam) : parent_ != nullptr ? parent_->Font() : nullptr;
  if (source == nullptr) return;
  changingFont_ = true;
  font_->Assign(source);
  changingFont_ = false;
}

void TControl::CMParentColorChanged(TMessage& m) {
  if (!parentColor_) return;
  // As with fonts, a non-zero WParam carries the colour in LParam. Without one and without a
  // parent, the control keeps its own colour, and the equality check below then returns.
  const TColor c = m.WParam != 0 ? TColor(m.LParam) : parent_ != nullptr ? parent_->Color() : color_;
  if (c == color_) return;
  color_ = c;
  Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::CMParentShowHintChanged(TMessage&) {
  if (parentShowHint_ && parent_ != nullptr) showHint_ = parent_->ShowHint();
}

void TControl::CMMouseEnter(TMessage&) {
  if (OnMouseEnter) OnMouseEnter(this);
}

void TControl::CMMouseLeave(TMessage&) {
  if (OnMouseLeave) OnMouseLeave(this);
}

void TControl::CMHitTest(TMessage& m) { m.Result = HTCLIENT; }

// ---- events --------------------------------------------------------------------

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

bool TControl::MouseCapture() const { return GetCaptureControl() == this; }

void TControl::SetMouseCapture(bool value) {
  // Does nothing when the control already holds, or already lacks, the capture.
  if (value == MouseCapture()) return;
  SetCaptureControl(value ? this : nullptr);
}

// ---- TGraphicControl ---------------------------------------------------------------

TGraphicControl::TGraphicControl(TComponent* owner)
    : TControl(owner), canvas_(std::make_unique<TControlCanvas>(this)) {}

// Releases any borrowed context here, before the canvas member and the TControl base are
// destroyed.
TGraphicControl::~TGraphicControl() { canvas_->FreeHandle(); }

void TGraphicControl::WMPaint(TMessage& m) {
  // WParam carries the paint context, and Paint draws on it through the canvas; a WParam of 0
  // paints nothing.
  if (m.WParam != 0) canvas_->PaintOn(reinterpret_cast<HDC>(m.WParam), [this] { Paint(); });
}
