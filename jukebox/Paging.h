// Turning the pages of a list shown a fixed number of rows at a time: how
// many pages a list fills, which page is on view, and the page button that,
// held down, goes on turning pages by itself.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

// The pages a list of count items fills at perPage a page, the last one
// maybe partly; an empty list fills none.
constexpr int PageCountFor(size_t count, int perPage) {
  return int((count + size_t(perPage) - 1) / size_t(perPage));
}

// The page on view of a list shown perPage items at a time. The list's
// length is passed in each time rather than kept, so the page count can
// never be left behind by a list that changed.
class TPageCursor {
 public:
  explicit constexpr TPageCursor(int perPage) : perPage_(perPage) {}

  int Page() const { return page_; }
  // Where the page on view begins in the list.
  size_t FirstItem() const { return size_t(page_) * size_t(perPage_); }
  int PageCount(size_t count) const { return PageCountFor(count, perPage_); }
  bool HasPrevious() const { return page_ > 0; }
  bool HasNext(size_t count) const { return page_ < PageCount(count) - 1; }
  // Turns to the next page (direction > 0) or the previous one (< 0);
  // false when there is none that way.
  bool Turn(int direction, size_t count) {
    if (direction > 0 && HasNext(count)) ++page_;
    else if (direction < 0 && HasPrevious()) --page_;
    else return false;
    return true;
  }
  void ToFirst() { page_ = 0; }
  // Back onto the last page of a list that got shorter.
  void KeepWithin(size_t count) { page_ = std::clamp(page_, 0, std::max(0, PageCount(count) - 1)); }

 private:
  int perPage_;
  int page_ = 0;
};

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
