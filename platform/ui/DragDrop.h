// Dragging one control onto another. A drag begins with BeginDrag (at once,
// or once the mouse has moved past a threshold with the button held); while
// it runs the mouse belongs to it: the control under the pointer is asked
// whether it accepts the drop (DragOver, with dsDragEnter, dsDragMove and
// dsDragLeave), the pointer shows the drag or no-drop cursor, and releasing
// the button drops on an accepting control (DragDrop) and ends the drag
// (EndDrag on the source, with the target or nullptr). Escape cancels.
//
// A button released before the threshold was passed cancels the drag that
// was waiting, and the control gets its release as an ordinary click.
#pragma once

#include "platform/ui/Controls.h"

// What is being dragged; OnStartDrag may make one of its own. The standard
// one stands for the control itself, which the targets then see as Source.
class TDragObject : public TObject {
 public:
  ~TDragObject() override = default;
  bool Dropped() const { return dropped_; }

 private:
  friend class TDragManager;
  bool dropped_ = false;
};

class TDragControlObject : public TDragObject {
 public:
  explicit TDragControlObject(TControl* control) : control_(control) {}
  TControl* Control() const { return control_; }

 private:
  TControl* control_;
};

// The window system's mouse and keys while a drag is waiting or running.
bool DragInterceptMouse(UINT msg, TPoint desktop);
bool DragInterceptKey(UINT msg, WORD key);
// The control being dragged (also while the drag waits for the threshold).
TControl* DragSource();
// Forgets a control that goes away (a source cancels the drag).
void DragForgetControl(TControl* control);
