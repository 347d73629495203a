/*
 * Runs one drag at a time from a single manager that lives for the whole process. BeginDrag
 * records the source and the start point, and the window system then passes mouse and key messages
 * through DragInterceptMouse and DragInterceptKey. Until the pointer passes the threshold the drag
 * only waits. Once it starts, the source's OnStartDrag may supply a drag object, or else the
 * manager makes a control object and owns it. Each move asks the control under the pointer through
 * DragOver and sets the cursor; a release drops and Escape cancels, both through Done, and
 * DragForgetControl removes a control that goes away.
 */
#include "platform/ui/DragDrop.h"

#include <cstdlib>

#include "platform/ui/Forms.h"

// A non-null source means a drag is waiting or running; active means the threshold was passed and
// Start ran.
class TDragManager {
 public:
  TControl* source = nullptr;
  TDragObject* object = nullptr;
  // True only for an object the manager made itself; an object from OnStartDrag is never deleted
  // here.
  bool ownsObject = false;
  bool active = false;
  TPoint start;
  // A waiting drag starts once the pointer is this many pixels from start on either axis.
  int threshold = 5;
  TControl* target = nullptr;
  bool accepted = false;
  TPoint last;

  // For the standard object, targets see the dragged control itself; for any other object, they
  // see the object.
  TObject* SourceArgument() const {
    auto* standard = dynamic_cast<TDragControlObject*>(object);
    return standard != nullptr ? static_cast<TObject*>(standard->Control()) : object;
  }

  void Begin(TControl* control, bool immediate, int pixels) {
    // A Begin while another drag waits or runs is ignored.
    if (source != nullptr) return;
    source = control;
    // A negative count takes the mouse's own drag threshold.
    threshold = pixels < 0 ? Mouse().DragThreshold : pixels;
    GetCursorPos(&start);
    last = start;
    if (immediate) {
      Start();
      MoveTo(start);
    }
  }

  void Start() {
    active = true;
    TDragObject* made = nullptr;
    // OnStartDrag may destroy the source; the drag is then cleared without touching it again.
    TControlWatch alive(source);
    source->DoStartDrag(made);
    if (!alive) {
      Clear();
      return;
    }
    if (made != nullptr) {
      object = made;
      ownsObject = false;
    } else {
      object = new TDragControlObject(source);
      ownsObject = true;
    }
    // The drag has the mouse now; a press that was held by a control is over.
    SetCaptureControl(nullptr);
  }

  bool Over(TControl* control, TDragState state) {
    if (control == nullptr) return false;
    const TPoint p = control->ScreenToClient(last);
    bool accept = false;
    control->DragOver(SourceArgument(), p.X, p.Y, state, accept);
    return accept;
  }

  void MoveTo(TPoint p) {
    last = p;
    TControl* now = FindDragTarget(p, false);
    if (now != target) {
      TControl* old = target;
      // The state is reset before the leave call, and source is checked after it, because a
      // handler may end the drag and clear the manager.
      target = nullptr;
      accepted = false;
      if (old != nullptr) Over(old, dsDragLeave);
      if (source == nullptr) return;
      target = now;
      accepted = Over(now, dsDragEnter);
    } else if (target != nullptr) {
      accepted = Over(target, dsDragMove);
    }
    if (source == nullptr) return;
    ::SetCursor(Screen->Cursors(accepted ? source->DragCursor() : crNoDrop));
  }

  // Everything is copied and the manager cleared before any handler runs, so handlers see no drag
  // in progress.
  void Done(bool drop) {
    TControl* from = source;
    TControl* to = target;
    const bool dropping = drop && accepted && to != nullptr;
    TDragObject* dragged = object;
    const bool owned = ownsObject;
    TObject* argument = SourceArgument();
    const TPoint at = last;
    Clear();
    if (from == nullptr) return;
    TControlWatch fromAlive(from);
    TControlWatch toAlive(to);
    // A target that does not receive the drop gets dsDragLeave instead.
    if (to != nullptr && !dropping) {
      const TPoint p = to->ScreenToClient(at);
      bool ignored = false;
      to->DragOver(argument, p.X, p.Y, dsDragLeave, ignored);
    }
    TPoint p{};
    if (dropping && toAlive) {
      // The flag is set before DragDrop so the target's handler can read it. OnEndDrag gets the
      // target and its client point only after a drop; otherwise it gets nullptr and (0,0).
      if (dragged != nullptr) dragged->dropped_ = true;
      p = to->ScreenToClient(at);
      to->DragDrop(argument, p.X, p.Y);
    }
    if (fromAlive) from->DoEndDrag(dropping && toAlive ? to : nullptr, p.X, p.Y);
    // A manager-made object is deleted only after every handler has used it.
    if (owned) delete dragged;
    RefreshCursor();
  }

