// Showing, hiding, moving, sizing, stacking and enabling windows. Whatever a
// change uncovers is invalidated (child windows) or composed again (top-level
// windows, which keep their pictures in their backing stores).
#include <algorithm>

#include "platform/ui/WindowSystem.h"

using namespace winsys;

namespace {

// Everything in the window and below it is painted anew.
void InvalidateSubtree(TWindow* w) {
  // The update region is replaced by the whole client rectangle rather than added to, so any
  // smaller pending region is simply widened.
  w->update = PixRegion(w->ClientSize());
  w->erase = true;
  w->frameDirty = true;
  for (TWindow* child : w->children) InvalidateSubtree(child);
}

// The region must be in the coordinates each branch expects: window-local for a top-level window
// composed from its backing store, and top-window coordinates for a child, whose tree is
// invalidated instead.
void Uncover(TWindow* w, const PixRegion& before) {
  if (w->IsTop()) {
    MarkTopDirty(w, before);
  } else {
    InvalidateTreeArea(w->Top(), before);
  }
}

// Gives the area in the same coordinate space that Uncover expects, so Hide can capture it before
// the window stops showing.
PixRegion Covered(TWindow* w) { return w->IsTop() ? WindowShape(w) : VisibleWindow(w); }

void Show(TWindow* w, int command) {
  w->style |= WS_VISIBLE;
  Send(w, WM_SHOWWINDOW, 1, 0);
  // The WM_SHOWWINDOW handler may have destroyed the window; nothing below may touch a freed
  // record.
  if (Find(w->handle) == nullptr) return;
  InvalidateSubtree(w);
  if (w->IsTop()) {
    // The backing store must exist before the window is activated or composed.
    EnsureBacking(w);
    // Activation is skipped for the no-activate show commands, for windows with WS_EX_NOACTIVATE
    // and for disabled windows; such windows are still composed where they already sit.
    const bool activate = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
                          !(w->exStyle & WS_EX_NOACTIVATE) && w->Enabled();
    if (activate) {
      BringToTop(w);
      SetActiveWindow(w->handle);
    }
    MarkTopDirty(w, WindowShape(w));
  }
  SchedulePaint();
}

void Hide(TWindow* w) {
  // Captured before the style change, because VisibleWindow returns an empty region once the
  // window is no longer showing.
  PixRegion before = Covered(w);
  w->style &= ~WS_VISIBLE;
  Send(w, WM_SHOWWINDOW, 0, 0);
  if (Find(w->handle) == nullptr) return;
  TState& s = State();
  // Mouse capture held by the window or any of its descendants is released, since hidden windows
  // must not keep receiving input.
  if (s.capture != 0 && (s.capture == w->handle || IsChild(w->handle, s.capture))) ReleaseCapture();
  if (w->IsTop() && s.active == w->handle) ActivateNext(w);
  Uncover(w, before);
  SchedulePaint();
}

// Top-level order lives in State().tops, from bottom to top; child order lives in the parent's
// children, where later siblings are drawn above earlier ones.
void Restack(TWindow* w, HWND insertAfter) {
  if (w->IsTop()) {
    if (insertAfter == HWND_TOPMOST) {
      w->exStyle |= WS_EX_TOPMOST;
      InsertTop(w);
    } else if (insertAfter == HWND_NOTOPMOST) {
      w->exStyle &= ~WS_EX_TOPMOST;
      InsertTop(w);
      BringToTop(w);
    } else if (insertAfter == HWND_TOP) {
      BringToTop(w);
    } else if (insertAfter == HWND_BOTTOM) {
      // Index 0 of tops is the bottom of the stack.
      auto& tops = State().tops;
      tops.erase(std::remove(tops.begin(), tops.end(), w), tops.end());
      tops.insert(tops.begin(), w);
    } else if (TWindow* after = Find(insertAfter); after != nullptr && after->IsTop() && after != w) {
      auto& tops = State().tops;
      tops.erase(std::remove(tops.begin(), tops.end(), w), tops.end());
      tops.insert(std::find(tops.begin(), tops.end(), after), w);
    }
    if (w->Visible()) MarkTopDirty(w, WindowShape(w));
    return;
  }
  auto& siblings = w->parent->children;
  // The old and the new visible area are united, so both what the child stopped covering and what
  // it now covers get repainted.
  PixRegion before = VisibleWindow(w);
  siblings.erase(std::remove(siblings.begin(), siblings.end(), w), siblings.end());
  if (insertAfter == HWND_BOTTOM) {
    siblings.insert(siblings.begin(), w);
  } else if (TWindow* after = Find(insertAfter);
             after != nullptr && after->parent == w->parent && insertAfter != HWND_TOP &&
             insertAfter != HWND_TOPMOST && insertAfter != HWND_NOTOPMOST) {
    siblings.insert(std::find(siblings.begin(), siblings.end(), after), w);
  } else {
    siblings.push_back(w);
  }
  PixRegion after = VisibleWindow(w);
  pixman_region32_union(before.get(), before.get(), after.get());
  InvalidateTreeArea(w->Top(), before);
}

}  // namespace

