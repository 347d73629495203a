// The class library's control model: TControl and its two kinds,
// TGraphicControl (no window of its own: its parent paints it and hands it
// the mouse) and TWinControl (a window, children, the keyboard), with
// TCustomControl, a windowed control that paints itself on a canvas.
//
// Messages: a windowed control's window procedure hands every message to
// WndProc, which gives the control library's own handling (the virtual
// handlers below, named after the message) and then the default one. The
// library's notifications between controls (CM_*) go straight to WndProc with
// Perform; they never pass a window procedure. A control overrides the
// handler of a message, or WndProc for messages of its own.
//
// Events are public fields holding functions; the control's virtual methods
// (Click, MouseDown, KeyPress, ...) call them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Properties.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/GraphicsObjects.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"

class TControl;
class TWinControl;
class TCustomForm;
class TDragObject;
class TPopupMenu;

// ---- events -----------------------------------------------------------------
enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftStateFlag : unsigned {
  ssShift = 1u << 0, ssAlt = 1u << 1, ssCtrl = 1u << 2,
  ssLeft = 1u << 3, ssRight = 1u << 4, ssMiddle = 1u << 5, ssDouble = 1u << 6,
};
using TShiftState = unsigned;

enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };
enum TDragMode { dmManual, dmAutomatic };

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TMouseWheelEvent =
    std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled)>;
using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
// Source is the control being dragged (or the drag object a handler of
// OnStartDrag made).
using TDragOverEvent =
    std::function<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TStartDragEvent = std::function<void(TObject* Sender, TDragObject*& DragObject)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;

// ---- kinds and flags ---------------------------------------------------------
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// Control styles: what a control is and wants.
enum TControlStyleFlag : unsigned {
  csAcceptsControls = 1u << 0,  // may hold other controls
  csCaptureMouse = 1u << 1,     // holds the mouse while a button is down
  csClickEvents = 1u << 2,      // a press and release on it is a click
  csFramed = 1u << 3,
  csSetCaption = 1u << 4,
  csOpaque = 1u << 5,           // paints every pixel of its area
  csDoubleClicks = 1u << 6,     // a second quick press is a double click
  csFixedWidth = 1u << 7,
  csFixedHeight = 1u << 8,
  csReplicatable = 1u << 9,
  csNoStdEvents = 1u << 10,     // no mouse and key events
};
using TControlStyle = unsigned;

enum TControlStateFlag : unsigned {
  csLButtonDown = 1u << 0,
  csClicked = 1u << 1,
  csAlignmentNeeded = 1u << 2,
  csFocusing = 1u << 3,
  csCreating = 1u << 4,
  csPaintCopy = 1u << 5,  // painting into a copy (another control's picture)
  csCustomPaint = 1u << 6,
};
using TControlState = unsigned;

// Cursors: the control library's numbers for the system's pointer shapes.
using TCursor = int16_t;
constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4,
                  crSizeNESW = -6, crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10,
                  crHourGlass = -11, crDrag = -12, crNoDrop = -13, crHSplit = -14, crVSplit = -15,
                  crMultiDrag = -16, crSQLWait = -17, crNo = -18, crAppStart = -19, crHelp = -20,
                  crHandPoint = -21, crSizeAll = -22;

// Limits on a control's size; 0 means none.
struct TSizeConstraints {
  int MinWidth = 0, MinHeight = 0, MaxWidth = 0, MaxHeight = 0;
};

// ---- canvases of controls ----------------------------------------------------
// A canvas over a control's area: during a paint the context the paint gives,
// otherwise one taken from the window when first drawn on (and given back in
// the next turn of the message loop).
class TControlCanvas : public TCanvas {
  LARKSPUR_CLASS(TControlCanvas, TCanvas)

