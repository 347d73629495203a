// The application object: its message loop, the default exception display,
// the control under the mouse (mouse enter and leave), hints; the screen.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/core/MessageLoop.h"
#include "platform/core/TerminationSignals.h"
#include "platform/display/Display.h"
#include "platform/display/HeadlessPresenter.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/Forms.h"
#include "platform/ui/HintWindow.h"
#include "platform/ui/MenuLoop.h"
#include "platform/ui/ScriptedRun.h"

namespace {

TApplication* gApplication = nullptr;
TScreen* gScreen = nullptr;

// The pointer is cleared before the delete, so ApplicationForgetControl, reached while controls
// are destroyed, no longer touches the object being torn down.
void DoneApplication() {
  TApplication* app = gApplication;
  if (app == nullptr) return;
  app->ResetForTests();
  gApplication = nullptr;
  delete app;
}

}  // namespace

TApplication* TApplicationAccess::operator->() const {
  if (gApplication == nullptr) {
    // The loop is made first, so that it outlives the forms freed at exit.
    MainLoop();
    gApplication = new TApplication(nullptr);
    // atexit handlers and static destructors run in reverse order of registration, so
    // DoneApplication runs before anything registered while MainLoop() was first built.
    std::atexit(DoneApplication);
  }
  return gApplication;
}

// Made on first use; nothing in this file frees it.
TScreen* TScreenAccess::operator->() const {
  if (gScreen == nullptr) gScreen = new TScreen(nullptr);
  return gScreen;
}

// Allocated once and never deleted, so it stays usable from code that runs during exit.
TMouse& Mouse() {
  static auto* mouse = new TMouse;
  return *mouse;
}

TPoint TMouse::CursorPos() const {
  TPoint p;
  GetCursorPos(&p);
  return p;
}

// ---- TApplication ----------------------------------------------------------------

TApplication::TApplication(TComponent* owner) : TComponent(owner) {
  TMouseHooks hooks;
  // A showing popup menu takes the input before a drag could.
  hooks.Intercept = [](UINT msg, TPoint p) { return MenuInterceptMouse(msg, p) || DragInterceptMouse(msg, p); };
  hooks.InterceptKey = [](UINT msg, WORD key) { return MenuInterceptKey(msg, key) || DragInterceptKey(msg, key); };
  // Every mouse move reaches TrackMouse, which keeps mouse enter and leave and the hint up to
  // date.
  hooks.Moved = [this](TPoint p) { TrackMouse(p); };
  SetMouseHooks(std::move(hooks));
  // Typed input is decoded with the charset of the focused control's font, or DEFAULT_CHARSET when
  // no control is found for the focus window.
  SetInputCharsetResolver([](HWND focus) -> uint8_t {
    TWinControl* control = FindControl(focus);
    return control != nullptr ? control->Font()->Charset() : DEFAULT_CHARSET;
  });
  // A termination signal starts an orderly close of the forms rather than ending the process at
  // once.
  WatchTerminationSignals([this](int signal) { CloseBySignal(signal); });
}

// Each hook the constructor set is removed, so none can call into this object after it is gone.
TApplication::~TApplication() {
  WatchTerminationSignals(nullptr);
  HideHint();
  SetMouseHooks({});
  SetInputCharsetResolver(nullptr);
}

// The first form created becomes the main form and gets its window at once; later forms are only
// finished.
void TApplication::FormCreated(TCustomForm* form) {
  form->AfterConstruction();
  if (mainForm_ == nullptr) {
    mainForm_ = form;
    form->HandleNeeded();
  }
}

// The main form's caption becomes the title when none was set, and it is shown unless the program
// already ended; messages are then handled until Terminate.
void TApplication::Run() {
  if (mainForm_ != nullptr) {
    if (title_.empty()) SetTitle(mainForm_->Caption());
    if (!Terminated()) mainForm_->Show();
  }
  while (!Terminated()) HandleMessage();
}

