// TWinControl: the window, the children, painting, alignment and the
// messages of windowed controls; TCustomControl.
#include <algorithm>

#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"

namespace {

// Window property under which each window keeps its TWinControl pointer; FromHandle reads it back.
constexpr const char* kControlProp = "TWinControl";
// Set only around CreateWindowExA, so ControlWindowProc can bind messages sent during creation,
// before SetPropA has run, to the right control. A nested creation saves and restores the outer
// value.
TWinControl* gCreating = nullptr;  // the control whose window is being made

}  // namespace

// Null for windows no TWinControl made, and after WMDestroy removed the property.
TWinControl* TWinControl::FromHandle(HWND hwnd) {
  return static_cast<TWinControl*>(GetPropA(hwnd, kControlProp));
}

// Walks up the window parents until one belongs to a control, so a handle of a foreign child
// window maps to the control containing it.
TWinControl* FindControl(HWND hwnd) {
  for (; hwnd != 0; hwnd = GetParent(hwnd))
    if (TWinControl* c = TWinControl::FromHandle(hwnd)) return c;
  return nullptr;
}

LRESULT TWinControl::ControlWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  TWinControl* control = FromHandle(hwnd);
  // First message for a window still being created: bind it now, before CreateWindowExA returns,
  // so messages sent during creation reach the control.
  if (control == nullptr && gCreating != nullptr) {
    control = gCreating;
    control->handle_ = hwnd;
    SetPropA(hwnd, kControlProp, control);
  }
  // Windows with no control get the system's default handling.
  if (control == nullptr) return DefWindowProcA(hwnd, msg, wParam, lParam);
  TMessage m{msg, wParam, lParam, 0};
  // Exceptions are not let through the window procedure into the system; they go to the
  // application's handler, and the message returns whatever Result held by then.
  try {
    control->WndProc(m);
  } catch (const std::exception& e) {
    Application->HandleException(e);
  }
  return m.Result;
}

// ---- life ------------------------------------------------------------------------

TWinControl::TWinControl(TComponent* owner) : TControl(owner), brush_(std::make_unique<TBrush>()) {
  // The background brush starts in the control's colour; CMColorChanged keeps them in step.
  brush_->SetColor(Color());
}

TWinControl::~TWinControl() {
  Destroying();
  // Out of the parent while this is still a windowed control: the parent
  // keeps its windowed children in a list of their own.
  if (parent_ != nullptr) parent_->RemoveControl(this);
  // The whole window tree goes (children first, see DestroyHandle) before any child object is
  // deleted.
  if (handle_ != 0) DestroyHandle();
  // Deletes from the back; each RemoveControl shrinks ControlCount, so the loop ends when no child
  // is left. Windowed children come last in the Controls order, so they go first.
  while (ControlCount() > 0) {
    TControl* child = Controls(ControlCount() - 1);
    RemoveControl(child);
    delete child;
  }
}

void TWinControl::Publish(TPublisher& p) {
  p.Bool("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop)
      .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, "TTabOrder")
      .Event("OnKeyDown", &TWinControl::OnKeyDown, &TWinControl::OnKeyDown, "TKeyEvent")
      .Event("OnKeyPress", &TWinControl::OnKeyPress, &TWinControl::OnKeyPress, "TKeyPressEvent")
      .Event("OnKeyUp", &TWinControl::OnKeyUp, &TWinControl::OnKeyUp, "TKeyEvent")
      .Event("OnEnter", &TWinControl::OnEnter, &TWinControl::OnEnter)
      .Event("OnExit", &TWinControl::OnExit, &TWinControl::OnExit);
}

// ---- children ------------------------------------------------------------------------

TControl* TWinControl::Controls(int index) const {
  // Indexes run over windowless children first, then windowed ones: with 2 in controls_ and 3 in
  // winControls_, index 3 is winControls_[1].
  if (index < 0 || index >= ControlCount()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  if (size_t(index) < controls_.size()) return controls_[size_t(index)];
  return winControls_[size_t(index) - controls_.size()];
}

void TWinControl::InsertControl(TControl* control) {
  // Inserting a control that already has this parent does nothing.
  if (control == nullptr || control->parent_ == this) return;
  control->parent_ = this;
  // Windowed children also join the tab list, in insertion order.
  if (auto* win = dynamic_cast<TWinControl*>(control)) {
    winControls_.push_back(win);
    tabList_.push_back(win);
  } else {
    controls_.push_back(control);
  }
  // Lets the child take the parent's colour, font and ShowHint if it follows them.
  control->Perform(CM_PARENTCOLORCHANGED, 0, 0);
  control->Perform(CM_PARENTFONTCHANGED, 0, 0);
  control->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
  // A windowed child gets its window now if the parent is showing; a windowless one only asks for
  // its area to be repainted.
  if (auto* win = dynamic_cast<TWinControl*>(control)) {
    win->UpdateShowing();
  } else {
    control->InvalidateControl(control->Visible(), true);
  }
  Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(control), 1);
  // The new child takes its aligned place straight away.
  AlignControl(control);
}

