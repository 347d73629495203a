// Popup menus: TMenuItem, a tree of items with captions ("&" marks the
// accelerator letter, "-" is a separator line), check marks, shortcut text
// and sub-menus; TPopupMenu, which shows its items at a point of the screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Controls.h"

// A key with modifiers: the virtual key in the low byte.
using TShortCut = WORD;
enum : TShortCut { scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000 };
// "Ctrl+S", "Shift+F10", "Del"; empty for 0.
std::string ShortCutToText(TShortCut shortCut);

class EMenuError : public Exception {
 public:
  using Exception::Exception;
};

class TMenuItem : public TComponent {
  LARKSPUR_CLASS(TMenuItem, TComponent)

 public:
  explicit TMenuItem(TComponent* owner);
  // Frees the sub-items and leaves the parent item.
  ~TMenuItem() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& value) { caption_ = value; }
  bool Checked() const { return checked_; }
  void SetChecked(bool value) { checked_ = value; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value) { enabled_ = value; }
  bool Visible() const { return visible_; }
  void SetVisible(bool value) { visible_ = value; }
  TShortCut ShortCut() const { return shortCut_; }
  void SetShortCut(TShortCut value) { shortCut_ = value; }
  bool IsLine() const { return caption_ == "-"; }
  // The letter after a single '&' in upper case, or 0.
  char Accelerator() const;

  // ---- sub-items (the item holds them; freeing it frees them)
  int Count() const { return int(items_.size()); }
  TMenuItem* Items(int index) const;
  TMenuItem* Parent() const { return parent_; }
  int IndexOf(const TMenuItem* item) const;
  void Add(TMenuItem* item) { Insert(Count(), item); }
  // Raises EMenuError when the item already has a parent.
  void Insert(int index, TMenuItem* item);
  // Takes the item out of the list without freeing it.
  void Remove(TMenuItem* item);
  // Frees the sub-item at index.
  void Delete(int index);
  // Frees every sub-item.
  void Clear();

  // Runs OnClick (what picking the item does).
  virtual void Click();
  TNotifyEvent OnClick;

  // False once the item is freed (a click that was posted checks it).
  std::shared_ptr<const bool> AliveFlag() const { return alive_; }

 protected:
  static void Publish(TPublisher& p);

 private:
  std::string caption_;
  bool checked_ = false;
  bool enabled_ = true;
  bool visible_ = true;
  TShortCut shortCut_ = 0;
  TMenuItem* parent_ = nullptr;
  std::vector<TMenuItem*> items_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class TPopupMenu : public TComponent {
  LARKSPUR_CLASS(TPopupMenu, TComponent)

 public:
  explicit TPopupMenu(TComponent* owner);

  // The root item; the menu shows its sub-items.
  TMenuItem* Items() const { return items_; }

  // Shows the menu with its top-left corner at a desktop point (moved to
  // stay on the screen) and handles the mouse and keys until the user picks
  // an item, clicks outside or presses Escape. The picked item's OnClick
  // runs in the next turn of the message loop, after Popup has returned.
  void Popup(int x, int y);

 protected:
  static void Publish(TPublisher& p);

 private:
  TMenuItem* items_;
};
