/*
 * Turns the words a script uses for windows into targets, reads their published properties, and
 * picks items in list boxes, combo boxes and folder trees. A path "a->b->c" names a form among the
 * screen's forms and then, one name at a time, the components it owns; class: and caption: words
 * go to FindWindowA instead. TScriptTarget holds either a handle or a control and answers
 * visibility, enablement and client-to-desktop points for whichever one is set. Each pick finds
 * its item first, then calls acting, then acts, so a failed pick reports nothing.
 */
#include "platform/automation/InputScriptTargets.h"

#include <algorithm>
#include <cctype>

#include "platform/automation/InputInjection.h"
#include "platform/core/Properties.h"
#include "platform/core/StringList.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/FolderTree.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ListBox.h"

namespace {

// Compared with SameText, so "Class:" and "CAPTION:" count as well.
bool StartsWithText(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

// "a->b" gives a and b, "a->" gives a and an empty name, and a word with no arrow gives itself.
std::vector<std::string> PathNames(const std::string& path) {
  std::vector<std::string> names;
  size_t from = 0;
  for (size_t at = path.find("->"); at != std::string::npos; at = path.find("->", from)) {
    names.push_back(path.substr(from, at - from));
    from = at + 2;
  }
  names.push_back(path.substr(from));
  return names;
}

// The form of that name: the last made of those shown, else the last made.
TCustomForm* FindForm(const std::string& name) {
  // Walking from the last form backwards means the first shown match is the last made. The first
  // hidden match met on the way is likewise the last-made hidden one.
  TCustomForm* hidden = nullptr;
  for (int i = Screen->FormCount() - 1; i >= 0; --i) {
    TCustomForm* form = Screen->Forms(i);
    if (!SameText(form->Name(), name)) continue;
    if (form->Showing()) return form;
    if (hidden == nullptr) hidden = form;
  }
  return hidden;
}

std::string PickListItem(TCustomListBox* list, const std::string& text, const std::function<void()>& acting) {
  const int index = list->Items()->IndexOf(text);
  if (index < 0) return "no item \"" + text + "\"";
  acting();
  // An empty item rectangle means the row is scrolled out of view, so it is scrolled to the top
  // before the rectangle is measured again.
  if (IsRectEmpty(list->ItemRect(index))) list->SetTopIndex(index);
  const TRect row = list->ItemRect(index);
  InjectClick(list->ClientToScreen({(row.Left + row.Right) / 2, (row.Top + row.Bottom) / 2}));
  return "";
}

std::string PickComboItem(TCustomComboBox* combo, const std::string& text, const std::function<void()>& acting) {
  const int index = combo->Items()->IndexOf(text);
  if (index < 0) return "no item \"" + text + "\"";
  acting();
  // Opened and chosen from, as the mouse does it.
  combo->SetDroppedDown(true);
  // The choice goes through the combo's own close-up with the index, not through an injected click
  // on the list.
  combo->CloseUp(index);
  return "";
}

// The node of a folder path, opening the nodes on its way; nullptr when the
// tree does not reach it.
TFolderNode* OpenFolderPath(TFolderTree* tree, const std::string& path) {
  TFolderNode* best = nullptr;
  for (int i = 0; i < tree->RootCount(); ++i) {
    TFolderNode* root = tree->Root(i);
    const std::string& p = root->Path();
    // A root counts when it is the path or a prefix ending at a '/' boundary. With roots "/" and
    // "/home" and path "/home/a", "/home" wins as the longer one; "/homes" does not match "/home".
    // path[p.size()] is in range because here path is longer than p.
    const bool under = path == p || (path.rfind(p, 0) == 0 && (p == "/" || path[p.size()] == '/'));
    if (under && (best == nullptr || p.size() > best->Path().size())) best = root;
  }
  TFolderNode* node = best;
  while (node != nullptr && node->Path() != path) {
    // Each node is expanded before its children are read, and the walk stops with nullptr at the
    // first level where no child leads on.
    tree->Expand(node);
    TFolderNode* next = nullptr;
    for (int i = 0; i < node->Count() && next == nullptr; ++i) {
      const std::string& child = node->Child(i)->Path();
      if (path == child || path.rfind(child + "/", 0) == 0) next = node->Child(i);
    }
    node = next;
  }
  return node;
}

std::string PickFolder(TFolderTree* tree, std::string path, const std::function<void()>& acting) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (!tree->Active()) tree->SetActive(true);
  TFolderNode* node = OpenFolderPath(tree, path);
  if (node == nullptr) return "no folder " + path + " in the tree";
  acting();
  TRect row = tree->DisplayRect(node);
  if (row.Top < 0 || row.Bottom > tree->ClientHeight()) {
    // The tree scrolls by whole rows. A row with top -60 and height 20 moves the top row up by 3,
    // and the max keeps a zero-height row from dividing by zero.
    tree->SetTopRow(tree->TopRow() + row.Top / std::max(row.Height(), 1));
    row = tree->DisplayRect(node);
  }
  // On the name, past the expand box.
  const int x = std::min(row.Left + node->Level() * 16 + 24, row.Right - 2);
  InjectClick(tree->ClientToScreen({x, (row.Top + row.Bottom) / 2}));
  return "";
}

}  // namespace

