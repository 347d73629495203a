// Turning the pages of a list shown a fixed number of rows at a time: how
// many pages a list fills, and the page button that, held down, goes on
// turning pages by itself.
#pragma once

#include <cstddef>
#include <cstdint>

// The pages a list of count items fills at perPage a page, the last one
// maybe partly; an empty list fills none.
constexpr int PageCountFor(size_t count, int perPage) {
  return int((count + size_t(perPage) - 1) / size_t(perPage));
}

// A previous or next page button held down: once it has been held longer
// than the delay, every timer tick turns one page in its direction until it
// is released. Times are tick counts in milliseconds.
class THeldPageButton {
 public:
  explicit constexpr THeldPageButton(uint32_t delayMs) : delayMs_(delayMs) {}

  // direction: +1 for the next page, -1 for the previous one.
  void Press(int direction, uint32_t now) {
    direction_ = direction;
    pressedAt_ = now;
  }
  void Release() {
    direction_ = 0;
    pressedAt_ = 0;
  }
  // The direction a tick at now turns the page in, or 0 when none is due.
  // A tick count before the press (the counter went back) is no hold.
  int StepDue(uint32_t now) const {
    if (direction_ == 0 || int32_t(now - pressedAt_) <= int32_t(delayMs_)) return 0;
    return direction_;
  }

 private:
  uint32_t delayMs_;
  int direction_ = 0;
  uint32_t pressedAt_ = 0;
};