  void Clear() {
    source = nullptr;
    object = nullptr;
    ownsObject = false;
    active = false;
    target = nullptr;
    accepted = false;
  }

};

namespace {

TDragManager& Manager() {
  static auto* manager = new TDragManager;
  return *manager;
}

}  // namespace

// Returns true when the message belongs to the drag and must not reach the control. With threshold
// 5 and start (100,100), a move to (104,103) passes through, while a move to (105,100) starts the
// drag.
bool DragInterceptMouse(UINT msg, TPoint p) {
  TDragManager& d = Manager();
  if (d.source == nullptr) return false;
  switch (msg) {
    case WM_MOUSEMOVE:
      if (!d.active) {
        if (std::abs(p.X - d.start.X) < d.threshold && std::abs(p.Y - d.start.Y) < d.threshold) return false;
        d.Start();
        // OnStartDrag destroyed the source; the move is still kept from the control.
        if (d.source == nullptr) return true;
      }
      d.MoveTo(p);
      return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      // A release before the threshold cancels the waiting drag, and the control gets it as an
      // ordinary click.
      if (!d.active) {
        d.Clear();
        return false;
      }
      d.last = p;
      d.Done(true);
      return true;
    default:
      // While waiting, other messages pass through; while running, all of them are taken.
      return d.active;
  }
}

bool DragInterceptKey(UINT msg, WORD key) {
  TDragManager& d = Manager();
  // A running drag takes every key message, but only Escape going down cancels it.
  if (d.source == nullptr || !d.active) return false;
  if (msg == WM_KEYDOWN && key == VK_ESCAPE) d.Done(false);
  return true;
}

TControl* DragSource() { return Manager().source; }

// Forgetting the target only drops its acceptance; forgetting the source ends the drag with no
// events and deletes a manager-made object.
void DragForgetControl(TControl* control) {
  TDragManager& d = Manager();
  if (d.target == control) {
    d.target = nullptr;
    d.accepted = false;
  }
  if (d.source == control) {
    if (d.ownsObject) delete d.object;
    d.Clear();
  }
}

// ---- the TControl side ---------------------------------------------------------------

void TControl::BeginDrag(bool immediate, int threshold) { Manager().Begin(this, immediate, threshold); }

bool TControl::Dragging() const { return Manager().source == this; }

void TControl::EndDrag(bool drop) {
  if (Dragging()) Manager().Done(drop);
}

void TControl::CancelDragIfSource() { DragForgetControl(this); }

void TControl::DragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
  // A control without OnDragOver refuses; with one, accept starts true and the handler may clear
  // it.
  accept = static_cast<bool>(OnDragOver);
  if (accept) OnDragOver(this, source, x, y, state, accept);
}

void TControl::DragDrop(TObject* source, int x, int y) {
  if (OnDragDrop) OnDragDrop(this, source, x, y);
}

void TControl::DoStartDrag(TDragObject*& dragObject) {
  if (OnStartDrag) OnStartDrag(this, dragObject);
}

void TControl::DoEndDrag(TObject* target, int x, int y) {
  if (OnEndDrag) OnEndDrag(this, target, x, y);
}

// Returns the window control found at the point, or the child control at that point inside it.
TControl* FindDragTarget(TPoint screen, bool allowDisabled) {
  TWinControl* window = FindControl(WindowFromPoint(screen));
  if (window == nullptr) return nullptr;
  TControl* result = window;
  const TPoint p = window->ScreenToClient(screen);
  if (TControl* child = window->ControlAtPos(p, allowDisabled)) result = child;
  return result;
}
