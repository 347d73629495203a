// The folder tree's nodes, rows, selection, keys, mouse and scrolling.
#include "platform/ui/FolderTree.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "platform/gfx/Utf8ToCharset.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MeasureCanvas.h"
#include "platform/ui/RowSearch.h"

namespace {

std::string HomeFolder() {
  // HOME is used when it is set and not empty, then the password entry of the current user, else
  // an empty string.
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr)
    return user->pw_dir;
  return {};
}

// The hourglass while a folder is read: a slow disk or network folder would
// otherwise look like a hung program.
class TBusyCursor {
 public:
  // The saved cursor is put back in the destructor, so it returns on every way out of the scope;
  // copying is deleted so two objects cannot both restore it.
  TBusyCursor() : saved_(Screen->Cursor()) { Screen->SetCursor(crHourGlass); }
  ~TBusyCursor() { Screen->SetCursor(saved_); }
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;

 private:
  TCursor saved_;
};

}  // namespace

TFolderTree::TFolderTree(TComponent* owner) : TCustomControl(owner) {
  SetControlStyle(ControlStyle() | csOpaque);
  SetTabStop(true);
  // The scroll bar reports a new top row, which SetTopRow clamps before repainting.
  scrollBar_.OnScroll = [this](int top) { SetTopRow(top); };
}

TFolderTree::~TFolderTree() = default;

void TFolderTree::Publish(TPublisher& p) {
  p.Bool("Active", &TFolderTree::Active, &TFolderTree::SetActive)
      .Integer("Color", &TFolderTree::Color, &TFolderTree::SetColor, "TColor")
      .Object("Font", &TFolderTree::Font, &TFolderTree::SetFont)
      .Integer("FolderColor", &TFolderTree::FolderColor, &TFolderTree::SetFolderColor, "TColor")
      .Integer("FileColor", &TFolderTree::FileColor, &TFolderTree::SetFileColor, "TColor")
      .Integer("CompressedColor", &TFolderTree::CompressedColor, &TFolderTree::SetCompressedColor,
               "TColor")
      .Event("OnChange", &TFolderTree::OnChange, &TFolderTree::OnChange, "TFolderTreeChangeEvent");
}

// ---- nodes -----------------------------------------------------------------------

void TFolderTree::SetActive(bool value) {
  // Setting the same value returns early, so switching on again keeps the open nodes and the
  // selection.
  if (value == active_) return;
  active_ = value;
  // selected_ points into the nodes roots_ owns, so it is cleared before they are dropped.
  selected_ = nullptr;
  roots_.clear();
  if (active_) BuildRoots();
  topRow_ = 0;
  RebuildRows();
}

void TFolderTree::BuildRoots() {
  // Each root is added only when MakeRoot gives a node.
  if (auto root = TFolderNode::MakeRoot("/")) roots_.push_back(std::move(root));
  // A home that is the root itself (a system account) would show twice.
  if (auto home = TFolderNode::MakeRoot(HomeFolder()); home != nullptr && home->Path() != "/")
    roots_.push_back(std::move(home));
}

std::string TFolderTree::SelectedPath() const {
  return selected_ != nullptr ? selected_->Path() : std::string();
}

void TFolderTree::Expand(TFolderNode* node) {
  if (node == nullptr || node->Expanded()) return;
  // ReadChildren runs only the first time; later openings reuse the nodes already read.
  if (!node->ChildrenRead()) {
    TBusyCursor busy;
    node->ReadChildren();
  }
  node->SetExpanded(true);
  RebuildRows();
  // Show as many of the new rows as fit, without pushing the node itself out.
  if (node->Count() > 0) MakeRowVisible(RowOf(node->Child(node->Count() - 1)));
  MakeRowVisible(RowOf(node));
}

void TFolderTree::Collapse(TFolderNode* node) {
  if (node == nullptr || !node->Expanded()) return;
  node->SetExpanded(false);
  RebuildRows();
  // A selection inside the closed branch would be out of reach.
  if (node->IsAncestorOf(selected_)) Select(node);
}

void TFolderTree::Toggle(TFolderNode* node) {
  if (node == nullptr) return;
  if (node->Expanded())
    Collapse(node);
  else
    Expand(node);
}

// ---- rows and scrolling -------------------------------------------------------------

void TFolderTree::RebuildRows() {
  // A depth-first walk on an explicit stack: roots and children are pushed in reverse so they pop
  // in order, and each node's row comes just before the rows of its open subtree.
  rows_.clear();
  std::vector<TFolderNode*> pending;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) pending.push_back(it->get());
  while (!pending.empty()) {
    TFolderNode* node = pending.back();
    pending.pop_back();
    rows_.push_back(node);
    if (!node->Expanded()) continue;
    for (int i = node->Count() - 1; i >= 0; --i) pending.push_back(node->Child(i));
  }
  // Fewer rows may leave the view scrolled past the last one.
  topRow_ = std::clamp(topRow_, 0, LastTopRow());
  UpdateScrollBar();
  Invalidate();
}