void TApplication::Terminate() { MainLoop().Terminate(); }

bool TApplication::Terminated() const { return MainLoop().Terminated(); }

// Exceptions are caught per call, so one failing handler goes to HandleException and the loop
// carries on.
void TApplication::ProcessMessages() {
  try {
    MainLoop().ProcessMessages();
  } catch (const std::exception& e) {
    HandleException(e);
  }
}

void TApplication::HandleMessage() {
  try {
    MainLoop().HandleMessage();
  } catch (const std::exception& e) {
    HandleException(e);
  }
}

bool TApplication::Active() const { return GetActiveWindow() != 0 && HasInputFocus(); }

void TApplication::SetTitle(const std::string& value) {
  title_ = value;
  Display().SetTitle(value);
}

void TApplication::HandleException(const std::exception& e) {
  if (OnException) {
    OnException(e);
    return;
  }
  ShowException(e);
}

// The text always reaches stderr, flushed at once, before any box is tried.
void TApplication::ShowException(const std::exception& e) {
  std::fprintf(stderr, "%s\n", e.what());
  std::fflush(stderr);
  // Without a screen only an input script could answer the box.
  if (Display().Headless() != nullptr && !InputScriptActive()) return;
  std::string caption = title_.empty() ? std::string("Error") : title_;
  // An error that ends the program is shown all the same: the loops run
  // again for the box, and the program ends once it is answered.
  struct TEndAgain {
    // When the program was already ending, the flag is cleared so the box's own loop runs, and the
    // destructor sets it again however MessageBoxA returns, even by an exception.
    bool ending = Application->Terminated();
    ~TEndAgain() {
      if (ending) MainLoop().Terminate();
    }
  } endAgain;
  if (endAgain.ending) MainLoop().ClearTerminated();
  MessageBoxA(0, e.what(), caption.c_str(), MB_OK | MB_ICONERROR);
}

// ---- ending by a signal ------------------------------------------------------------

void TApplication::CloseBySignal(int) {
  if (closingBySignal_) {
    // A close under way goes on; a form that refused meanwhile is asked again.
    lastSignalClosed_ = 0;
    return;
  }
  // A second signal during a close only resets lastSignalClosed_, so the form now on top gets
  // WM_CLOSE again.
  closingBySignal_ = true;
  lastSignalClosed_ = 0;
  CloseNextBySignal();
}

// Finds the modal form shown last (highest ModalSerial), sends it WM_CLOSE and checks again on a
// timer; once no modal form is left, the main form is closed, or the loop ends when no main form
// is showing.
void TApplication::CloseNextBySignal() {
  TCustomForm* top = nullptr;
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* form = Screen->Forms(i);
    if (form->Modal() && (top == nullptr || form->ModalSerial() > top->ModalSerial())) top = form;
  }
  if (top != nullptr) {
    // The same form still on top with ModalResult mrNone after its WM_CLOSE counts as a refusal,
    // and the whole close by signal is dropped.
    if (top->Handle() == lastSignalClosed_ && top->ModalResult() == mrNone) {
      closingBySignal_ = false;  // it refused: the program goes on
      return;
    }
    // Its modal loop ends when this handler returns; the code that showed
    // it goes on before the next form is asked.
    if (top->Handle() != lastSignalClosed_) {
      lastSignalClosed_ = top->Handle();
      top->Perform(WM_CLOSE, 0, 0);
    }
    // A timer rather than posted work: posted work comes before timers, and
    // the program's own may need them until the modal loop gets its turn.
    auto id = std::make_shared<TTimerId>(0);
    *id = MainLoop().SetTimer(1, [this, id] {
      // The timer kills itself on its first tick; its id is read through the shared pointer
      // because SetTimer returns it only after the callback is built.
      MainLoop().KillTimer(*id);
      if (closingBySignal_) CloseNextBySignal();
    });
    return;
  }
  // No modal form is left, so the close by signal is over here; the main form goes through its
  // usual Close.
  closingBySignal_ = false;
  if (mainForm_ != nullptr && mainForm_->Showing()) {
    mainForm_->Close();
  } else {
    Terminate();
  }
}

