/*
 * Records presents for tests. Each Present bumps a counter, grows one bounding rectangle over the
 * non-empty changed rectangles and runs the observer.
 */
#include "platform/display/HeadlessPresenter.h"

#include <algorithm>

void THeadlessPresenter::Present(const std::vector<TRect>& changed) {
  ++presents_;
  for (const TRect& r : changed) {
    if (IsRectEmpty(r)) continue;
    // Empty bounds mean nothing since the reset, so the first rectangle is taken as is.
    if (IsRectEmpty(changedBounds_)) {
      changedBounds_ = r;
    } else {
      changedBounds_ = {std::min(changedBounds_.Left, r.Left), std::min(changedBounds_.Top, r.Top),
                        std::max(changedBounds_.Right, r.Right),
                        std::max(changedBounds_.Bottom, r.Bottom)};
    }
  }
  if (observer_) observer_();
}

void THeadlessPresenter::ResetCounts() {
  presents_ = 0;
  changedBounds_ = {};
}
