// TCustomForm: top-level windows with borders and captions, showing, modal
// loops, closing, activation and the focus inside a form.
#include <algorithm>

#include "platform/ui/Forms.h"

namespace {

// The frame widths a form's window gets for its style.
TRect FrameOf(DWORD style, DWORD exStyle) {
  TRect r{0, 0, 0, 0};
  AdjustWindowRectEx(&r, style, false, exStyle);
  // AdjustWindowRectEx grows a zero rectangle by the frame, which leaves left and top negative.
  // Negating them gives the width of each side as a positive number.
  return {-r.Left, -r.Top, r.Right, r.Bottom};
}

}  // namespace

TCustomForm::TCustomForm(TComponent* owner)
    : TWinControl(owner), canvas_(std::make_unique<TControlCanvas>(this)) {
  SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks);
  // Forms start hidden and appear through Show, ShowModal or Visible.
  visible_ = false;
  SetParentFont(false);
  SetColor(clBtnFace);
  SetBounds(0, 0, 320, 240);
  // Each form registers in Screen's list, which DisableOtherForms walks. The destructor removes it
  // again.
  Screen->forms_.push_back(this);
}

TCustomForm::~TCustomForm() {
  BeforeDestruction();
  canvas_->FreeHandle();
  auto& forms = Screen->forms_;
  forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
  // Screen and Application hold raw pointers to the form, so they are cleared here.
  if (Screen->activeForm_ == this) Screen->activeForm_ = nullptr;
  if (Application->mainForm_ == this) Application->mainForm_ = nullptr;
  activeControl_ = focusedControl_ = nullptr;
}

