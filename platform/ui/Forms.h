// Forms (the program's top-level windows), the application object with its
// message loop and modal loops, and the screen with its monitors and
// cursors.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/ui/Controls.h"

// ---- forms ----------------------------------------------------------------------

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;  // controls use bsNone and bsSingle
enum TPosition {
  poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
  poMainFormCenter, poOwnerFormCenter,
};
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
                       mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10;

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TCustomForm : public TWinControl {
  LARKSPUR_CLASS(TCustomForm, TWinControl)

 public:
  explicit TCustomForm(TComponent* owner);
  ~TCustomForm() override;

  // Runs OnCreate once; Application->CreateForm calls it after the form is
  // built (a form made with new calls it when its constructor is done).
  void AfterConstruction();
  // Runs OnDestroy once, while the form is still whole; the application calls
  // it before it frees its forms, the destructor if nobody did.
  void BeforeDestruction();

  // ---- showing
  void Show();
  void Hide() { SetVisible(false); }
  // Shows the form with every other window of the program disabled, and
  // runs messages until ModalResult is set (or the program terminates, which
  // gives mrCancel); returns it.
  TModalResult ShowModal();
  // Asks OnCloseQuery, then OnClose: hides the form (the main form ends the
  // program), frees it or does nothing, as the action says. A modal form
  // gets mrCancel instead.
  void Close();
  bool CloseQuery();
  // Frees the form in a later turn of the message loop.
  void Release();
  bool Modal() const { return modal_; }
  // Grows with each ShowModal: of two modal forms the one with the higher
  // number runs the inner modal loop.
  uint64_t ModalSerial() const { return modalSerial_; }
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult value) { modalResult_ = value; }

  // ---- look and place
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle value);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition value) { position_ = value; }
  TFormStyle FormStyle() const { return formStyle_; }
  void SetFormStyle(TFormStyle value);
  bool Scaled() const { return scaled_; }
  void SetScaled(bool value) { scaled_ = value; }
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool value) { keyPreview_ = value; }
  TRect ClientRect() const override;
  TPoint ClientOrigin() const override;
  bool Showing() const override;

  // ---- focus
  // The control that has (or gets, when the form is activated) the focus.
  TWinControl* ActiveControl() const { return activeControl_; }
  void SetActiveControl(TWinControl* control);
  void FocusControl(TWinControl* control);
  // Focus moved to control (its window got the keyboard): exit and enter
  // notifications and CM_FOCUSCHANGED to the form's controls. False refuses.
  bool SetFocusedControl(TWinControl* control);
  // A control going away or out of reach gives up the focus.
  void DefocusControl(TControl* control, bool removing);
  // The form is the active window.
  bool Active() const { return active_; }
  void SetFocus() override;
  bool CanFocus() const override { return Visible() && Enabled(); }

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnPaint;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

 protected:
  static void Publish(TPublisher& p);

  void CreateParams(TCreateParams& params) override;
  virtual void Paint();
  void PaintWindow(HDC dc) override;
  virtual void DoClose(TCloseAction& action);
  virtual void DoShow();
  virtual void DoHide();
  virtual void Activate();
  virtual void Deactivate();
  void WndProc(TMessage& m) override;

  void CMShowingChanged(TMessage& m) override;
  virtual void WMActivate(TMessage& m);
  virtual void WMClose(TMessage& m);
  void CMDialogKey(TMessage& m) override;
  void CMVisibleChanged(TMessage& m) override;
  void WMPaint(TMessage& m) override;

 private:
  void ApplyPosition();
  void RestoreFocus();
  void UpdateFrame();

  TFormBorderStyle borderStyle_ = bsSizeable;
  TPosition position_ = poDesigned;
  TFormStyle formStyle_ = fsNormal;
  bool scaled_ = true;
  bool keyPreview_ = false;
  bool modal_ = false;
  uint64_t modalSerial_ = 0;
  TModalResult modalResult_ = mrNone;
  bool active_ = false;
  bool created_ = false;
  bool destroyed_ = false;
  bool shown_ = false;  // the window is up
  TWinControl* activeControl_ = nullptr;
  TWinControl* focusedControl_ = nullptr;
  std::unique_ptr<TControlCanvas> canvas_;

 public:
  TCanvas* Canvas() { return canvas_.get(); }
};

class TForm : public TCustomForm {
  LARKSPUR_CLASS(TForm, TCustomForm)

 public:
  using TCustomForm::TCustomForm;
};

// ---- the application ---------------------------------------------------------------

class TApplication : public TComponent {
  LARKSPUR_CLASS(TApplication, TComponent)

 public:
  explicit TApplication(TComponent* owner);
  ~TApplication() override;

  void Initialize() {}
  // Makes a form owned by the application, with reference set before its
  // constructor runs (as the program's global form variables are); the first
  // form made this way is the main form.
  template <class T>
  void CreateForm(T*& reference) {
    void* memory = ::operator new(sizeof(T));
    reference = static_cast<T*>(memory);
    try {
      new (memory) T(this);
    } catch (...) {
      reference = nullptr;
      ::operator delete(memory);
      throw;
    }
    FormCreated(reference);
  }

