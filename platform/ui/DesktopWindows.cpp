// Tells the presenter the visible top-level windows, so that one that shows
// each window on its own can follow them. Sent with each composition, and
// only when something the presenter uses changed.
#include <vector>

#include "platform/display/Display.h"
#include "platform/ui/WindowSystem.h"

namespace winsys {

namespace {

bool HasCaption(const TWindow* w) { return (w->style & WS_CAPTION) == WS_CAPTION; }

// A window the window manager frames shows its client area; the frame and
// caption are the manager's. Others show the whole window.
TRect ShownArea(const TWindow* w) {
  if (!HasCaption(w)) return w->rect;
  return {w->rect.Left + w->frame.Left, w->rect.Top + w->frame.Top, w->rect.Right - w->frame.Right,
          w->rect.Bottom - w->frame.Bottom};
}

// A modal window belongs to the window it blocks: the topmost disabled,
// captioned window below it.
uintptr_t OwnerOf(const std::vector<TWindow*>& tops, size_t index) {
  if (!HasCaption(tops[index]) || !tops[index]->Enabled()) return 0;
  for (size_t i = index; i-- > 0;) {
    const TWindow* below = tops[i];
    if (below->Visible() && HasCaption(below) && !below->Enabled()) return below->handle;
  }
  return 0;
}

// The part of a window with a region that the presenter shows: its shape,
// in the coordinates of the shown area.
std::vector<TRect> ShapeInShownArea(const TWindow* w) {
  PixRegion shape = WindowShape(w);
  const TRect shown = ShownArea(w);
  pixman_region32_translate(shape.get(), w->rect.Left - shown.Left, w->rect.Top - shown.Top);
  PixRegion area(Bounds(0, 0, shown.Width(), shown.Height()));
  pixman_region32_intersect(shape.get(), shape.get(), area.get());
  int count = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(shape.get(), &count);
  std::vector<TRect> rects;
  for (int i = 0; i < count; ++i) rects.push_back({boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
  return rects;
}

}  // namespace

void PublishTopWindows() {
  TState& s = State();
  std::vector<TTopWindow> windows;
  for (size_t i = 0; i < s.tops.size(); ++i) {
    const TWindow* w = s.tops[i];
    if (!w->Visible() || IsRectEmpty(ShownArea(w))) continue;
    const bool shaped = w->region != nullptr;
    TTopWindow top{w->handle,       ShownArea(w), w->text, HasCaption(w), OwnerOf(s.tops, i),
                   shaped,          shaped ? ShapeInShownArea(w) : std::vector<TRect>{}};
    windows.push_back(std::move(top));
  }
  if (windows == s.publishedTops) return;
  s.publishedTops = windows;
  Display().SetTopWindows(windows);
}

}  // namespace winsys