int TFolderTree::RowOf(const TFolderNode* node) const {
  auto it = std::find(rows_.begin(), rows_.end(), node);
  // A linear search; -1 for a node with no row, such as one in a closed branch or nothing
  // selected.
  return it == rows_.end() ? -1 : int(it - rows_.begin());
}

int TFolderTree::RowHeight() {
  // Measured once per font and cached. A row is at least the expand box plus 4 pixels (13 with
  // kBoxWidth 9), so a small font still leaves room for the box.
  if (rowHeight_ == 0) rowHeight_ = std::max(FontLineHeight(Font()) + 2, kBoxWidth + 4);
  return rowHeight_;
}

// At least 1, so paging and LastTopRow still work in a control shorter than one row.
int TFolderTree::VisibleRowCount() { return std::max(1, ClientHeight() / RowHeight()); }

int TFolderTree::LastTopRow() { return std::max(0, RowCount() - VisibleRowCount()); }

int TFolderTree::RowAt(int y) {
  const TRect area = RowArea();
  if (y < area.Top) return -1;
  // With row height 18, area top 0 and top row 3, y 40 is row 3 + 40 / 18 = 5.
  const int row = topRow_ + (y - area.Top) / RowHeight();
  return row < RowCount() ? row : -1;
}

TRect TFolderTree::DisplayRect(const TFolderNode* node) {
  const int row = RowOf(node);
  if (row < 0) return {};
  const TRect area = RowArea();
  const int top = area.Top + (row - topRow_) * RowHeight();
  return Rect(area.Left, top, area.Right, top + RowHeight());
}

// The 64-bit product cannot overflow however many rows there are.
bool TFolderTree::NeedsScrollBar() { return int64_t(RowCount()) * RowHeight() > ClientHeight(); }

TRect TFolderTree::RowArea() { return scrollBar_.ContentRect(ClientRect(), NeedsScrollBar()); }

void TFolderTree::UpdateScrollBar() {
  scrollBar_.SetBounds(ClientRect());
  scrollBar_.SetRange(RowCount(), VisibleRowCount(), topRow_);
}

void TFolderTree::SetTopRow(int value) {
  value = std::clamp(value, 0, LastTopRow());
  if (value == topRow_) return;
  topRow_ = value;
  UpdateScrollBar();
  Invalidate();
}

// Scrolls as little as needed: a row above the view becomes the top, one below becomes the last
// visible row. With 10 visible rows and top 0, row 14 sets the top to 5.
void TFolderTree::MakeRowVisible(int row) {
  if (row < 0) return;
  if (row < topRow_)
    SetTopRow(row);
  else if (row >= topRow_ + VisibleRowCount())
    SetTopRow(row - VisibleRowCount() + 1);
}

void TFolderTree::Resize() {
  // A taller control has a smaller LastTopRow, so the top row is clamped again. SetTopRow updates
  // the scroll bar only when the top changes, so it is updated here as well.
  SetTopRow(topRow_);
  UpdateScrollBar();
  TCustomControl::Resize();
}

void TFolderTree::CMFontChanged(TMessage& m) {
  // Zero makes RowHeight measure again in the new font. The base class takes the change first,
  // then the top row and scroll bar follow the new height.
  rowHeight_ = 0;
  TCustomControl::CMFontChanged(m);
  SetTopRow(topRow_);
  UpdateScrollBar();
}

void TFolderTree::SetFolderColor(TColor value) {
  if (value == folderColor_) return;
  folderColor_ = value;
  Invalidate();
}

// ---- selection ------------------------------------------------------------------------

void TFolderTree::Select(TFolderNode* node) {
  // Selecting the same node again fires no OnChange. OnChange comes last, after the view is
  // updated.
  if (node == selected_) return;
  selected_ = node;
  MakeRowVisible(RowOf(node));
  Invalidate();
  if (OnChange) OnChange(this, node);
}

void TFolderTree::SelectRow(int row) {
  if (rows_.empty()) return;
  // The row is clamped, so keys that run past either end stop at the first or last row.
  Select(rows_[size_t(std::clamp(row, 0, RowCount() - 1))]);
}

void TFolderTree::CollapseOrGoToParent() {
  // KeyDown calls this only after it has checked that something is selected.
  if (selected_->Expanded())
    Collapse(selected_);
  else if (selected_->Parent() != nullptr)
    Select(selected_->Parent());
}