// The box is owned by the active window, so it sits over the form in use.
int TApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  HWND owner = GetActiveWindow();
  return MessageBoxA(owner, text.c_str(), caption.c_str(), flags);
}

// Every form gets BeforeDestruction before any is deleted; the delete loop ends only because each
// delete removes the component from this owner.
void TApplication::ResetForTests() {
  HideHint();
  for (int i = ComponentCount() - 1; i >= 0; --i)
    if (auto* form = dynamic_cast<TCustomForm*>(Components(i))) form->BeforeDestruction();
  while (ComponentCount() > 0) delete Components(ComponentCount() - 1);
  mainForm_ = nullptr;
  closingBySignal_ = false;
  lastSignalClosed_ = 0;
  mouseControl_ = nullptr;
  hintControl_ = nullptr;
  title_.clear();
  OnException = nullptr;
  // Any cursor forced for the whole screen is dropped, giving each window its own again.
  Screen->SetCursor(crDefault);
}

// ---- the control under the mouse --------------------------------------------------

void TApplication::TrackMouse(TPoint p) {
  // The target is cleared when another control holds the capture, or during a drag when it differs
  // from the current one; so dragging from A onto B sends A a mouse leave but B no enter.
  TControl* target = FindDragTarget(p, true);
  TControl* captured = GetCaptureControl();
  if (captured != nullptr && target != captured) target = nullptr;
  if (DragSource() != nullptr && DragSource()->Dragging() && target != mouseControl_) target = nullptr;
  if (target != mouseControl_) {
    TControl* old = mouseControl_;
    mouseControl_ = target;
    if (old != nullptr) old->Perform(CM_MOUSELEAVE, 0, 0);
    // Checked again because the leave handler may change mouseControl_; enter goes only to a
    // target that is still current.
    if (mouseControl_ == target && target != nullptr) target->Perform(CM_MOUSEENTER, 0, 0);
  }
  UpdateHint(p);
}

// Called as a control goes away, so neither the mouse, hint nor drag state keeps a pointer to it.
void ApplicationForgetControl(TControl* control) {
  if (gApplication != nullptr) {
    if (gApplication->mouseControl_ == control) gApplication->mouseControl_ = nullptr;
    if (gApplication->hintControl_ == control) gApplication->HideHint();
  }
  DragForgetControl(control);
}

// ---- hints -----------------------------------------------------------------------------

void TApplication::UpdateHint(TPoint p) {
  // A hint is wanted only while neither mouse button is down (GetKeyState is negative for a
  // pressed key).
  TControl* control = mouseControl_;
  const bool wants = showHint_ && control != nullptr && control->ShowHint() && !control->Hint().empty() &&
                     GetKeyState(VK_LBUTTON) >= 0 && GetKeyState(VK_RBUTTON) >= 0;
  if (!wants) {
    HideHint();
    return;
  }
  // Over the same control the pending timer or open hint is left alone, so moving within it does
  // not restart the pause.
  if (control == hintControl_) return;
  HideHint();
  hintControl_ = control;
  // One-shot: after hintPause_ ms the hint opens 20 pixels below the cursor as it is then, not
  // below p.
  hintTimer_ = MainLoop().SetTimer(uint32_t(hintPause_), [this] {
    MainLoop().KillTimer(hintTimer_);
    hintTimer_ = 0;
    if (hintControl_ == nullptr) return;
    TPoint at;
    GetCursorPos(&at);
    hintWindow_ = ShowHintWindow(hintControl_->Hint(), {at.X, at.Y + 20});
  });
  (void)p;
}

