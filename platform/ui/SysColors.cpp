// Changing the system colours: the scheme changes, every top-level window
// hears of it and everything is painted again in the new colours.
#include <vector>

#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowSystem.h"

using namespace winsys;

bool SetSysColors(int count, const int* indexes, const COLORREF* colours) {
  if (!SetSchemeColors(count, indexes, colours)) return false;
  // A window may close while it hears the news: walk a copy, by handle.
  std::vector<HWND> tops;
  for (TWindow* top : State().tops) tops.push_back(top->handle);
  for (HWND handle : tops)
    if (TWindow* top = Find(handle)) Send(top, WM_SYSCOLORCHANGE, 0, 0);
  for (HWND handle : tops)
    if (Find(handle) != nullptr) RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  return true;
}
