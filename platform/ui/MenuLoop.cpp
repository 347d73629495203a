// The popup menu's windows and loop. Each open level (the menu, then each
// sub-menu opened from it) is a top-level window above the others that takes
// no activation, so the form under the menu keeps the focus and its look.
#include "platform/ui/MenuLoop.h"

#include <algorithm>
#include <cctype>

#include "platform/display/Display.h"
#include "platform/ui/ControlDrawing.h"
#include "platform/ui/Forms.h"

namespace {

constexpr int kBorder = 3;          // the raised edge round the items
// The height of a separator row.
constexpr int kSeparatorHeight = 8;
constexpr int kCheckColumn = 18;    // left of the caption: the check mark
constexpr int kArrowColumn = 14;    // right of the text: the sub-menu arrow
// The space between a caption and its shortcut text.
constexpr int kShortCutGap = 16;

// Created once and kept for the whole program, so Layout measures with the same font that
// PaintItem draws with.
TFont& MenuFont() {
  static auto* font = [] {
    auto* f = new TFont;
    f->SetName("Tahoma");
    f->SetHeight(-11);
    f->SetColor(clMenuText);
    return f;
  }();
  return *font;
}

// Only visible children count, so an item whose sub-items are all hidden is picked like a plain
// item.
bool HasSubMenu(const TMenuItem* item) {
  for (int i = 0; i < item->Count(); ++i)
    if (item->Items(i)->Visible()) return true;
  return false;
}

// What the user can pick or open.
bool Selectable(const TMenuItem* item) { return item->Visible() && item->Enabled() && !item->IsLine(); }

// One open level: the item whose sub-items it shows, its window and where
// each sub-item lies (client coordinates; empty for hidden ones).
struct TMenuLevel {
  // The item whose children this level lists.
  TMenuItem* item = nullptr;
  HWND window = 0;
  // One rectangle per child, by the child's index.
  std::vector<TRect> rects;
  // -1 while no entry is selected.
  int selected = -1;
};

// Declared ahead because Open creates windows with it and it calls back into the loop.
LRESULT MenuWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

class TMenuLoop {
 public:
  TMenuItem* Run(TMenuItem* root, TPoint at) {
    // Any control holding the mouse capture is told to cancel, so a drag in progress under the
    // menu stops.
    if (HWND captured = GetCapture()) SendMessageA(captured, WM_CANCELMODE, 0, 0);
    ReleaseCapture();
    try {
      // The root level opens with parent level 0 while no level exists yet. Open treats that as a
      // menu, not a sub-menu.
      Open(root, at, 0);
      while (!done_ && !Application->Terminated()) Application->HandleMessage();
    } catch (...) {
      // All level windows are destroyed on the error path too before the exception goes on.
      CloseFrom(0);
      throw;
    }
    CloseFrom(0);
    return picked_;
  }

  bool Mouse(UINT msg, TPoint p) {
    // Every return is true, so each mouse message is kept from the program for as long as the loop
    // runs.
    if (done_) return true;  // the rest of this turn's input ends with the menu
    const int level = LevelAt(p);
    const int index = level < 0 ? -1 : ItemAt(levels_[size_t(level)], p);
    switch (msg) {
      case WM_MOUSEMOVE:
        if (index >= 0) Hover(level, index);
        break;
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
        // A press inside a level does nothing; the item is chosen on release.
        if (level < 0) Dismiss();  // a click outside ends the menu and goes nowhere
        break;
      case WM_LBUTTONUP:
      case WM_RBUTTONUP:
        // Middle-button release is not handled, so it picks nothing.
        if (index >= 0) Choose(level, index);
        break;
      default:
        break;
    }
    return true;
  }

  bool Key(UINT msg, WORD key) {
    // Only key-downs act, but every key message is still swallowed. Keys always work on the
    // deepest open level.
    if (msg != WM_KEYDOWN || done_) return true;
    const int level = int(levels_.size()) - 1;
    TMenuLevel& l = levels_.back();
    switch (key) {
      case VK_UP:
      case VK_DOWN: Select(level, NextSelectable(l, l.selected, key == VK_DOWN ? 1 : -1)); break;
      case VK_RIGHT:
        // Right opens the selected item's sub-menu and selects its first selectable entry.
        if (l.selected >= 0 && HasSubMenu(l.item->Items(l.selected))) OpenSubMenu(level, true);
        break;
      case VK_LEFT:
        if (level > 0) CloseFrom(level);
        break;
      case VK_ESCAPE:
        if (level > 0) {
          CloseFrom(level);
        } else {
          Dismiss();
        }
        break;
      case VK_RETURN:
        if (l.selected >= 0) Choose(level, l.selected, true);
        break;
      default:
        // The accelerator's item is selected, so it shows lit, and then chosen as by key, which
        // opens a sub-menu instead of picking.
        if (int index = AcceleratorIndex(l, char(key)); index >= 0) {
          Select(level, index);
          Choose(level, index, true);
        }
        break;
    }
    return true;
  }