  TCustomForm* MainForm() const { return mainForm_; }
  void SetMainForm(TCustomForm* form) { mainForm_ = form; }
  // Shows the main form and handles messages until the program terminates.
  void Run();
  void Terminate();
  bool Terminated() const;
  // Handles what is waiting, without waiting; exceptions are shown.
  void ProcessMessages();
  // Handles one message, waiting for one when none is there.
  void HandleMessage();
  // One of the program's windows is active and the program has the keyboard.
  bool Active() const;

  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& value);

  // The default handling of an exception that escaped a handler: OnException
  // when set, otherwise ShowException. The program goes on.
  void HandleException(const std::exception& e);
  // Shows the exception's text in a message box (on standard error only when
  // nobody could answer the box: headless and no input script).
  void ShowException(const std::exception& e);
  std::function<void(const std::exception& e)> OnException;

  // SIGTERM, SIGINT or SIGHUP arrived (they reach the application through
  // the main loop, see TerminationSignals.h): the program ends as a user ends
  // it. Each modal form is asked to close, the innermost first, as by the
  // window's close button (its OnCloseQuery and OnClose run, and the code
  // that showed it goes on as after any close); then the main form closes as
  // by its own Close (the program's close handling runs, then it ends). A
  // form that refuses to close stops this and the program goes on, as it
  // would for the user. Without a shown main form the program just
  // terminates.
  void CloseBySignal(int signal);

  // A message box of the program's own; returns IDOK, IDCANCEL, ...
  int MessageBox(const std::string& text, const std::string& caption, unsigned flags);

  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool value) { showHint_ = value; }
  int HintPause() const { return hintPause_; }
  void SetHintPause(int ms) { hintPause_ = ms; }
  // The control under the mouse (it got CM_MOUSEENTER last).
  TControl* MouseControl() const { return mouseControl_; }

  // Tests: frees every form the application owns and forgets the main form,
  // the termination and the control under the mouse.
  void ResetForTests();

 private:
  friend void ApplicationForgetControl(TControl* control);
  friend class TCustomForm;
  void FormCreated(TCustomForm* form);
  void TrackMouse(TPoint desktop);
  void UpdateHint(TPoint desktop);
  void HideHint();
  void CloseNextBySignal();

  TCustomForm* mainForm_ = nullptr;
  bool closingBySignal_ = false;
  HWND lastSignalClosed_ = 0;  // the modal form last asked to close
  std::string title_;
  bool showHint_ = true;
  int hintPause_ = 500;
  TControl* mouseControl_ = nullptr;
  TControl* hintControl_ = nullptr;
  TTimerId hintTimer_ = 0;
  HWND hintWindow_ = 0;
};

// ---- the screen ----------------------------------------------------------------------

class TMonitor : public TObject {
 public:
  int MonitorNum() const { return number_; }
  bool Primary() const { return primary_; }
  int Left() const { return bounds_.Left; }
  int Top() const { return bounds_.Top; }
  int Width() const { return bounds_.Width(); }
  int Height() const { return bounds_.Height(); }
  TRect BoundsRect() const { return bounds_; }

 private:
  friend class TScreen;
  int number_ = 0;
  bool primary_ = false;
  TRect bounds_;
};

class TScreen : public TComponent {
  LARKSPUR_CLASS(TScreen, TComponent)

 public:
  explicit TScreen(TComponent* owner) : TComponent(owner) {}

  // The primary monitor's size, in the mode the program sees.
  int Width() const;
  int Height() const;
  TRect DesktopRect() const;
  // The desktop's monitors, in the display's order.
  int MonitorCount() const;
  TMonitor* Monitors(int index) const;
  TMonitor* PrimaryMonitor() const;

  // The cursor shown over every window while it is not crDefault (the
  // hourglass during long work); setting it shows it at once.
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor value);
  HCURSOR Cursors(TCursor cursor) const;

  int FormCount() const { return int(forms_.size()); }
  TCustomForm* Forms(int index) const { return forms_.at(size_t(index)); }
  TCustomForm* ActiveForm() const { return activeForm_; }
  TWinControl* ActiveControl() const;

 private:
  friend class TCustomForm;
  void Refresh() const;

  TCursor cursor_ = crDefault;
  std::vector<TCustomForm*> forms_;
  TCustomForm* activeForm_ = nullptr;
  mutable std::vector<std::unique_ptr<TMonitor>> monitors_;
};

// ---- the process's objects -------------------------------------------------------
// Reached as Application->..., Screen->...; made on first use.
struct TApplicationAccess {
  TApplication* operator->() const;
  operator TApplication*() const { return operator->(); }
};
struct TScreenAccess {
  TScreen* operator->() const;
  operator TScreen*() const { return operator->(); }
};
inline constexpr TApplicationAccess Application{};
inline constexpr TScreenAccess Screen{};

// The drag threshold of the mouse (pixels) and where it is.
struct TMouse {
  int DragThreshold = 5;
  TPoint CursorPos() const;
};
TMouse& Mouse();

void ApplicationForgetControl(TControl* control);

// ---- message boxes ------------------------------------------------------------------
enum : unsigned {
  MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNO = 0x4,
  MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40,
  MB_SYSTEMMODAL = 0x1000,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };
// A modal box with the text and buttons (OK; OK and Cancel; Yes and No); the
// owner window may be 0.
int MessageBoxA(HWND owner, const char* text, const char* caption, unsigned type);
// The text a message box shows (tests read the boxes a program raises); ""
// for a window that is not a message box.
std::string MessageBoxText(HWND box);
