// The X cursors for the pointer shapes, each made once when first asked for
// and freed with the set: a shape of the cursor font, or an empty cursor for
// a hidden pointer.
#pragma once

#include <map>

#include "platform/display/DisplayTypes.h"

struct _XDisplay;

class TX11Cursors {
 public:
  explicit TX11Cursors(_XDisplay* display) : dpy_(display) {}
  ~TX11Cursors();
  TX11Cursors(const TX11Cursors&) = delete;
  TX11Cursors& operator=(const TX11Cursors&) = delete;

  // The cursor for the shape; `window` names the screen to make it for.
  unsigned long For(TPointerShape shape, unsigned long window);

 private:
  unsigned long Make(TPointerShape shape, unsigned long window);

  _XDisplay* dpy_;
  std::map<TPointerShape, unsigned long> cursors_;
};