// Kills the timer, closes the window and forgets the control, so the next UpdateHint over any
// control starts a fresh pause.
void TApplication::HideHint() {
  if (hintTimer_ != 0) MainLoop().KillTimer(hintTimer_);
  hintTimer_ = 0;
  if (hintWindow_ != 0) DestroyWindow(hintWindow_);
  hintWindow_ = 0;
  hintControl_ = nullptr;
}

// ---- TScreen --------------------------------------------------------------------------

void TScreen::Refresh() const {
  // Rebuilt from the display on each call, so added or removed monitors show at once; a pointer
  // from Monitors() or PrimaryMonitor() is valid only until the next call that refreshes.
  TDisplay& display = Display();
  const std::vector<int> devices = display.MonitorDevices();
  monitors_.clear();
  for (size_t i = 0; i < devices.size(); ++i) {
    auto m = std::make_unique<TMonitor>();
    m->number_ = int(i);
    m->primary_ = display.Device(devices[i]).Primary;
    m->bounds_ = display.DeviceRect(devices[i]);
    monitors_.push_back(std::move(m));
  }
}

int TScreen::MonitorCount() const {
  Refresh();
  return int(monitors_.size());
}

TMonitor* TScreen::Monitors(int index) const {
  Refresh();
  // An index outside 0..count-1 throws EListError rather than returning null.
  if (index < 0 || size_t(index) >= monitors_.size()) throw EListError("List index out of bounds");
  return monitors_[size_t(index)].get();
}

// The first monitor marked primary, else the first listed, else nullptr when the display lists
// none; Width and Height then fall back to the desktop rectangle.
TMonitor* TScreen::PrimaryMonitor() const {
  Refresh();
  for (auto& m : monitors_)
    if (m->Primary()) return m.get();
  return monitors_.empty() ? nullptr : monitors_.front().get();
}

int TScreen::Width() const {
  TMonitor* m = PrimaryMonitor();
  return m != nullptr ? m->Width() : DesktopRect().Width();
}

int TScreen::Height() const {
  TMonitor* m = PrimaryMonitor();
  return m != nullptr ? m->Height() : DesktopRect().Height();
}

TRect TScreen::DesktopRect() const { return Display().DesktopBounds(); }

TWinControl* TScreen::ActiveControl() const {
  return activeForm_ != nullptr ? activeForm_->ActiveControl() : nullptr;
}

// Kinds without a matching system cursor share one: every sizing and split kind shows IDC_SIZEALL,
// crNo the no-drop cursor, unknown kinds the arrow, and crNone no cursor.
HCURSOR TScreen::Cursors(TCursor cursor) const {
  switch (cursor) {
    case crNone: return nullptr;
    case crIBeam: return LoadCursorA(nullptr, IDC_IBEAM);
    case crHourGlass:
    case crSQLWait: return LoadCursorA(nullptr, IDC_WAIT);
    case crAppStart: return LoadCursorA(nullptr, IDC_APPSTARTING);
    case crCross: return LoadCursorA(nullptr, IDC_CROSS);
    case crSizeAll:
    case crSizeNESW:
    case crSizeNS:
    case crSizeNWSE:
    case crSizeWE:
    case crHSplit:
    case crVSplit: return LoadCursorA(nullptr, IDC_SIZEALL);
    case crHandPoint: return LoadCursorA(nullptr, IDC_HAND);
    case crNo:
    case crNoDrop: return LoadCursorA(nullptr, IDC_NODROP);
    case crDrag:
    case crMultiDrag: return LoadCursorA(nullptr, IDC_DRAG);
    default: return LoadCursorA(nullptr, IDC_ARROW);
  }
}

// A kind other than crDefault is forced for the whole screen at once, whatever window the mouse is
// over.
void TScreen::SetCursor(TCursor value) {
  if (value == cursor_) return;
  cursor_ = value;
  if (value != crDefault) {
    ::SetCursor(Cursors(value));
    return;
  }
  RefreshCursor();  // back to each window's own cursor
}
