#include "platform/display/X11Connection.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

// Xlib last: its macros (None, Bool, Status, ...) would clash with names above.
#include <X11/Xlib.h>

namespace {

// What the opening thread and the waiting caller share; whichever of them
// is left holds it.
struct TOpening {
  std::mutex mutex;
  std::condition_variable answered;
  bool finished = false;
  bool abandoned = false;
  ::Display* display = nullptr;
};

void Open(const std::shared_ptr<TOpening>& opening) {
  ::Display* display = XOpenDisplay(nullptr);
  std::lock_guard<std::mutex> lock(opening->mutex);
  if (opening->abandoned) {
    if (display != nullptr) XCloseDisplay(display);
    return;
  }
  opening->display = display;
  opening->finished = true;
  opening->answered.notify_all();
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
  // In real time whatever the clock (Clock.h): the server does not follow a
  // test's driven time, which would pass the deadline at once.
  std::unique_lock<std::mutex> lock(opening->mutex);
  const bool answered =
      opening->answered.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return opening->finished; });
  if (!answered) {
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