  // An item freed while the menu shows clears a pick of it. If it is a level's item or a child of
  // one, the loop ends with nothing picked, because the level's rectangles and indexes would no
  // longer match. Paint then stops drawing the levels.
  void Forget(TMenuItem* item) {
    if (item == picked_) picked_ = nullptr;
    for (TMenuLevel& l : levels_) {
      if (l.item == item || item->Parent() == l.item) {
        // What is on the screen no longer matches the menu.
        picked_ = nullptr;
        done_ = true;
      }
    }
  }

  void Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    auto level = std::find_if(levels_.begin(), levels_.end(), [&](const TMenuLevel& l) { return l.window == hwnd; });
    if (level != levels_.end() && !done_) PaintLevel(dc, hwnd, *level);
    EndPaint(hwnd, &ps);
  }

 private:
  // ---- opening and closing levels

  void Open(TMenuItem* item, TPoint at, int parentLevel) {
    TMenuLevel level;
    level.item = item;
    const TPoint size = Layout(level);
    const TRect desktop = Display().DesktopBounds();
    TPoint pos = at;
    // A sub-menu that would pass the desktop's right edge flips to the left of its parent window,
    // overlapping it by the border. A root menu flips to end at the requested point.
    if (parentLevel < int(levels_.size())) {
      // A sub-menu opens right of its item, or left of its menu without room.
      TRect parent;
      GetWindowRect(levels_[size_t(parentLevel)].window, &parent);
      if (pos.X + size.X > desktop.Right) pos.X = parent.Left - size.X + kBorder;
    } else if (pos.X + size.X > desktop.Right) {
      pos.X -= size.X;
    }
    // The menu is then kept on the desktop. The std::max keeps the lower bound valid when the menu
    // is larger than the desktop, pinning it to the left or top edge.
    pos.X = std::clamp(pos.X, desktop.Left, std::max(desktop.Left, desktop.Right - size.X));
    pos.Y = std::clamp(pos.Y, desktop.Top, std::max(desktop.Top, desktop.Bottom - size.Y));
    level.window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, "TPopupMenu", "",
                                   WS_POPUP, pos.X, pos.Y, size.X, size.Y, 0, MenuWindowProc);
    levels_.push_back(std::move(level));
    // SW_SHOWNA shows the window without activating it.
    ShowWindow(levels_.back().window, SW_SHOWNA);
  }

  // Destroys levels from the deepest down to the given one. CloseFrom(0) closes them all.
  void CloseFrom(int level) {
    while (int(levels_.size()) > level) {
      DestroyWindow(levels_.back().window);
      levels_.pop_back();
    }
  }

  void OpenSubMenu(int level, bool selectFirst) {
    // Deeper levels close first, so the new level becomes the one right below this level. The
    // level must have a selection.
    CloseFrom(level + 1);
    TMenuLevel& l = levels_[size_t(level)];
    TRect window;
    GetWindowRect(l.window, &window);
    const TRect& r = l.rects[size_t(l.selected)];
    // The sub-menu's left edge meets the parent's right edge less the border, with its first row
    // level with the selected item's row.
    Open(l.item->Items(l.selected), {window.Right - kBorder, window.Top + r.Top - kBorder}, level);
    if (selectFirst) Select(level + 1, NextSelectable(levels_.back(), -1, 1));
  }

  void Dismiss() {
    // Nothing is picked; Run returns nullptr.
    picked_ = nullptr;
    done_ = true;
  }

  // ---- choosing

  void Select(int level, int index) {
    TMenuLevel& l = levels_[size_t(level)];
    // An unchanged selection skips the repaint.
    if (index == l.selected) return;
    l.selected = index;
    InvalidateRect(l.window, nullptr, false);
  }

  void Hover(int level, int index) {
    TMenuLevel& l = levels_[size_t(level)];
    // If the sub-menu of the hovered item is already open, it is left as it is, keeping its own
    // selection. Otherwise deeper levels close, and an enabled item with sub-items opens its menu
    // without selecting anything in it.
    const bool opened = level + 1 < int(levels_.size()) && levels_[size_t(level) + 1].item == l.item->Items(index);
    Select(level, index);
    if (opened) return;
    CloseFrom(level + 1);
    TMenuItem* item = l.item->Items(index);
    if (item->Enabled() && HasSubMenu(item)) OpenSubMenu(level, false);
  }

  // Picks the item, or opens its sub-menu (selecting the first entry when
  // the keyboard asked).
  void Choose(int level, int index, bool byKey = false) {
    TMenuItem* item = levels_[size_t(level)].item->Items(index);
    if (!Selectable(item)) return;
    if (HasSubMenu(item)) {
      // A mouse release on a sub-menu item opens it only when no deeper level is open; hover has
      // usually opened it already. A key always opens it, anew, with its first entry selected.
      if (byKey || level + 1 == int(levels_.size())) OpenSubMenu(level, byKey);
      return;
    }
    picked_ = item;
    done_ = true;
  }

  // From nothing selected, down starts at the top and up at the bottom.
  static int NextSelectable(const TMenuLevel& l, int from, int step) {
    const int n = l.item->Count();
    // Example with 5 items: from -1 going down the first try is 0; from 5 going up it is 4.
    // Stepping up from 0 gives ((0-1)%5+5)%5 = 4, so the search wraps. With no items the loop does
    // not run and -1 comes back.
    if (from < 0) from = step > 0 ? -1 : n;
    for (int i = 1; i <= n; ++i) {
      const int index = ((from + step * i) % n + n) % n;
      if (Selectable(l.item->Items(index))) return index;
    }
    return -1;
  }

  // The item whose accelerator is the key; without one, the first whose
  // caption starts with it.
  static int AcceleratorIndex(const TMenuLevel& l, char key) {
    // Only letters and digits look for an item; other keys return -1.
    if (!std::isalnum(static_cast<unsigned char>(key))) return -1;
    for (int i = 0; i < l.item->Count(); ++i)
      if (Selectable(l.item->Items(i)) && l.item->Items(i)->Accelerator() == key) return i;
    for (int i = 0; i < l.item->Count(); ++i) {
      const std::string& c = l.item->Items(i)->Caption();
      // Captions are compared by their first character upper-cased, since the key arrives as an
      // upper-case key code.
      if (Selectable(l.item->Items(i)) && !c.empty() && std::toupper(static_cast<unsigned char>(c[0])) == key)
        return i;
    }
    return -1;
  }

  // ---- geometry

  int LevelAt(TPoint p) const {
    // Deeper levels lie over their parents, so the search runs from the deepest level up.
    for (int i = int(levels_.size()) - 1; i >= 0; --i) {
      TRect r;
      GetWindowRect(levels_[size_t(i)].window, &r);
      if (PtInRect(r, p)) return i;
    }
    return -1;
  }

  static int ItemAt(const TMenuLevel& l, TPoint desktop) {
    TPoint p = desktop;
    ScreenToClient(l.window, &p);
    for (size_t i = 0; i < l.rects.size(); ++i)
      if (!l.item->Items(int(i))->IsLine() && PtInRect(l.rects[i], p)) return int(i);
    return -1;
  }

  // Places the level's items; returns the window's size.
  static TPoint Layout(TMenuLevel& level) {
    TCanvas canvas;
    HDC measure = CreateCompatibleDC(nullptr);
    canvas.SetHandle(measure);
    canvas.SetFont(&MenuFont());
    // A row is the text height plus 6, and at least 18 px.
    const int lineHeight = std::max(CaptionExtent(&canvas, "Wg").Y + 6, 18);
    int width = 80, y = kBorder;
    for (int i = 0; i < level.item->Count(); ++i) {
      TMenuItem* item = level.item->Items(i);
      int h = item->IsLine() ? kSeparatorHeight : lineHeight;
      if (!item->Visible()) h = 0;
      // The rectangles' widths are set at the end, once the widest row is known.
      level.rects.push_back(Bounds(kBorder, y, 0, h));
      y += h;
      if (!item->Visible() || item->IsLine()) continue;
      // Row width is the check column, the caption, the arrow column and 8 px, plus the gap and
      // the shortcut text when there is one.
      int w = kCheckColumn + CaptionExtent(&canvas, item->Caption()).X + kArrowColumn + 8;
      const std::string shortCut = ShortCutToText(item->ShortCut());
      if (!shortCut.empty()) w += kShortCutGap + CaptionExtent(&canvas, shortCut).X;
      width = std::max(width, w);
    }
    canvas.SetHandle(nullptr);
    DeleteDC(measure);
    for (TRect& r : level.rects) r.Right = r.Left + width;
    // Borders are added on both sides; y already holds the top border, so only the bottom one is
    // added.
    return {width + 2 * kBorder, y + kBorder};
  }

  // ---- painting

  static void PaintLevel(HDC dc, HWND hwnd, const TMenuLevel& l) {
    TCanvas canvas;
    canvas.SetHandle(dc);
    TRect client;
    GetClientRect(hwnd, &client);
    // BF_ADJUST shrinks client to inside the edge, so the fill does not cover it.
    DrawEdge(dc, &client, EDGE_RAISED, BF_RECT | BF_ADJUST);
    FillColor(&canvas, client, clMenu);
    for (size_t i = 0; i < l.rects.size(); ++i) {
      TMenuItem* item = l.item->Items(int(i));
      if (!item->Visible()) continue;
      PaintItem(canvas, *item, l.rects[i], int(i) == l.selected);
    }
    canvas.SetHandle(nullptr);
  }

  static void PaintItem(TCanvas& canvas, TMenuItem& item, const TRect& r, bool selected) {
    if (item.IsLine()) {
      // A separator is a 2 px etched line across the middle of its row.
      TRect line = Bounds(r.Left + 1, r.Top + r.Height() / 2 - 1, r.Width() - 2, 2);
      DrawEdge(canvas.Handle(), &line, EDGE_ETCHED, BF_TOP);
      return;
    }
    // Disabled items are never lit, even when selected.
    const bool lit = selected && item.Enabled();
    FillColor(&canvas, r, lit ? clHighlight : clMenu);
    canvas.SetFont(&MenuFont());
    canvas.Font()->SetColor(!item.Enabled() ? clGrayText : lit ? clHighlightText : clMenuText);
    if (item.Checked()) PaintCheck(canvas, Bounds(r.Left, r.Top, kCheckColumn, r.Height()));
    TRect text = r;
    text.Left += kCheckColumn;
    text.Right -= kArrowColumn;
    DrawCaption(&canvas, text, item.Caption(), DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    DrawCaption(&canvas, text, ShortCutToText(item.ShortCut()), DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (HasSubMenu(&item)) PaintArrow(canvas, Bounds(r.Right - kArrowColumn, r.Top, kArrowColumn, r.Height()));
  }

  // The tick and the arrow are drawn in the text's colour.
  static void PaintCheck(TCanvas& canvas, const TRect& cell) {
    DrawTick(&canvas, {cell.Left + 4, cell.Top + cell.Height() / 2 - 3}, canvas.Font()->Color());
  }

  static void PaintArrow(TCanvas& canvas, const TRect& cell) {
    canvas.Pen()->SetColor(canvas.Font()->Color());
    canvas.Brush()->SetColor(canvas.Font()->Color());
    const int x = cell.Left + 4, y = cell.Top + cell.Height() / 2;
    canvas.Polygon({{x, y - 3}, {x + 3, y}, {x, y + 3}});
  }

  std::vector<TMenuLevel> levels_;
  TMenuItem* picked_ = nullptr;
  bool done_ = false;
};

// Set only while RunPopupMenu runs. With it null, the intercept functions return false and input
// goes on as usual.
TMenuLoop* gLoop = nullptr;

LRESULT MenuWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Menu windows paint through the running loop; any other message gets the default handling.
  if (msg == WM_PAINT && gLoop != nullptr) {
    gLoop->Paint(hwnd);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

TMenuItem* RunPopupMenu(TMenuItem* root, TPoint at) {
  // Nothing opens while a menu already shows, for a null root, or for a root without visible
  // sub-items.
  if (gLoop != nullptr || root == nullptr || !HasSubMenu(root)) return nullptr;
  TMenuLoop loop;
  gLoop = &loop;
  // gLoop is cleared on every exit from here, including by exception.
  struct Reset {
    ~Reset() { gLoop = nullptr; }
  } reset;
  return loop.Run(root, at);
}

bool MenuInterceptMouse(UINT msg, TPoint desktop) { return gLoop != nullptr && gLoop->Mouse(msg, desktop); }

bool MenuInterceptKey(UINT msg, WORD key) { return gLoop != nullptr && gLoop->Key(msg, key); }

void MenuForgetItem(TMenuItem* item) {
  if (gLoop != nullptr) gLoop->Forget(item);
}
