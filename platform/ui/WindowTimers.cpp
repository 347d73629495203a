// Window timers: WM_TIMER from the UI loop's timer queue.
#include "platform/core/Clock.h"
#include "platform/ui/WindowSystem.h"

using namespace winsys;

namespace {

// Timers set without a window, by id.
std::map<uintptr_t, TTimerId>& LooseTimers() {
  // Allocated once and never destroyed, so the windowless timers stay reachable for the rest of
  // the run.
  static auto* timers = new std::map<uintptr_t, TTimerId>;
  return *timers;
}

// Each windowless SetTimer takes the next id from here and counts it up, whatever id the caller
// passed.
uintptr_t nextLooseId = 0x8000;

}  // namespace

uintptr_t SetTimer(HWND hwnd, uintptr_t id, UINT elapse, TIMERPROC proc) {
  // An elapse of 0 runs as 1.
  if (elapse == 0) elapse = 1;
  std::map<uintptr_t, TTimerId>* timers = &LooseTimers();
  if (hwnd != 0) {
    TWindow* w = Find(hwnd);
    // A handle that names no live window sets nothing and returns 0.
    if (w == nullptr) return 0;
    timers = &w->timers;
  } else {
    id = nextLooseId++;
  }
  // Reusing an id replaces its timer: the old loop timer is killed before the new one is stored
  // under the same id.
  if (auto it = timers->find(id); it != timers->end()) MainLoop().KillTimer(it->second);
  (*timers)[id] = MainLoop().SetTimer(elapse, [hwnd, id, proc] {
    // A callback gets the tick count as its last argument; otherwise the window is looked up at
    // each tick, so a timer whose window is gone sends nothing.
    if (proc != nullptr) {
      proc(hwnd, WM_TIMER, id, GetTickCount());
    } else if (TWindow* w = Find(hwnd)) {
      Send(w, WM_TIMER, id, 0);
    }
  });
  return id;
}

bool KillTimer(HWND hwnd, uintptr_t id) {
  std::map<uintptr_t, TTimerId>* timers = &LooseTimers();
  if (hwnd != 0) {
    TWindow* w = Find(hwnd);
    if (w == nullptr) return false;
    timers = &w->timers;
  }
  auto it = timers->find(id);
  // An unknown id returns false without touching any loop timer.
  if (it == timers->end()) return false;
  MainLoop().KillTimer(it->second);
  timers->erase(it);
  return true;
}