 public:
  explicit TControlCanvas(TControl* control) : control_(control) {}
  ~TControlCanvas() override;
  TControlCanvas(const TControlCanvas&) = delete;
  TControlCanvas& operator=(const TControlCanvas&) = delete;
  TControl* Control() const { return control_; }
  // Gives back a context the canvas took itself.
  void FreeHandle();
  // Runs paint with the canvas drawing on dc (a paint's context).
  template <class F>
  void PaintOn(HDC dc, F&& paint) {
    FreeHandle();
    SetHandle(dc);
    try {
      paint();
    } catch (...) {
      SetHandle(nullptr);
      throw;
    }
    SetHandle(nullptr);
  }

 protected:
  void CreateHandle() override;

 private:
  TControl* control_;
  HWND window_ = 0;
  HDC acquired_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// ---- TControl ----------------------------------------------------------------
class TControl : public TComponent {
  LARKSPUR_CLASS(TControl, TComponent)

 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);
  virtual bool HasParent() const { return true; }

  // ---- place and size (in the parent's client area; forms: on the desktop)
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int value) { SetBounds(value, top_, width_, height_); }
  void SetTop(int value) { SetBounds(left_, value, width_, height_); }
  void SetWidth(int value) { SetBounds(left_, top_, value, height_); }
  void SetHeight(int value) { SetBounds(left_, top_, width_, value); }
  virtual void SetBounds(int left, int top, int width, int height);
  TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
  void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
  virtual TRect ClientRect() const { return {0, 0, width_, height_}; }
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }
  void SetClientWidth(int value) { SetClientSize(value, ClientHeight()); }
  void SetClientHeight(int value) { SetClientSize(ClientWidth(), value); }
  virtual void SetClientSize(int width, int height);
  // The desktop position of the client area's top-left corner.
  virtual TPoint ClientOrigin() const;
  TPoint ClientToScreen(TPoint p) const;
  TPoint ScreenToClient(TPoint p) const;
  TSizeConstraints& Constraints() { return constraints_; }
  void SetConstraints(const TSizeConstraints& c);

  TAlign Align() const { return align_; }
  void SetAlign(TAlign value);

  TControlStyle ControlStyle() const { return controlStyle_; }
  void SetControlStyle(TControlStyle value) { controlStyle_ = value; }
  TControlState ControlState() const { return controlState_; }
  void SetControlState(TControlState value) { controlState_ = value; }

  // ---- visibility and state
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  void Show();
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool value);
  // Visible with every parent visible (a form: shown).
  virtual bool Showing() const;

  // ---- appearance
  TColor Color() const { return color_; }
  void SetColor(TColor value);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool value);
  TFont* Font() { return font_.get(); }
  void SetFont(TFont* value) { font_->Assign(value); }
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool value);
  // Caption and Text are one text (a window's text for windowed controls).
  std::string Caption() const { return GetText(); }
  void SetCaption(const std::string& value) { SetText(value); }
  std::string Text() const { return GetText(); }
  void SetText(const std::string& value);
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& value) { hint_ = value; }
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool value);
  bool ParentShowHint() const { return parentShowHint_; }
  void SetParentShowHint(bool value);
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor value);
  // The menu a right-button release over the control pops up at the pointer
  // (nullptr: none). Freeing the menu clears it.
  TPopupMenu* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(TPopupMenu* value);

  // ---- painting
  virtual void Invalidate();
  // Paints what is invalid now.
  virtual void Update();
  // Paints the control now: a windowless opaque control straight onto its
  // parent without touching what lies beneath; others are invalidated and
  // updated.
  virtual void Repaint();
  void Refresh() { Repaint(); }
  void BringToFront();
  void SendToBack();

  // ---- messages
  LRESULT Perform(UINT msg, WPARAM wParam, LPARAM lParam);
  virtual void WndProc(TMessage& message);
  virtual void DefaultHandler(TMessage& message);

  // ---- mouse and dragging
  bool MouseCapture() const;
  void SetMouseCapture(bool value);
  // Starts dragging the control: at once, or once the mouse has moved
  // threshold pixels (-1: the mouse's drag threshold).
  void BeginDrag(bool immediate, int threshold = -1);
  bool Dragging() const;
  void EndDrag(bool drop);
  TDragMode DragMode() const { return dragMode_; }
  void SetDragMode(TDragMode value) { dragMode_ = value; }
  TCursor DragCursor() const { return dragCursor_; }
  void SetDragCursor(TCursor value) { dragCursor_ = value; }

  // ---- events
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TNotifyEvent OnResize;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;
  TStartDragEvent OnStartDrag;
  TEndDragEvent OnEndDrag;

  // What the drag and drop machinery calls (public for it).
  virtual void DragOver(TObject* source, int x, int y, TDragState state, bool& accept);
  virtual void DragDrop(TObject* source, int x, int y);
  virtual void DoStartDrag(TDragObject*& dragObject);
  virtual void DoEndDrag(TObject* target, int x, int y);

  // Changes the control's parent-relative bounds without any notification
  // (the window system reports a move of a control's window).
  void UpdateBoundsFields(const TRect& r);

 protected:
  // Publishes Left, Top, Width, Height, Cursor and Hint.
  static void Publish(TPublisher& p);

  virtual std::string GetText() const { return text_; }
  virtual void SetTextValue(const std::string& value);
  // Drops the popup menu when it is freed.
  void Notification(TComponent* component, TOperation operation) override;

  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void Resize();
  // The parent's alignment ran; a control asks for it when its bounds, align
  // or visibility change.
  void RequestAlign();
  // Invalidates the control's area of its parent.
  void InvalidateControl(bool isVisible, bool isOpaque);
  // Keeps a size within the constraints.
  virtual void ConstrainSize(int& width, int& height) const;

  // ---- message handlers (called by WndProc's dispatch)
  virtual void WMMouseMove(TMessage& m);
  virtual void WMLButtonDown(TMessage& m);
  virtual void WMLButtonDblClk(TMessage& m);
  virtual void WMLButtonUp(TMessage& m);
  virtual void WMRButtonDown(TMessage& m);
  virtual void WMRButtonDblClk(TMessage& m);
  virtual void WMRButtonUp(TMessage& m);
  virtual void WMMButtonDown(TMessage& m);
  virtual void WMMButtonUp(TMessage& m);
  virtual void WMMove(TMessage& m);
  virtual void WMSize(TMessage& m);
  virtual void WMCancelMode(TMessage& m);
  virtual void CMEnabledChanged(TMessage& m);
  virtual void CMVisibleChanged(TMessage& m);
  virtual void CMTextChanged(TMessage& m);
  virtual void CMFontChanged(TMessage& m);
  virtual void CMColorChanged(TMessage& m);
  virtual void CMParentFontChanged(TMessage& m);
  virtual void CMParentColorChanged(TMessage& m);
  virtual void CMParentShowHintChanged(TMessage& m);
  virtual void CMMouseEnter(TMessage& m);
  virtual void CMMouseLeave(TMessage& m);
  virtual void CMHitTest(TMessage& m);

  // Mouse messages into the events, with the shift state of the message.
  void DoMouseDown(TMessage& m, TMouseButton button, TShiftState extra);
  void DoMouseUp(TMessage& m, TMouseButton button);

 private:
  friend class TWinControl;
  friend class TCustomForm;
  void Dispatch(TMessage& message);
  void FontChanged(TObject* sender);
  void CancelDragIfSource();

  TWinControl* parent_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  TSizeConstraints constraints_;
  TAlign align_ = alNone;
  TControlStyle controlStyle_ = csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
  TControlState controlState_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  TColor color_ = clWindow;
  bool parentColor_ = false;
  std::unique_ptr<TFont> font_;
  bool parentFont_ = true;
  bool changingFont_ = false;
  std::string text_;
  std::string hint_;
  bool showHint_ = false;
  bool parentShowHint_ = true;
  TCursor cursor_ = crDefault;
  TDragMode dragMode_ = dmManual;
  TCursor dragCursor_ = crDrag;
  TPopupMenu* popupMenu_ = nullptr;
};

