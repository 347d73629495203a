#include "platform/display/X11Connection.h"

#include <memory>
#include <mutex>
#include <thread>

#include "platform/core/Sync.h"

// Xlib last: its macros (None, Bool, Status, ...) would clash with names above.
#include <X11/Xlib.h>

namespace {

// What the opening thread and the waiting caller share; whichever of them
// is left holds it.
struct TOpening {
  std::mutex mutex;
  TClockCondition answered{"the X server's answer"};
  bool finished = false;
  bool abandoned = false;
  ::Display* display = nullptr;
};

// The opening thread is not one the clock knows: it waits in Xlib, where the
// clock cannot see it, so driven time may pass the caller's deadline.
void Open(const std::shared_ptr<TOpening>& opening) {
  ::Display* display = XOpenDisplay(nullptr);
  std::lock_guard<std::mutex> lock(opening->mutex);
  if (opening->abandoned) {
    if (display != nullptr) XCloseDisplay(display);
    return;
  }
  opening->display = display;
  opening->finished = true;
  opening->answered.NotifyAll();
}

std::string Duration(uint32_t ms) {
  return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

}  // namespace

TX11Open OpenX11Display(uint32_t timeoutMs, _XDisplay*& display, std::string& error) {
  display = nullptr;
  const std::string name = XDisplayName(nullptr);
  auto opening = std::make_shared<TOpening>();
  std::thread(Open, opening).detach();
  std::unique_lock<std::mutex> lock(opening->mutex);
  if (!opening->answered.WaitUntil(lock, DeadlineAfter(timeoutMs), [&] { return opening->finished; })) {
    opening->abandoned = true;
    error = "the X display " + name + " did not answer within " + Duration(timeoutMs);
    return TX11Open::NoAnswer;
  }
  if (opening->display == nullptr) {
    error = "cannot open the X display " + name;
    return TX11Open::NoServer;
  }
  display = opening->display;
  return TX11Open::Opened;
}
