// What an input script's commands aim at: a window by class or caption, or
// a control by its component path (the form's name, then the names of the
// components it owns, "frmMain->btnPlay", as the localiser keys its texts;
// "MessageBox" is the platform's own message box and "MessageBox->OK" its
// button). Where several shown forms have the name, the last made counts
// (the innermost of nested message boxes).
#pragma once

#include <functional>
#include <string>

#include "platform/ui/Controls.h"

class TComponent;

struct TScriptTarget {
  HWND window = 0;              // class:NAME or caption:TEXT
  TControl* control = nullptr;  // a component path

  bool Found() const { return window != 0 || control != nullptr; }
  bool Shown() const;
  bool Enabled() const;
  // A point of the client area, and its centre, on the desktop.
  TPoint At(TPoint client) const;
  TPoint Centre() const;
};

// class:NAME, caption:TEXT or a component path.
bool IsScriptWindowWord(const std::string& word);
bool IsComponentPath(const std::string& word);

TScriptTarget FindScriptTarget(const std::string& spec);
// The component at a path, shown or not; nullptr when there is none.
TComponent* FindComponentPath(const std::string& path);
// Whether a form that holds the target is up: false for a window that is
// gone and for a control whose form is hidden or freed.
bool ScriptTargetClosed(const std::string& spec);

// Picks an item as the user picks it (the control's click and change
// handlers run): a list box's or a combo box's item by its text, a folder
// tree's folder by its path. acting runs once the item is found, just before
// the pick (whose handlers may open a modal window). Returns why it could
// not, or "".
std::string PickScriptItem(TControl* control, const std::string& text, const std::function<void()>& acting);

// A published property's value as text (strings as they are, integers in
// decimal, booleans True or False, string lists as their lines each ended
// by a line break); false with why when it cannot be read.
bool ReadScriptProperty(TComponent* component, const std::string& property, std::string& value,
                        std::string& why);