// ---- TGraphicControl -----------------------------------------------------------
class TGraphicControl : public TControl {
  LARKSPUR_CLASS(TGraphicControl, TControl)

 public:
  explicit TGraphicControl(TComponent* owner);
  ~TGraphicControl() override;
  TCanvas* Canvas() { return canvas_.get(); }

 protected:
  // Draws the control on Canvas (the parent's context, moved and clipped to
  // the control).
  virtual void Paint() {}
  virtual void WMPaint(TMessage& m);

 private:
  friend class TControl;
  std::unique_ptr<TControlCanvas> canvas_;
};

// ---- TWinControl -----------------------------------------------------------------

// What a windowed control asks the window system for.
struct TCreateParams {
  std::string Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int X = 0, Y = 0, Width = 0, Height = 0;
  HWND WndParent = 0;
  std::string WinClassName;
};

class TWinControl : public TControl {
  LARKSPUR_CLASS(TWinControl, TControl)

 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  // ---- children: the windowless ones in their order, then the windowed ones
  int ControlCount() const { return int(controls_.size() + winControls_.size()); }
  TControl* Controls(int index) const;
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  bool ContainsControl(TControl* control) const;
  // The topmost windowless child at a client point.
  TControl* ControlAtPos(TPoint pos, bool allowDisabled, bool allowWinControls = false) const;
  // Sends the message to every child (it stops when one sets a result).
  void Broadcast(TMessage& message);
  void NotifyControls(UINT msg);