void TWinControl::RemoveControl(TControl* control) {
  if (control == nullptr || control->parent_ != this) return;
  // The form gets to move the focus off the control before it leaves.
  if (TCustomForm* form = GetParentForm(this)) form->DefocusControl(control, true);
  if (auto* win = dynamic_cast<TWinControl*>(control)) {
    // Its window is a child of this window, so it is destroyed here and the control stops showing.
    if (win->handle_ != 0) win->DestroyHandle();
    win->showing_ = false;
    winControls_.erase(std::remove(winControls_.begin(), winControls_.end(), win), winControls_.end());
    tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), win), tabList_.end());
  } else {
    // The area it covered is repainted before it leaves the list.
    control->InvalidateControl(control->Visible(), false);
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  }
  control->parent_ = nullptr;
  Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(control), 0);
  // The remaining aligned controls close the gap.
  Realign();
}

// True for the control itself and for any of its descendants.
bool TWinControl::ContainsControl(TControl* control) const {
  for (TControl* c = control; c != nullptr; c = c->Parent())
    if (c == this) return true;
  return false;
}

// Windowed children are searched first, then windowless ones, each from last to first, so later
// entries win. A child can still decline the point through CM_HITTEST, which gets it relative to
// the child's top-left.
TControl* TWinControl::ControlAtPos(TPoint pos, bool allowDisabled, bool allowWinControls) const {
  auto hits = [&](TControl* c) {
    if (!c->Visible() || (!c->Enabled() && !allowDisabled) || !PtInRect(c->BoundsRect(), pos)) return false;
    return c->Perform(CM_HITTEST, 0, MAKELPARAM(pos.X - c->Left(), pos.Y - c->Top())) != 0;
  };
  if (allowWinControls) {
    for (auto it = winControls_.rbegin(); it != winControls_.rend(); ++it)
      if (hits(*it)) return *it;
  }
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
    if (hits(*it)) return *it;
  return nullptr;
}

// The same message goes to each child in Controls order, stopping at the first that sets a
// non-zero Result.
void TWinControl::Broadcast(TMessage& message) {
  for (int i = 0; i < ControlCount(); ++i) {
    Controls(i)->WndProc(message);
    if (message.Result != 0) return;
  }
}

void TWinControl::NotifyControls(UINT msg) {
  TMessage m{msg, 0, 0, 0};
  Broadcast(m);
}

// ---- the window -----------------------------------------------------------------

HWND TWinControl::Handle() {
  // Windows are made lazily on the first request, which may in turn make the parent's windows.
  if (handle_ == 0) CreateHandle();
  return handle_;
}

void TWinControl::CreateParams(TCreateParams& params) {
  params.Caption = TControl::GetText();
  // Clipping children and siblings keeps this window's painting out of their areas.
  params.Style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  if (tabStop_) params.Style |= WS_TABSTOP;
  if (!Enabled()) params.Style |= WS_DISABLED;
  params.X = Left();
  params.Y = Top();
  params.Width = Width();
  params.Height = Height();
  // The window class is named after the control's class.
  params.WinClassName = ClassName();
}

void TWinControl::CreateHandle() {
  if (handle_ != 0) return;
  CreateWnd();
  OrderHandles();
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  if (parent_ != nullptr) params.WndParent = parent_->Handle();
  if (handle_ != 0) return;  // the parent made it while making its own
  // A child window needs a parent window; rather than create one without, it throws.
  if ((params.Style & WS_CHILD) && params.WndParent == 0)
    throw EInvalidOperation("Control '" + Name() + "' has no parent window");
  // Saved so that a creation started from inside another restores the outer control afterwards.
  TWinControl* outer = gCreating;
  gCreating = this;
  const HWND h = CreateWindowExA(params.ExStyle, params.WinClassName.c_str(), params.Caption.c_str(),
                                 params.Style, params.X, params.Y, params.Width, params.Height,
                                 params.WndParent, &TWinControl::ControlWindowProc, this);
  gCreating = outer;
  // On failure gCreating is already restored and handle_ stays zero.
  if (h == 0) throw EOutOfResources("Error creating window for '" + Name() + "'");
  // ControlWindowProc may already have set handle_ and the property during creation; here they get
  // the same values again.
  handle_ = h;
  SetPropA(h, kControlProp, this);
}

