// Window procedures that call function objects. A window procedure is a plain
// function pointer (it travels through GetWindowLongA and SetWindowLongA), so
// each object instance takes one of a fixed set of small functions, each of
// which calls the function object in its own slot.
#include <array>
#include <mutex>
#include <utility>

#include "platform/core/Exceptions.h"
#include "platform/ui/WindowSystem.h"

namespace {

constexpr size_t kSlots = 128;

struct TSlot {
  bool used = false;
  TWndMethod method;
};

std::array<TSlot, kSlots>& Slots() {
  static auto* slots = new std::array<TSlot, kSlots>;
  return *slots;
}

template <size_t N>
LRESULT Trampoline(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // A copy: the method may free its own instance.
  TWndMethod method = Slots()[N].method;
  TMessage message{msg, wParam, lParam, 0};
  if (method) {
    method(message);
  } else {
    message.Result = DefWindowProcA(hwnd, msg, wParam, lParam);
  }
  return message.Result;
}

template <size_t... N>
constexpr std::array<WNDPROC, kSlots> MakeTable(std::index_sequence<N...>) {
  return {&Trampoline<N>...};
}

constexpr std::array<WNDPROC, kSlots> kTrampolines = MakeTable(std::make_index_sequence<kSlots>());

}  // namespace

WNDPROC MakeObjectInstance(TWndMethod method) {
  auto& slots = Slots();
  for (size_t i = 0; i < kSlots; ++i) {
    if (!slots[i].used) {
      slots[i].used = true;
      slots[i].method = std::move(method);
      return kTrampolines[i];
    }
  }
  throw EOutOfResources("Too many window procedures of objects");
}

void FreeObjectInstance(WNDPROC instance) {
  auto& slots = Slots();
  for (size_t i = 0; i < kSlots; ++i) {
    if (kTrampolines[i] == instance) {
      slots[i].used = false;
      slots[i].method = nullptr;
      return;
    }
  }
}

HWND AllocateHWnd(TWndMethod method) {
  WNDPROC proc = MakeObjectInstance(std::move(method));
  HWND hwnd = CreateWindowExA(WS_EX_TOOLWINDOW, "TPUtilWindow", "", WS_POPUP, 0, 0, 0, 0, 0, proc);
  if (hwnd == 0) FreeObjectInstance(proc);
  return hwnd;
}

void DeallocateHWnd(HWND hwnd) {
  WNDPROC proc = reinterpret_cast<WNDPROC>(GetWindowLongA(hwnd, GWL_WNDPROC));
  DestroyWindow(hwnd);
  FreeObjectInstance(proc);
}