  // ---- the window
  HWND Handle();
  bool HandleAllocated() const { return handle_ != 0; }
  void HandleNeeded() { Handle(); }
  void DestroyHandle();
  void RecreateWnd();
  bool Showing() const override;
  TPoint ClientOrigin() const override;
  TRect ClientRect() const override;
  void SetBounds(int left, int top, int width, int height) override;

  // ---- painting
  void Invalidate() override;
  void Update() override;
  void Repaint() override;
  // Paints the control's own content into dc (children not included).
  virtual void PaintWindow(HDC dc);
  // Paints the windowless children from first (nullptr: all) upward into dc,
  // each moved to its place and clipped to itself.
  void PaintControls(HDC dc, TControl* first);
  // Paints the control and all its children into dc at (x, y).
  void PaintTo(HDC dc, int x, int y);
  TBrush* Brush() { return brush_.get(); }

  // ---- alignment
  void DisableAlign() { ++alignLevel_; }
  void EnableAlign();
  void Realign();

  // ---- keyboard focus
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool value);
  int TabOrder() const;
  void SetTabOrder(int value);
  virtual bool CanFocus() const;
  bool Focused() const;
  virtual void SetFocus();
  // The next control in tab order after current (going forward or back),
  // among the focusable descendants; nullptr when there is none.
  TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                               bool checkParent) const;
  void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);
  // The focusable descendants in tab order.
  void GetTabOrderList(std::vector<TWinControl*>& list) const;

  void WndProc(TMessage& message) override;
  void DefaultHandler(TMessage& message) override;

  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TMouseWheelEvent OnMouseWheel;

  // The control whose window this is (or holds it), if any.
  static TWinControl* FromHandle(HWND hwnd);

 protected:
  static void Publish(TPublisher& p);

  virtual void CreateParams(TCreateParams& params);
  virtual void CreateWnd();
  virtual void CreateHandle();
  virtual void DestroyWnd();
  // The windowed children become shown or hidden with their parent.
  void UpdateShowing();
  virtual void AlignControls(TControl* control, TRect& rect);
  virtual void AdjustClientRect(TRect& /*rect*/) {}
  std::string GetText() const override;
  void SetTextValue(const std::string& value) override;

  virtual void KeyDown(WORD& key, TShiftState shift);
  virtual void KeyUp(WORD& key, TShiftState shift);
  virtual void KeyPress(char& key);
  virtual void DoEnter();
  virtual void DoExit();
  virtual bool DoMouseWheel(TShiftState shift, int delta, TPoint pos);
  // Form preview, then KeyDown; true when the key was taken (set to 0).
  bool DoKeyDown(WORD& key, TShiftState shift);
  bool DoKeyPress(char& key);
  bool DoKeyUp(WORD& key, TShiftState shift);

  // ---- message handlers
  virtual void WMPaint(TMessage& m);
  virtual void WMEraseBkgnd(TMessage& m);
  virtual void WMSetCursor(TMessage& m);
  virtual void WMSetFocus(TMessage& m);
  virtual void WMKillFocus(TMessage& m);
  virtual void WMKeyDown(TMessage& m);
  virtual void WMKeyUp(TMessage& m);
  virtual void WMChar(TMessage& m);
  virtual void WMGetDlgCode(TMessage& m);
  virtual void WMTimer(TMessage& m);
  virtual void WMMouseWheel(TMessage& m);
  virtual void WMWindowPosChanged(TMessage& m);
  virtual void WMDestroy(TMessage& m);
  virtual void WMNCHitTest(TMessage& m);
  void WMLButtonDown(TMessage& m) override;
  void WMSize(TMessage& m) override;
  virtual void CMDialogKey(TMessage& m);
  virtual void CMDialogChar(TMessage& m);
  virtual void CMFocusChanged(TMessage& m);
  virtual void CMEnter(TMessage& m);
  virtual void CMExit(TMessage& m);
  void CMEnabledChanged(TMessage& m) override;
  void CMVisibleChanged(TMessage& m) override;
  void CMFontChanged(TMessage& m) override;
  void CMColorChanged(TMessage& m) override;
  virtual void CMShowingChanged(TMessage& m);

  // A graphic child's mouse message goes to it.
  bool IsControlMouseMsg(TMessage& m);
  void AlignControl(TControl* control);

 private:
  friend class TControl;
  friend class TCustomForm;
  static LRESULT ControlWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  void DispatchWin(TMessage& message);
  void InvalidateFrame();
  void ShowWindowState(bool show);
  void OrderHandles();

  HWND handle_ = 0;
  std::vector<TControl*> controls_;     // windowless children, bottom first
  std::vector<TWinControl*> winControls_;  // windowed children, bottom first
  std::vector<TWinControl*> tabList_;
  std::unique_ptr<TBrush> brush_;
  bool tabStop_ = false;
  int alignLevel_ = 0;
  bool showing_ = false;
};