// A new window lies above its siblings; when a sibling later in the list
// already has a window, the windows are stacked again in the list's order.
void TWinControl::OrderHandles() {
  if (parent_ == nullptr || handle_ == 0) return;
  auto& list = parent_->winControls_;
  auto self = std::find(list.begin(), list.end(), this);
  // If no later sibling has a window, the new one on top already matches the list order. Otherwise
  // each windowed sibling from this one on is raised in turn, so the last ends on top. Example:
  // list A, B, C, where A and C have windows; B's new window is raised, then C, leaving C over B
  // over A.
  if (std::none_of(self + 1, list.end(), [](TWinControl* c) { return c->handle_ != 0; })) return;
  for (auto it = self; it != list.end(); ++it) {
    if ((*it)->handle_ != 0)
      SetWindowPos((*it)->handle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

void TWinControl::DestroyWnd() {
  const HWND h = handle_;
  DestroyWindow(h);
}

void TWinControl::DestroyHandle() {
  if (handle_ == 0) return;
  // Each child's own DestroyHandle runs, so its handle_ and showing_ are reset too, at every
  // level.
  for (TWinControl* child : winControls_)
    if (child->handle_ != 0) child->DestroyHandle();
  DestroyWnd();
  handle_ = 0;
  showing_ = false;
}

void TWinControl::RecreateWnd() {
  // A control without a window is left alone; otherwise its window comes back only if it is
  // showing.
  if (handle_ == 0) return;
  DestroyHandle();
  UpdateShowing();
}

bool TWinControl::Showing() const { return showing_; }

void TWinControl::UpdateShowing() {
  // A form without a parent stands on the desktop: it shows when visible.
  const bool showing =
      Visible() && (parent_ != nullptr ? parent_->Showing() : dynamic_cast<TCustomForm*>(this) != nullptr);
  // Windows are made lazily, when the control first shows.
  if (showing && handle_ == 0) CreateHandle();
  if (showing != showing_) {
    showing_ = showing;
    // CMShowingChanged shows or hides the window to match.
    Perform(CM_SHOWINGCHANGED, 0, 0);
  }
  // Iterates a copy, so changes to the children list during a child's update do not upset the
  // loop.
  for (TWinControl* child : std::vector<TWinControl*>(winControls_)) child->UpdateShowing();
}

void TWinControl::CMShowingChanged(TMessage&) {
  // SW_SHOWNA shows the window without activating it.
  if (handle_ != 0) ShowWindow(handle_, showing_ ? SW_SHOWNA : SW_HIDE);
}

TPoint TWinControl::ClientOrigin() const {
  if (handle_ != 0) {
    TPoint p{0, 0};
    ::ClientToScreen(handle_, &p);
    return p;
  }
  // Without a window the position comes from the control's own bounds.
  return TControl::ClientOrigin();
}

TRect TWinControl::ClientRect() const {
  if (handle_ != 0) {
    TRect r;
    GetClientRect(handle_, &r);
    return r;
  }
  return TControl::ClientRect();
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  ConstrainSize(width, height);
  // ConstrainSize may change width and height first; a size that ends up unchanged, at the same
  // place, does nothing.
  if (left == Left() && top == Top() && width == Width() && height == Height()) return;
  if (handle_ != 0) {
    // The window reports its new place (WM_WINDOWPOSCHANGED, WM_SIZE).
    SetWindowPos(handle_, 0, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    // Without a window nothing reports the change, so the fields are updated here, and children
    // realign only when the size changed.
    const bool sized = width != Width() || height != Height();
    UpdateBoundsFields(Bounds(left, top, width, height));
    if (sized) {
      Realign();
      Resize();
    }
  }
  RequestAlign();
}

// ---- painting ------------------------------------------------------------------------

void TWinControl::Invalidate() {
  // Opaque controls cover every pixel, so their background is not erased first.
  if (handle_ != 0) InvalidateRect(handle_, nullptr, !(ControlStyle() & csOpaque));
}

void TWinControl::Update() {
  if (handle_ != 0) UpdateWindow(handle_);
}

void TWinControl::Repaint() {
  Invalidate();
  Update();
}

// Default painting by the system's window procedure on the given DC; TCustomControl replaces this
// with Paint.
void TWinControl::PaintWindow(HDC dc) {
  TMessage m{WM_PAINT, reinterpret_cast<WPARAM>(dc), 0, 0};
  DefaultHandler(m);
}

// Paints windowless children from first onward (all when first is null), in list order so later
// ones paint over earlier ones. Children outside the clip box are skipped. Each gets the DC with
// its origin at its own top-left and clipped to its size: a child at (10,20) sized 30x15 draws in
// 0..30 by 0..15.
void TWinControl::PaintControls(HDC dc, TControl* first) {
  size_t start = 0;
  if (first != nullptr) {
    auto it = std::find(controls_.begin(), controls_.end(), first);
    // A first that is not a windowless child of this control paints nothing.
    if (it == controls_.end()) return;
    start = size_t(it - controls_.begin());
  }
  TRect clip;
  GetClipBox(dc, &clip);
  for (size_t i = start; i < controls_.size(); ++i) {
    TControl* c = controls_[i];
    TRect part;
    if (!c->Visible() || !IntersectRect(part, c->BoundsRect(), clip)) continue;
    // Saving and restoring the DC keeps each child's origin and clip from leaking into the next.
    const int saved = SaveDC(dc);
    TPoint org;
    GetWindowOrgEx(dc, &org);
    SetWindowOrgEx(dc, org.X - c->Left(), org.Y - c->Top(), nullptr);
    IntersectClipRect(dc, 0, 0, c->Width(), c->Height());
    c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    RestoreDC(dc, saved);
  }
}

// Draws the control and its visible windowed descendants onto any DC at (x,y) by sending erase and
// paint messages directly. Windowless children come through WMPaint.
void TWinControl::PaintTo(HDC dc, int x, int y) {
  const int saved = SaveDC(dc);
  TPoint org;
  GetWindowOrgEx(dc, &org);
  SetWindowOrgEx(dc, org.X - x, org.Y - y, nullptr);
  IntersectClipRect(dc, 0, 0, Width(), Height());
  TMessage erase{WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0, 0};
  WndProc(erase);
  TMessage paint{WM_PAINT, reinterpret_cast<WPARAM>(dc), 0, 0};
  WndProc(paint);
  for (TWinControl* child : winControls_)
    if (child->Visible()) child->PaintTo(dc, child->Left(), child->Top());
  RestoreDC(dc, saved);
}

void TWinControl::WMPaint(TMessage& m) {
  PAINTSTRUCT ps;
  HDC dc = reinterpret_cast<HDC>(m.WParam);
  // A non-null WParam means a caller such as PaintTo supplies the DC; only a real WM_PAINT uses
  // BeginPaint and EndPaint.
  const bool own = dc == nullptr;
  if (own) dc = BeginPaint(handle_, &ps);
  try {
    if (controls_.empty()) {
      PaintWindow(dc);
    } else {
      // The opaque windowless children cover their areas: the window does
      // not paint there.
      const int saved = SaveDC(dc);
      // ExcludeClipRect returns what kind of region is left; once it is NULLREGION every pixel is
      // covered and the window's own painting is skipped.
      int clip = SIMPLEREGION;
      for (TControl* c : controls_) {
        if (c->Visible() && (c->ControlStyle() & csOpaque)) {
          clip = ExcludeClipRect(dc, c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height());
          if (clip == NULLREGION) break;
        }
      }
      if (clip != NULLREGION) PaintWindow(dc);
      RestoreDC(dc, saved);
    }
    PaintControls(dc, nullptr);
  } catch (...) {
    // EndPaint pairs with BeginPaint even when painting throws.
    if (own) EndPaint(handle_, &ps);
    throw;
  }
  if (own) EndPaint(handle_, &ps);
}

void TWinControl::WMEraseBkgnd(TMessage& m) {
  const TRect r = ClientRect();
  ::FillRect(reinterpret_cast<HDC>(m.WParam), &r, brush_->Handle());
  // Returning 1 tells the system the background has been erased.
  m.Result = 1;
}

// ---- alignment --------------------------------------------------------------------

void TWinControl::EnableAlign() {
  // Alignment asked for while disabled is only remembered in csAlignmentNeeded, and is run once
  // when the last EnableAlign brings the level back to zero.
  if (--alignLevel_ == 0 && (ControlState() & csAlignmentNeeded)) Realign();
}

void TWinControl::Realign() { AlignControl(nullptr); }

void TWinControl::AlignControl(TControl* control) {
  // Nothing is aligned while the control is being destroyed.
  if (ComponentState() & csDestroying) return;
  if (alignLevel_ != 0) {
    SetControlState(ControlState() | csAlignmentNeeded);
    return;
  }
  // Disabled around its own work: requests raised while children are placed only set the flag,
  // which is cleared afterwards, so they do not run again.
  DisableAlign();
  TRect rect = ClientRect();
  AlignControls(control, rect);
  SetControlState(ControlState() & ~csAlignmentNeeded);
  EnableAlign();
}

// Aligns in passes (top, bottom, left, right, then client), each taking what earlier passes left
// of rect. Controls with another Align are left alone. Example: client 200x100 with a top bar 20
// high and a left panel 50 wide: the bar gets (0,0) 200x20, the panel (0,20) 50x80, and a client
// control (50,20) 150x80.
void TWinControl::AlignControls(TControl* changed, TRect& rect) {
  AdjustClientRect(rect);
  for (TAlign kind : {alTop, alBottom, alLeft, alRight, alClient}) {
    std::vector<TControl*> list;
    for (int i = 0; i < ControlCount(); ++i) {
      TControl* c = Controls(i);
      if (c->Align() == kind && c->Visible()) list.push_back(c);
    }
    // Along an edge, controls keep the order of their places.
    auto key = [kind](TControl* c) {
      switch (kind) {
        case alTop: return c->Top();
        case alBottom: return -(c->Top() + c->Height());
        case alLeft: return c->Left();
        case alRight: return -(c->Left() + c->Width());
        default: return 0;
      }
    };
    std::stable_sort(list.begin(), list.end(), [&](TControl* a, TControl* b) { return key(a) < key(b); });
    (void)changed;
    for (TControl* c : list) {
      const int w = c->Width(), h = c->Height();
      switch (kind) {
        case alTop:
          c->SetBounds(rect.Left, rect.Top, rect.Width(), h);
          // Advances by the height the control really took, which its own constraints may have
          // changed.
          rect.Top += c->Height();
          break;
        case alBottom:
          rect.Bottom -= h;
          c->SetBounds(rect.Left, rect.Bottom, rect.Width(), h);
          break;
        case alLeft:
          c->SetBounds(rect.Left, rect.Top, w, rect.Height());
          rect.Left += c->Width();
          break;
        case alRight:
          rect.Right -= w;
          c->SetBounds(rect.Right, rect.Top, w, rect.Height());
          break;
        default:
          // Every client-aligned control gets the same remaining rectangle.
          c->SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height());
          break;
      }
    }
  }
}

// ---- text ---------------------------------------------------------------------------

std::string TWinControl::GetText() const { return TControl::GetText(); }

// Keeps the stored text and the window text in step. The WM_SETTEXT this sends updates only the
// stored value, so it does not come back here.
void TWinControl::SetTextValue(const std::string& value) {
  TControl::SetTextValue(value);
  if (handle_ != 0) SetWindowTextA(handle_, value.c_str());
}

// ---- messages -------------------------------------------------------------------------

void TWinControl::WndProc(TMessage& m) {
  // Filters before dispatch: a focus the form refuses is dropped, mouse messages over a windowless
  // child go to that child, and key messages are swallowed while dragging.
  switch (m.Msg) {
    case WM_SETFOCUS:
      if (TCustomForm* form = GetParentForm(this); form != nullptr && !form->SetFocusedControl(this)) return;
      break;
    case WM_SETTEXT:
      // Null text is stored as empty.
      TControl::SetTextValue(m.LParam != 0 ? reinterpret_cast<const char*>(m.LParam) : "");
      break;
    default:
      if (m.Msg >= WM_MOUSEMOVE && m.Msg <= WM_MBUTTONDBLCLK && IsControlMouseMsg(m)) return;
      if (IsKeyMessage(m.Msg) && Dragging()) return;
      break;
  }
  DispatchWin(m);
}

void TWinControl::DispatchWin(TMessage& m) {
  switch (m.Msg) {
    case WM_PAINT: WMPaint(m); return;
    case WM_ERASEBKGND: WMEraseBkgnd(m); return;
    case WM_SETCURSOR: WMSetCursor(m); return;
    case WM_SETFOCUS: WMSetFocus(m); return;
    case WM_KILLFOCUS: WMKillFocus(m); return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: WMKeyDown(m); return;
    case WM_KEYUP:
    case WM_SYSKEYUP: WMKeyUp(m); return;
    case WM_CHAR: WMChar(m); return;
    case WM_GETDLGCODE: WMGetDlgCode(m); return;
    case WM_TIMER: WMTimer(m); return;
    case WM_MOUSEWHEEL: WMMouseWheel(m); return;
    case WM_WINDOWPOSCHANGED: WMWindowPosChanged(m); return;
    case WM_DESTROY: WMDestroy(m); return;
    case WM_NCHITTEST: WMNCHitTest(m); return;
    case CM_DIALOGKEY: CMDialogKey(m); return;
    case CM_DIALOGCHAR: CMDialogChar(m); return;
    case CM_FOCUSCHANGED: CMFocusChanged(m); return;
    case CM_ENTER: CMEnter(m); return;
    case CM_EXIT: CMExit(m); return;
    case CM_SHOWINGCHANGED: CMShowingChanged(m); return;
    // Only top-level windows hear of new system colours; each control
    // passes the news on to its own controls.
    case WM_SYSCOLORCHANGE: Perform(CM_SYSCOLORCHANGE, 0, 0); return;
    // Passed on to the children until one sets a Result.
    case CM_SYSCOLORCHANGE: Broadcast(m); return;
    default: TControl::WndProc(m); return;
  }
}

void TWinControl::DefaultHandler(TMessage& m) {
  // Internal messages at or above CM_BASE never reach the system procedure, and without a window
  // nothing is done.
  if (handle_ == 0 || m.Msg >= CM_BASE) return;
  m.Result = DefWindowProcA(handle_, m.Msg, m.WParam, m.LParam);
}

// The capture control gets the message when it is a direct child; otherwise the enabled child
// under the point gets it. The point is made relative to the child, and the child's Result becomes
// the window's.
bool TWinControl::IsControlMouseMsg(TMessage& m) {
  TControl* control = GetCaptureControl();
  if (control == nullptr || control->Parent() != this) {
    control = ControlAtPos(PointFromLParam(m.LParam), false);
  }
  // With no child there, or only the window itself, the window handles the message.
  if (control == nullptr || control == this) return false;
  const TPoint p = PointFromLParam(m.LParam);
  m.Result = control->Perform(m.Msg, m.WParam, MAKELPARAM(p.X - control->Left(), p.Y - control->Top()));
  return true;
}

void TWinControl::WMSetCursor(TMessage& m) {
  // Only over this window's client area. The screen's cursor overrides all. Otherwise the child
  // under the cursor decides, falling back to this control's cursor, and crDefault leaves the
  // choice to the system.
  if (HWND(m.WParam) == handle_ && LOWORD(uintptr_t(m.LParam)) == HTCLIENT) {
    TCursor cursor = Screen->Cursor();
    if (cursor == crDefault) {
      TPoint p;
      GetCursorPos(&p);
      TControl* child = ControlAtPos(ScreenToClient(p), false);
      cursor = child != nullptr ? child->Cursor() : Cursor();
      if (cursor == crDefault && child != nullptr) cursor = Cursor();
    }
    if (cursor != crDefault) {
      ::SetCursor(Screen->Cursors(cursor));
      // A Result of 1 stops the system from setting a cursor of its own.
      m.Result = 1;
      return;
    }
  }
  DefaultHandler(m);
}

void TWinControl::WMSetFocus(TMessage& m) { DefaultHandler(m); }
void TWinControl::WMKillFocus(TMessage& m) { DefaultHandler(m); }
void TWinControl::WMGetDlgCode(TMessage& m) { DefaultHandler(m); }
void TWinControl::WMTimer(TMessage& m) { DefaultHandler(m); }
void TWinControl::WMNCHitTest(TMessage& m) { DefaultHandler(m); }

// Keeps the bounds fields in step after the system moved or sized the window, which includes
// SetBounds' own SetWindowPos.
void TWinControl::WMWindowPosChanged(TMessage& m) {
  if (const auto* pos = reinterpret_cast<const WINDOWPOS*>(m.LParam); pos != nullptr)
    UpdateBoundsFields(Bounds(pos->x, pos->y, pos->cx, pos->cy));
  DefaultHandler(m);
}

void TWinControl::WMSize(TMessage& m) {
  TControl::WMSize(m);
  // Children realign to the new client area before Resize runs.
  Realign();
  Resize();
}

// Also runs when the system destroys the window, e.g. with its parent, so the control keeps no
// dead handle and can make a new window later.
void TWinControl::WMDestroy(TMessage& m) {
  DefaultHandler(m);
  // Removing the property makes FromHandle return null for the dead handle.
  if (handle_ != 0) RemovePropA(handle_, kControlProp);
  handle_ = 0;
  showing_ = false;
}

void TWinControl::WMLButtonDown(TMessage& m) {
  // A control that takes part in the tab order takes the focus when clicked.
  if (tabStop_ && !Focused() && CanFocus()) {
    // Handlers run by the focus change may destroy the control; alive is checked before the base
    // handler uses it.
    TControlWatch alive(this);
    SetFocus();
    if (!alive) return;
  }
  TControl::WMLButtonDown(m);
}

void TWinControl::WMMouseWheel(TMessage& m) {
  // The delta is the signed high word of WParam: 120 a notch, negative toward the user.
  const int delta = int(int16_t(HIWORD(m.WParam)));
  if (DoMouseWheel(MouseKeysToShiftState(LOWORD(m.WParam)), delta, PointFromLParam(m.LParam))) {
    m.Result = 1;
    return;
  }
  // An unhandled turn gets the system's default, which passes it to the parent window.
  DefaultHandler(m);
}

bool TWinControl::DoMouseWheel(TShiftState shift, int delta, TPoint pos) {
  bool handled = false;
  // Handlers set handled; with none, the turn is unhandled.
  if (OnMouseWheel) OnMouseWheel(this, shift, delta, pos, handled);
  return handled;
}

void TWinControl::CMEnabledChanged(TMessage& m) {
  // A control being disabled or hidden gives up the focus first; the form itself is not defocused.
  if (!Enabled() && parent_ != nullptr) {
    if (TCustomForm* form = GetParentForm(this); form != nullptr && form != this) form->DefocusControl(this, false);
  }
  if (handle_ != 0) EnableWindow(handle_, Enabled());
  TControl::CMEnabledChanged(m);
}

void TWinControl::CMVisibleChanged(TMessage&) {
  if (!Visible() && parent_ != nullptr) {
    if (TCustomForm* form = GetParentForm(this); form != nullptr && form != this) form->DefocusControl(this, false);
  }
  UpdateShowing();
}

void TWinControl::CMFontChanged(TMessage& m) {
  TControl::CMFontChanged(m);
  // Children following the parent's font hear of it after this control's own font handling.
  NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::CMColorChanged(TMessage& m) {
  // The erase brush follows the colour before children and the base class hear of it.
  brush_->SetColor(Color());
  NotifyControls(CM_PARENTCOLORCHANGED);
  TControl::CMColorChanged(m);
}

void TWinControl::CMFocusChanged(TMessage& m) { Broadcast(m); }
void TWinControl::CMEnter(TMessage&) { DoEnter(); }
void TWinControl::CMExit(TMessage&) { DoExit(); }

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

// ---- TCustomControl -------------------------------------------------------------------

TCustomControl::TCustomControl(TComponent* owner)
    : TWinControl(owner), canvas_(std::make_unique<TControlCanvas>(this)) {}

TCustomControl::~TCustomControl() { canvas_->FreeHandle(); }

// Paint runs with the canvas set up on this paint's DC.
void TCustomControl::PaintWindow(HDC dc) { canvas_->PaintOn(dc, [this] { Paint(); }); }

void TCustomControl::WMPaint(TMessage& m) {
  // csCustomPaint is set only while a paint is in progress, and is cleared on both the normal and
  // the exception path.
  SetControlState(ControlState() | csCustomPaint);
  try {
    TWinControl::WMPaint(m);
  } catch (...) {
    SetControlState(ControlState() & ~csCustomPaint);
    throw;
  }
  SetControlState(ControlState() & ~csCustomPaint);
}