void TCustomForm::Publish(TPublisher& p) {
  p.String("Caption", &TCustomForm::Caption, &TCustomForm::SetCaption)
      .Object("Font", &TCustomForm::Font, &TCustomForm::SetFont)
      .Integer("Color", &TCustomForm::Color, &TCustomForm::SetColor, "TColor")
      .Integer("ClientWidth", &TCustomForm::ClientWidth, &TCustomForm::SetClientWidth)
      .Integer("ClientHeight", &TCustomForm::ClientHeight, &TCustomForm::SetClientHeight)
      .Enum("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle, "TFormBorderStyle")
      .Enum("Position", &TCustomForm::Position, &TCustomForm::SetPosition, "TPosition")
      .Enum("FormStyle", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle, "TFormStyle")
      .Bool("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview)
      .Bool("Scaled", &TCustomForm::Scaled, &TCustomForm::SetScaled)
      .Bool("Visible", &TCustomForm::Visible, &TCustomForm::SetVisible)
      .Bool("Enabled", &TCustomForm::Enabled, &TCustomForm::SetEnabled)
      .Event("OnCreate", &TCustomForm::OnCreate, &TCustomForm::OnCreate)
      .Event("OnDestroy", &TCustomForm::OnDestroy, &TCustomForm::OnDestroy)
      .Event("OnShow", &TCustomForm::OnShow, &TCustomForm::OnShow)
      .Event("OnHide", &TCustomForm::OnHide, &TCustomForm::OnHide)
      .Event("OnActivate", &TCustomForm::OnActivate, &TCustomForm::OnActivate)
      .Event("OnDeactivate", &TCustomForm::OnDeactivate, &TCustomForm::OnDeactivate)
      .Event("OnPaint", &TCustomForm::OnPaint, &TCustomForm::OnPaint)
      .Event("OnClose", &TCustomForm::OnClose, &TCustomForm::OnClose, "TCloseEvent")
      .Event("OnCloseQuery", &TCustomForm::OnCloseQuery, &TCustomForm::OnCloseQuery, "TCloseQueryEvent")
      .Event("OnClick", &TCustomForm::OnClick, &TCustomForm::OnClick)
      .Event("OnResize", &TCustomForm::OnResize, &TCustomForm::OnResize);
}

void TCustomForm::AfterConstruction() {
  // created_ keeps OnCreate to a single run, however often this is called.
  if (created_) return;
  created_ = true;
  if (OnCreate) OnCreate(this);
}

void TCustomForm::BeforeDestruction() {
  if (destroyed_) return;
  destroyed_ = true;
  if (OnDestroy) OnDestroy(this);
}

// ---- the window ----------------------------------------------------------------------

void TCustomForm::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  if (Parent() != nullptr) return;  // a form inside another control is an ordinary child
  // A top-level form is a popup window. bsSingle and bsSizeable fall to the default case and get
  // only WS_CAPTION.
  params.Style = WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  switch (borderStyle_) {
    case bsNone: break;
    case bsDialog: params.Style |= WS_CAPTION | WS_DLGFRAME; break;
    case bsToolWindow:
    case bsSizeToolWin: params.Style |= WS_CAPTION; params.ExStyle |= WS_EX_TOOLWINDOW; break;
    default: params.Style |= WS_CAPTION; break;
  }
  if (!Enabled()) params.Style |= WS_DISABLED;
  if (formStyle_ == fsStayOnTop) params.ExStyle |= WS_EX_TOPMOST;
}

TRect TCustomForm::ClientRect() const {
  // Without a window, the client area is the size minus the frame the style would give. For
  // example, 320x240 with 8-pixel sides and a 31-pixel top gives 304x201. The result is clamped to
  // 0 for a form smaller than its frame.
  if (HandleAllocated()) return TWinControl::ClientRect();
  TCreateParams params;
  const_cast<TCustomForm*>(this)->CreateParams(params);
  const TRect f = FrameOf(params.Style, params.ExStyle);
  return {0, 0, std::max(Width() - f.Left - f.Right, 0), std::max(Height() - f.Top - f.Bottom, 0)};
}

TPoint TCustomForm::ClientOrigin() const {
  // Without a window, a top-level form's client origin is its position plus the left and top frame
  // widths.
  if (HandleAllocated() || Parent() != nullptr) return TWinControl::ClientOrigin();
  TCreateParams params;
  const_cast<TCustomForm*>(this)->CreateParams(params);
  const TRect f = FrameOf(params.Style, params.ExStyle);
  return {Left() + f.Left, Top() + f.Top};
}

bool TCustomForm::Showing() const { return TWinControl::Showing(); }

void TCustomForm::UpdateFrame() {
  if (!HandleAllocated()) {
    Realign();
    return;
  }
  TCreateParams params;
  CreateParams(params);
  // WS_VISIBLE and WS_DISABLED come from the live window, not from CreateParams, so changing the
  // border neither shows, hides, enables nor disables the form.
  const DWORD keep = DWORD(GetWindowLongA(Handle(), GWL_STYLE)) & (WS_VISIBLE | WS_DISABLED);
  SetWindowLongA(Handle(), GWL_STYLE, LONG_PTR((params.Style & ~(WS_VISIBLE | WS_DISABLED)) | keep));
  Realign();
}

void TCustomForm::SetBorderStyle(TFormBorderStyle value) {
  if (value == borderStyle_) return;
  borderStyle_ = value;
  UpdateFrame();
}

void TCustomForm::SetFormStyle(TFormStyle value) {
  if (value == formStyle_) return;
  formStyle_ = value;
  // Without a window, CreateParams applies WS_EX_TOPMOST when the window is made.
  if (HandleAllocated())
    SetWindowPos(Handle(), value == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::Paint() {
  if (OnPaint) OnPaint(this);
}

void TCustomForm::PaintWindow(HDC dc) { canvas_->PaintOn(dc, [this] { Paint(); }); }

void TCustomForm::WMPaint(TMessage& m) { TWinControl::WMPaint(m); }

// ---- showing ---------------------------------------------------------------------------

void TCustomForm::Show() {
  SetVisible(true);
  // shown_ is set only once CMShowingChanged has shown the window, so a form that is already up is
  // brought forward.
  if (HandleAllocated() && shown_) BringWindowToTop(Handle());
}

void TCustomForm::CMVisibleChanged(TMessage& m) {
  // Hiding a modal form that has no result ends its modal loop with mrCancel.
  if (!Visible() && modal_ && modalResult_ == mrNone) modalResult_ = mrCancel;
  TWinControl::CMVisibleChanged(m);
}

void TCustomForm::ApplyPosition() {
  auto centreOn = [&](const TRect& area) {
    // Centres by size. For example, a 1920-wide area at 0 and a 320-wide form give a left of
    // (1920-320)/2 = 800.
    SetBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2,
              Width(), Height());
  };
  const TRect screen = Screen->PrimaryMonitor() != nullptr ? Screen->PrimaryMonitor()->BoundsRect()
                                                           : Screen->DesktopRect();
  switch (position_) {
    case poScreenCenter:
    case poDesktopCenter:
      centreOn(screen);
      break;
    case poMainFormCenter: {
      TCustomForm* main = Application->MainForm();
      // Falls back to the primary monitor when there is no main form, this form is the main form,
      // or the main form is hidden.
      centreOn(main != nullptr && main != this && main->Visible() ? main->BoundsRect() : screen);
      break;
    }
    case poOwnerFormCenter: {
      auto* owner = dynamic_cast<TCustomForm*>(Owner());
      centreOn(owner != nullptr && owner->Visible() ? owner->BoundsRect() : screen);
      break;
    }
    default:
      break;
  }
}

void TCustomForm::CMShowingChanged(TMessage& m) {
  if (Parent() != nullptr) {
    TWinControl::CMShowingChanged(m);
    return;
  }
  // OnShow and OnHide may free the form, and the watch tells whether it still exists before any
  // member is touched.
  TControlWatch alive(this);
  if (Showing()) {
    // Position and OnShow come before the window appears. If OnShow hides the form, it never
    // appears.
    ApplyPosition();
    DoShow();
    if (!alive || !Showing()) return;
    shown_ = true;
    ShowWindow(Handle(), SW_SHOW);
  } else {
    DoHide();
    if (!alive) return;
    shown_ = false;
    if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
  }
}

void TCustomForm::DoShow() {
  if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
  if (OnHide) OnHide(this);
}

namespace {

// Disables every other shown, enabled form of the program; returns their
// windows.
std::vector<HWND> DisableOtherForms(TCustomForm* keep) {
  std::vector<HWND> disabled;
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* f = Screen->Forms(i);
    // Skips the form itself, forms without a window or not showing, child forms, and windows
    // already disabled. The list then holds only windows this call disabled.
    if (f == keep || !f->HandleAllocated() || !f->Showing() || f->Parent() != nullptr) continue;
    if (!IsWindowEnabled(f->Handle())) continue;
    EnableWindow(f->Handle(), false);
    disabled.push_back(f->Handle());
  }
  return disabled;
}

}  // namespace

TModalResult TCustomForm::ShowModal() {
  if (Visible() || !Enabled() || modal_)
    throw EInvalidOperation("Cannot make a visible window modal");
  // Cancels any mouse capture, so a drag in another window does not go on under the modal form.
  if (HWND captured = GetCapture()) SendMessageA(captured, WM_CANCELMODE, 0, 0);
  ReleaseCapture();
  modal_ = true;
  static uint64_t serials = 0;
  // The counter is shared by all forms, so a modal form shown from another modal form gets a
  // higher number.
  modalSerial_ = ++serials;
  const HWND activeBefore = GetActiveWindow();
  const std::vector<HWND> disabled = DisableOtherForms(this);
  TControlWatch alive(this);
  // Re-enables only windows that still exist. It hands activation back to the earlier window if
  // that window is still there and visible.
  auto restore = [&] {
    for (HWND h : disabled)
      if (IsWindow(h)) EnableWindow(h, true);
    if (activeBefore != 0 && IsWindow(activeBefore) && IsWindowVisible(activeBefore))
      SetActiveWindow(activeBefore);
  };
  try {
    modalResult_ = mrNone;
    Show();
    // A message may set modalResult_ through a button, Close or hiding the form. The close
    // handlers are then asked, and a refusal resets the result to mrNone so the loop goes on.
    while (alive && modalResult_ == mrNone) {
      if (Application->Terminated()) {
        modalResult_ = mrCancel;
        break;
      }
      Application->HandleMessage();
      if (!alive) break;
      if (Application->Terminated()) {
        modalResult_ = mrCancel;
      } else if (modalResult_ != mrNone) {
        // OnCloseQuery and OnClose may keep the form up.
        TCloseAction action = caNone;
        // If OnCloseQuery refuses, action stays caNone. Otherwise OnClose may change caHide, and
        // only caNone keeps the form up.
        if (CloseQuery()) {
          action = caHide;
          DoClose(action);
        }
        if (action == caNone) modalResult_ = mrNone;
        // With caFree, the form is freed later through Release, and the loop still ends with the
        // result.
        if (action == caFree) Release();
      }
    }
  } catch (...) {
    // On an exception, the form is hidden and the other windows are re-enabled before the
    // exception is rethrown.
    if (alive) {
      Hide();
      modal_ = false;
    }
    restore();
    throw;
  }
  // A form freed during the loop gives mrCancel, and its members are not touched.
  if (!alive) {
    restore();
    return mrCancel;
  }
  const TModalResult result = modalResult_;
  // Hiding before restore lets the earlier window take activation back after the modal form is
  // gone.
  Hide();
  restore();
  modal_ = false;
  return result;
}

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::DoClose(TCloseAction& action) {
  if (OnClose) OnClose(this, action);
}

void TCustomForm::Close() {
  // A modal form only gets mrCancel here. Its loop then runs OnCloseQuery and OnClose.
  if (modal_) {
    modalResult_ = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  TControlWatch alive(this);
  DoClose(action);
  if (!alive || action == caNone) return;
  // Closing the main form ends the program for any action other than caNone.
  if (Application->MainForm() == this) {
    Application->Terminate();
  } else if (action == caHide || action == caMinimize) {
    Hide();
  } else {
    Release();
  }
}

void TCustomForm::Release() {
  // The handle is captured instead of the pointer. The posted task frees the form only if that
  // handle still maps to a form when it runs.
  const HWND handle = Handle();
  MainLoop().Post([handle] {
    auto* form = dynamic_cast<TCustomForm*>(TWinControl::FromHandle(handle));
    if (form == nullptr) return;
    form->BeforeDestruction();
    delete form;
  });
}

// ---- activation and focus ----------------------------------------------------------

void TCustomForm::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_ACTIVATE: WMActivate(m); return;
    case WM_CLOSE: WMClose(m); return;
    case CM_SHOWINGCHANGED: CMShowingChanged(m); return;
    default: TWinControl::WndProc(m); return;
  }
}

