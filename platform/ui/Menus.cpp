/*
 * Turns shortcut codes into text, keeps menu items in a tree where each item holds its children
 * and knows its parent, and shows popup menus. Freeing an item tells a running menu loop, frees
 * its children and takes it out of its parent's list. Popup runs the menu loop to the end and then
 * posts the picked item's click to the main loop, checked against the item's alive flag.
 */
#include "platform/ui/Menus.h"

#include <algorithm>
#include <cctype>

#include "platform/core/MessageLoop.h"
#include "platform/ui/Accelerators.h"
#include "platform/ui/MenuLoop.h"

// ---- shortcut text -------------------------------------------------------------

namespace {

std::string KeyName(WORD key) {
  // Digits and letters name themselves; F1 to F12 become "F1" to "F12". Other keys outside the
  // list get an empty name.
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, char(key));
  if (key >= VK_F1 && key <= VK_F12) return "F" + std::to_string(key - VK_F1 + 1);
  switch (key) {
    case VK_BACK: return "BkSp";
    case VK_TAB: return "Tab";
    case VK_RETURN: return "Enter";
    case VK_ESCAPE: return "Esc";
    case VK_SPACE: return "Space";
    case VK_PRIOR: return "PgUp";
    case VK_NEXT: return "PgDn";
    case VK_END: return "End";
    case VK_HOME: return "Home";
    case VK_LEFT: return "Left";
    case VK_UP: return "Up";
    case VK_RIGHT: return "Right";
    case VK_DOWN: return "Down";
    case VK_INSERT: return "Ins";
    case VK_DELETE: return "Del";
    default: return "";
  }
}

}  // namespace

std::string ShortCutToText(TShortCut shortCut) {
  // The key is the low byte and the modifiers are flags. A key without a name gives empty text
  // even with modifiers; for example, Ctrl with S gives "Ctrl+S", and modifiers come in the order
  // Shift, Ctrl, Alt.
  const std::string key = KeyName(WORD(shortCut & 0xFF));
  if (key.empty()) return "";
  std::string text;
  if (shortCut & scShift) text += "Shift+";
  if (shortCut & scCtrl) text += "Ctrl+";
  if (shortCut & scAlt) text += "Alt+";
  return text + key;
}

// ---- TMenuItem -------------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

// The alive flag is cleared first, so a posted click on this item is skipped. The menu loop is
// told, the children are freed, and then the item leaves its parent's list.
TMenuItem::~TMenuItem() {
  *alive_ = false;
  MenuForgetItem(this);
  Clear();
  if (parent_ != nullptr) parent_->Remove(this);
}

void TMenuItem::Publish(TPublisher& p) {
  p.String("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption)
      .Bool("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked)
      .Bool("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled)
      .Bool("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible)
      .Integer("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut, "TShortCut")
      .Event("OnClick", &TMenuItem::OnClick, &TMenuItem::OnClick);
}

char TMenuItem::Accelerator() const { return AccelChar(caption_); }

TMenuItem* TMenuItem::Items(int index) const {
  if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return items_[size_t(index)];
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : int(it - items_.begin());
}

void TMenuItem::Insert(int index, TMenuItem* item) {
  if (item == nullptr) return;
  // An item with a parent is rejected, and so is any of this item's ancestors, since the tree
  // would then contain a cycle.
  if (item->parent_ != nullptr) throw EMenuError("Menu inserted twice");
  for (const TMenuItem* p = this; p != nullptr; p = p->parent_)
    if (p == item) throw EMenuError("A menu item cannot hold itself");
  // Indexes out of range are clamped, so a large index appends.
  index = std::clamp(index, 0, Count());
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
}

void TMenuItem::Remove(TMenuItem* item) {
  auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return;
  items_.erase(it);
  item->parent_ = nullptr;
}

// Freeing is enough: the item's destructor takes it out of this list.
void TMenuItem::Delete(int index) { delete Items(index); }

// Each delete shrinks items_, because the child's destructor removes it from its parent.
void TMenuItem::Clear() {
  while (!items_.empty()) delete items_.back();
}

void TMenuItem::Click() {
  if (OnClick) OnClick(this);
}

// ---- TPopupMenu ----------------------------------------------------------------

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(this)) {}

void TPopupMenu::Publish(TPublisher& p) { p.Object("Items", &TPopupMenu::Items, nullptr); }

void TPopupMenu::Popup(int x, int y) {
  TMenuItem* picked = RunPopupMenu(items_, {x, y});
  if (picked == nullptr) return;
  // The click runs later from the main loop, after the menu's windows are gone. The alive flag
  // stops it if the item was freed in between.
  std::shared_ptr<const bool> alive = picked->AliveFlag();
  MainLoop().Post([picked, alive] {
    if (*alive) picked->Click();
  });
}