// Returns the visibility from before the call; hiding a hidden window or showing a visible one
// sends no WM_SHOWWINDOW.
bool ShowWindow(HWND hwnd, int command) {
  TWindowPtr w = Hold(hwnd);
  if (!w) return false;
  const bool was = w->Visible();
  if (command == SW_HIDE) {
    if (was) Hide(w.get());
  } else if (!was) {
    Show(w.get(), command);
  } else if (w->IsTop() && (command == SW_SHOW || command == SW_SHOWNORMAL) && w->Enabled()) {
    BringToTop(w.get());
    SetActiveWindow(hwnd);
  }
  return was;
}

bool IsWindowVisible(HWND hwnd) {
  TWindow* w = Find(hwnd);
  return w != nullptr && w->Showing();
}

bool EnableWindow(HWND hwnd, bool enable) {
  TWindowPtr w = Hold(hwnd);
  if (!w) return false;
  const bool wasDisabled = !w->Enabled();
  // Nothing changes and no WM_ENABLE is sent when the window is already in the requested state;
  // for example, enabling an enabled window returns false at once.
  if (enable != wasDisabled) return wasDisabled;
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    TState& s = State();
    // Focus, capture and grab are dropped when they are inside the window being disabled.
    if (s.focus != 0 && (s.focus == hwnd || IsChild(hwnd, s.focus))) SetFocus(0);
    if (s.capture != 0 && (s.capture == hwnd || IsChild(hwnd, s.capture))) ReleaseCapture();
    if (s.grab == hwnd) s.grab = 0;
  }
  Send(w.get(), WM_ENABLE, enable ? 1 : 0, 0);
  return wasDisabled;
}

bool IsWindowEnabled(HWND hwnd) {
  TWindow* w = Find(hwnd);
  return w != nullptr && w->Enabled();
}

bool SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  TWindowPtr w = Hold(hwnd);
  if (!w) return false;
  // Showing happens before the geometry change and hiding after it, so both the old and the new
  // place are handled while the window is visible.
  if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  TRect next = w->rect;
  if (!(flags & SWP_NOMOVE)) next = Bounds(x, y, next.Width(), next.Height());
  // Negative sizes are clamped to 0; for example, cx = -5 gives a width of 0.
  if (!(flags & SWP_NOSIZE)) next = Bounds(next.Left, next.Top, std::max(cx, 0), std::max(cy, 0));
  const bool moved = next.TopLeft() != w->rect.TopLeft();
  const bool sized = next.Width() != w->rect.Width() || next.Height() != w->rect.Height();
  // The flags describe what did not change; SWP_NOZORDER is cleared later only when a restack
  // happens.
  UINT changed = SWP_NOZORDER;
  if (moved || sized) {
    if (w->IsTop()) {
      PixRegion before = WindowShape(w.get());
      // Moved to desktop coordinates using the old rectangle, so the place the window is leaving
      // gets marked before w->rect is overwritten.
      pixman_region32_translate(before.get(), w->rect.Left, w->rect.Top);
      w->rect = next;
      if (sized) {
        EnsureBacking(w.get());
        InvalidateSubtree(w.get());
      }
      if (w->Visible()) {
        MarkDesktopDirty(before);
        MarkTopDirty(w.get(), WindowShape(w.get()));
      }
    } else {
      PixRegion before = VisibleWindow(w.get());
      w->rect = next;
      InvalidateTreeArea(w->Top(), before);
      InvalidateSubtree(w.get());
    }
    // For example, a move without a resize reports SWP_NOSIZE | SWP_NOZORDER.
    changed = (moved ? 0u : unsigned{SWP_NOMOVE}) | (sized ? 0u : unsigned{SWP_NOSIZE}) | SWP_NOZORDER;
    SchedulePaint();
  }
  if (!(flags & SWP_NOZORDER)) {
    Restack(w.get(), insertAfter);
    changed &= ~SWP_NOZORDER;
    SchedulePaint();
  }
  if (moved || sized || !(changed & SWP_NOZORDER)) {
    // A pure restack reports both SWP_NOMOVE and SWP_NOSIZE.
    if (!(moved || sized)) changed |= SWP_NOMOVE | SWP_NOSIZE;
    WINDOWPOS pos{hwnd, insertAfter, w->rect.Left, w->rect.Top, w->rect.Width(), w->rect.Height(),
                  changed};
    Send(w.get(), WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  }
  if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
  return true;
}

bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool) {
  // The repaint argument is ignored; the z-order is never changed here.
  return SetWindowPos(hwnd, 0, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool BringWindowToTop(HWND hwnd) {
  TWindow* w = Find(hwnd);
  if (w == nullptr) return false;
  if (w->IsTop()) {
    BringToTop(w);
    if (w->Visible() && w->Enabled()) SetActiveWindow(hwnd);
    SchedulePaint();
    return true;
  }
  // A child is raised among its siblings through SetWindowPos, which appends it after them.
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// The top-level ancestor is raised and activated, whatever window in its tree was passed.
bool SetForegroundWindow(HWND hwnd) { return BringWindowToTop(GetAncestorTop(hwnd)); }

HWND GetForegroundWindow() { return GetActiveWindow(); }