void TCustomForm::WMActivate(TMessage& m) {
  const bool activating = LOWORD(m.WParam) != WA_INACTIVE;
  // A repeated activation only puts the focus back. The activate and deactivate events run only
  // when the state changes.
  if (activating == active_) {
    if (activating) RestoreFocus();
    return;
  }
  active_ = activating;
  if (activating) {
    Screen->activeForm_ = this;
    RestoreFocus();
    Activate();
  } else {
    Deactivate();
  }
}

void TCustomForm::WMClose(TMessage&) { Close(); }

void TCustomForm::Activate() {
  if (OnActivate) OnActivate(this);
}

void TCustomForm::Deactivate() {
  if (OnDeactivate) OnDeactivate(this);
}

void TCustomForm::RestoreFocus() {
  if (!HandleAllocated()) return;
  HWND target = Handle();
  // The focus goes to the active control when it can take it, otherwise to the form's own window.
  if (activeControl_ != nullptr && activeControl_->CanFocus()) target = activeControl_->Handle();
  ::SetFocus(target);
}

void TCustomForm::SetActiveControl(TWinControl* control) {
  if (control == activeControl_) return;
  // The control must lie on this form and must not be the form itself.
  if (control != nullptr && (control == this || GetParentForm(control) != this))
    throw EInvalidOperation("Cannot focus a control of another form");
  activeControl_ = control;
  if (active_) RestoreFocus();
}