void TFolderTree::ExpandOrGoToFirstChild() {
  if (!selected_->Expanded())
    Expand(selected_);
  else if (selected_->Count() > 0)
    Select(selected_->Child(0));
}

void TFolderTree::SelectByFirstLetter(char letter) {
  // The selected row is passed as the search's starting point (-1 with nothing selected); a
  // negative result means no match and leaves the selection as it is.
  const int row = NextRowStartingWith(letter, RowCount(), RowOf(selected_),
                                      [this](int i) { return ShownName(rows_[size_t(i)]); });
  if (row >= 0) Select(rows_[size_t(row)]);
}

std::string TFolderTree::ShownName(const TFolderNode* node) {
  return TextToCharset(node->Name(), Font()->Charset());
}

// ---- keys ---------------------------------------------------------------------------------

void TFolderTree::KeyDown(WORD& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  if (rows_.empty()) return;
  const int row = RowOf(selected_);  // -1: nothing yet, so Down starts at the top
  // A page is one row less than a screen, so the row at the edge stays in view.
  const int page = std::max(1, VisibleRowCount() - 1);
  switch (key) {
    case VK_UP: SelectRow(row < 0 ? 0 : row - 1); break;
    case VK_DOWN: SelectRow(row + 1); break;
    case VK_PRIOR: SelectRow(row - page); break;
    case VK_NEXT: SelectRow(row + page); break;
    case VK_HOME: SelectRow(0); break;
    case VK_END: SelectRow(RowCount() - 1); break;
    case VK_LEFT:
    case VK_RIGHT:
      if (selected_ == nullptr) {
        SelectRow(0);
      } else if (key == VK_LEFT) {
        CollapseOrGoToParent();
      } else {
        ExpandOrGoToFirstChild();
      }
      break;
    case VK_RETURN:
    case VK_SPACE: Toggle(selected_); break;
    // Other keys pass on unchanged; a handled key is set to 0 so nothing else acts on it.
    default: return;
  }
  key = 0;
}

void TFolderTree::KeyPress(char& key) {
  TCustomControl::KeyPress(key);
  // Space opens and closes (KeyDown); other printable characters search.
  if (static_cast<unsigned char>(key) <= ' ' || rows_.empty()) return;
  SelectByFirstLetter(key);
  key = 0;
}

// ---- mouse ----------------------------------------------------------------------------------

bool TFolderTree::OnExpandBox(const TFolderNode* node, int x) const {
  // Level 2 gives boxLeft 2 * 16 + 4 = 36, so x from 34 to 46 hits the box.
  const int boxLeft = node->Level() * kIndent + kBoxLeft;
  // A little slack around the small box, as a pointer is not that precise.
  return node->MayHaveChildren() && x >= boxLeft - 2 && x < boxLeft + kBoxWidth + 2;
}

void TFolderTree::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // While the scroll bar shows, it gets the click first; a click it takes does not select.
  if (button == mbLeft && NeedsScrollBar() && scrollBar_.MouseDown({x, y})) {
    Invalidate();
    return;
  }
  TControlWatch alive(this);
  TCustomControl::MouseDown(button, shift, x, y);
  // The base handler can run other code, so the control is checked before its members are touched.
  if (!alive || button != mbLeft) return;
  const int row = RowAt(y);
  if (row < 0) return;
  TFolderNode* node = rows_[size_t(row)];
  if (OnExpandBox(node, x)) {
    Toggle(node);
    return;
  }
  Select(node);
  // The change handler may have rebuilt the tree, and node with it.
  if (alive && selected_ == node && (shift & ssDouble) != 0) Toggle(node);
}

void TFolderTree::MouseMove(TShiftState shift, int x, int y) {
  // While the scroll bar tracks a drag, it takes every move.
  if (scrollBar_.Tracking()) {
    if (scrollBar_.MouseMove({x, y})) Invalidate();
    return;
  }
  TCustomControl::MouseMove(shift, x, y);
}

void TFolderTree::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && scrollBar_.MouseUp()) {
    Invalidate();
    return;
  }
  TCustomControl::MouseUp(button, shift, x, y);
}

bool TFolderTree::DoMouseWheel(TShiftState shift, int delta, TPoint pos) {
  // Rows scroll only when the base class did not handle the wheel; either way the wheel counts as
  // handled.
  if (TCustomControl::DoMouseWheel(shift, delta, pos)) return true;
  SetTopRow(topRow_ + wheel_.Rows(delta));
  return true;
}

void TFolderTree::WMSetFocus(TMessage& m) {
  Invalidate();
  TCustomControl::WMSetFocus(m);
}

void TFolderTree::WMKillFocus(TMessage& m) {
  Invalidate();
  TCustomControl::WMKillFocus(m);
}