bool IsComponentPath(const std::string& word) {
  // Any colon rules a word out, which keeps class: and caption: words from counting as paths. Each
  // name must start with a letter or '_' and contain only letters, digits and '_', so "frmMain->"
  // and "1x" both fail.
  if (word.empty() || word.find(':') != std::string::npos) return false;
  for (const std::string& name : PathNames(word)) {
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
    for (char c : name)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

bool IsScriptWindowWord(const std::string& word) {
  return StartsWithText(word, "class:") || StartsWithText(word, "caption:") || IsComponentPath(word);
}

TComponent* FindComponentPath(const std::string& path) {
  const std::vector<std::string> names = PathNames(path);
  // PathNames always returns at least one name. The walk stops at the first name that is not
  // found.
  TComponent* component = FindForm(names[0]);
  for (size_t i = 1; i < names.size() && component != nullptr; ++i) component = component->FindComponent(names[i]);
  return component;
}

TScriptTarget FindScriptTarget(const std::string& spec) {
  TScriptTarget target;
  // For a path with no colon, find returns npos, and npos + 1 wraps to 0, so value is the whole
  // spec, which this branch never uses.
  const std::string value = spec.substr(spec.find(':') + 1);
  if (StartsWithText(spec, "class:")) {
    target.window = FindWindowA(value.c_str(), nullptr);
  } else if (StartsWithText(spec, "caption:")) {
    target.window = FindWindowA(nullptr, value.c_str());
  } else {
    // A component that is not a TControl leaves control null, so the target counts as not found.
    target.control = dynamic_cast<TControl*>(FindComponentPath(spec));
  }
  return target;
}

bool ScriptTargetClosed(const std::string& spec) {
  const TScriptTarget target = FindScriptTarget(spec);
  // For class: and caption: words, and for a path that does not resolve, this returns true exactly
  // when no window handle was found.
  if (target.window != 0 || target.control == nullptr) return target.window == 0;
  TCustomForm* form = GetParentForm(target.control);
  return form == nullptr || !form->Showing();
}

bool TScriptTarget::Shown() const {
  // A handle, when set, decides; FindScriptTarget never sets both.
  if (window != 0) return IsWindowVisible(window);
  return control != nullptr && control->Showing();
}

bool TScriptTarget::Enabled() const {
  if (window != 0) return IsWindowEnabled(window);
  return control != nullptr && control->Enabled();
}

TPoint TScriptTarget::At(TPoint client) const {
  if (window != 0) return ClientPointOnDesktop(window, client);
  // Needs a found target; with no handle this converts through the control.
  return control->ClientToScreen(client);
}

TPoint TScriptTarget::Centre() const {
  TRect client;
  if (window != 0) {
    GetClientRect(window, &client);
  } else {
    client = control->ClientRect();
  }
  // Integer halves: a client area from 0 to 101 gives 50.
  return At({(client.Left + client.Right) / 2, (client.Top + client.Bottom) / 2});
}

std::string PickScriptItem(TControl* control, const std::string& text, const std::function<void()>& acting) {
  // The control types are tried in this order, and any other control fails with its class name.
  if (auto* list = dynamic_cast<TCustomListBox*>(control)) return PickListItem(list, text, acting);
  if (auto* combo = dynamic_cast<TCustomComboBox*>(control)) return PickComboItem(combo, text, acting);
  if (auto* tree = dynamic_cast<TFolderTree*>(control)) return PickFolder(tree, text, acting);
  return std::string("cannot pick in a ") + control->ClassName();
}

bool ReadScriptProperty(TComponent* component, const std::string& property, std::string& value,
                        std::string& why) {
  const TPropInfo* info = GetPropInfo(component, property);
  // Events are published properties too, but they are refused here.
  if (info == nullptr || info->IsEvent()) {
    why = "no property " + property;
    return false;
  }
  switch (info->Kind()) {
    case tkString: value = GetStrProp(component, info); return true;
    case tkInteger: value = IntToStr(GetOrdProp(component, info)); return true;
    case tkBoolean: value = GetOrdProp(component, info) != 0 ? "True" : "False"; return true;
    case tkClass:
      // A class property is readable only when it holds a TStrings; anything else falls through to
      // the error.
      if (auto* lines = dynamic_cast<TStrings*>(GetObjectProp(component, info))) {
        value = lines->Text();
        return true;
      }
      [[fallthrough]];
    default: why = property + " is not a text, number, boolean or list of lines"; return false;
  }
}