void TCustomForm::FocusControl(TWinControl* control) {
  if (control != nullptr && !control->CanFocus()) {
    if (Visible()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    activeControl_ = control;  // takes the focus when the form is shown
    return;
  }
  const bool wasActive = active_;
  SetActiveControl(control);
  // A form that was not active did not move the focus in SetActiveControl. Focusing the form does
  // it, since RestoreFocus targets the new active control.
  if (!wasActive && Visible() && Enabled()) SetFocus();
}

void TCustomForm::SetFocus() {
  if (active_) return;
  if (!Visible() || !Enabled()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  RestoreFocus();
}

bool TCustomForm::SetFocusedControl(TWinControl* control) {
  TWinControl* old = focusedControl_;
  if (old == control) return true;
  focusedControl_ = control;
  // The form itself never becomes the active control.
  if (control != this) activeControl_ = control;
  TControlWatch watchOld(old);
  TControlWatch watchNew(control);
  if (old != nullptr && old != this) old->Perform(CM_EXIT, 0, 0);
  // The exit handler may free the new control or move the focus again. Enter is sent only if the
  // control still exists and still has the focus.
  if (watchNew && control != this && focusedControl_ == control) control->Perform(CM_ENTER, 0, 0);
  if (focusedControl_ == control) Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(control));
  return true;
}

void TCustomForm::DefocusControl(TControl* control, bool removing) {
  auto* win = dynamic_cast<TWinControl*>(control);
  // A control counts as inside when it is the one going away or, for a windowed control, one of
  // its children.
  auto inside = [&](TWinControl* c) { return c != nullptr && (c == control || (win != nullptr && win->ContainsControl(c))); };
  const bool hadFocus = inside(focusedControl_);
  if (inside(activeControl_)) activeControl_ = nullptr;
  if (hadFocus) {
    focusedControl_ = nullptr;
    (void)removing;
    // When the focus was inside, it falls back to the form's own window if the form is active.
    if (HandleAllocated() && active_) ::SetFocus(Handle());
  }
}

void TCustomForm::CMDialogKey(TMessage& m) {
  const WORD key = WORD(m.WParam);
  const TShiftState shift = TShiftState(m.LParam);
  // Tab without Ctrl or Alt moves to the next control on the form, and Shift+Tab moves to the
  // previous one.
  if (key == VK_TAB && !(shift & (ssCtrl | ssAlt))) {
    SelectNext(activeControl_, !(shift & ssShift), true);
    m.Result = 1;
    return;
  }
  // The arrow keys move among the active control's siblings: right and down go forward, left and
  // up go back.
  if (key >= VK_LEFT && key <= VK_DOWN && activeControl_ != nullptr && activeControl_->Parent() != nullptr) {
    activeControl_->Parent()->SelectNext(activeControl_, key == VK_RIGHT || key == VK_DOWN, false);
    m.Result = 1;
    return;
  }
  TWinControl::CMDialogKey(m);
}
