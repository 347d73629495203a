// TepTracker: a media-library pointer tracker no window of the program
// places.
#pragma once

#include "platform/ui/Controls.h"

// Draws nothing; reports the pointer coming and going.
class TepTracker : public TCustomControl {
  LARKSPUR_CLASS(TepTracker, TCustomControl)

 public:
  explicit TepTracker(TComponent* owner) : TCustomControl(owner) { SetBounds(Left(), Top(), 30, 30); }
};