// ---- TCustomControl --------------------------------------------------------------
class TCustomControl : public TWinControl {
  LARKSPUR_CLASS(TCustomControl, TWinControl)

 public:
  explicit TCustomControl(TComponent* owner);
  ~TCustomControl() override;
  TCanvas* Canvas() { return canvas_.get(); }
  void PaintWindow(HDC dc) override;

 protected:
  virtual void Paint() {}
  void WMPaint(TMessage& m) override;

 private:
  std::unique_ptr<TControlCanvas> canvas_;
};

// ---- helpers ---------------------------------------------------------------------

// Tells whether a control still exists after calling handlers that may have
// freed it.
class TControlWatch {
 public:
  explicit TControlWatch(TControl* control);
  ~TControlWatch();
  TControlWatch(const TControlWatch&) = delete;
  TControlWatch& operator=(const TControlWatch&) = delete;
  explicit operator bool() const { return control_ != nullptr; }

 private:
  friend void ControlDestroyed(TControl* control);
  TControl* control_;
  TControlWatch* next_;
};
// Called by a control's destructor: watches of it go false, and whatever
// remembers it (the control under the mouse, a drag) forgets it.
void ControlDestroyed(TControl* control);

// The form a control is on (the innermost one), or nullptr.
TCustomForm* GetParentForm(const TControl* control);
// The control of a window (the nearest control that holds it), or nullptr.
TWinControl* FindControl(HWND hwnd);
// The control under a desktop point, windowless ones included.
TControl* FindDragTarget(TPoint screen, bool allowDisabled);
// The shift state of the keyboard and mouse now.
TShiftState KeyboardStateToShiftState();
TShiftState MouseKeysToShiftState(WPARAM keys);
// The control that holds the mouse, if any.
TControl* GetCaptureControl();
void SetCaptureControl(TControl* control);
