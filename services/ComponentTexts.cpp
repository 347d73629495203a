/*
 * Walks a component tree depth-first and writes texts from a parallel key/text table into the
 * published properties of named controls. ApplyBelow builds each control's key path and recurses
 * into what every component owns. ApplyToControl looks up "path->property" for each writable
 * string property the filter admits and for each TStrings property, and stores the unescaped text.
 * TTextTable only holds references to the caller's lists and filter, so it lives for one
 * applyComponentTexts call.
 */
#include "services/ComponentTexts.h"

#include "platform/core/Component.h"
#include "platform/core/Properties.h"
#include "platform/core/StringList.h"
#include "platform/ui/Controls.h"

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // Searching on from at + to.size() skips the text just put in, so a replacement that itself
  // contains from cannot loop.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

struct TTextTable {
  const TStrings& keys;
  const TStrings& texts;
  const TStrings* filter;

  bool IsTextProperty(const TPropInfo& info) const {
    if (info.Kind() != tkString || !info.IsWritable()) return false;
    if (filter != nullptr) return filter->IndexOf(info.Name()) >= 0;
    return info.Name() == "Caption" || info.Name() == "Text" || info.Name() == "Hint";
  }
  // The text for key, or null when the key is not in the table.
  const std::string* TextFor(const std::string& key) const {
    const int index = keys.IndexOf(key);
    // A key whose index lies beyond the end of texts counts as absent.
    return index >= 0 && index < texts.Count() ? &texts.Strings(index) : nullptr;
  }
};

void ApplyToControl(TControl* control, const std::string& path, const TTextTable& table) {
  for (const TPropInfo* info : GetPropList(control)) {
    if (info->IsEvent()) continue;
    const std::string key = path + "->" + info->Name();
    if (table.IsTextProperty(*info)) {
      if (const std::string* text = table.TextFor(key)) SetStrProp(control, info, unescapeText(*text));
    } else if (info->TypeName() == "TStrings") {
      const std::string* text = table.TextFor(key);
      // The list is fetched only when a key matched; a property holding no TStrings object is left
      // alone.
      auto* list = text != nullptr ? dynamic_cast<TStrings*>(GetObjectProp(control, info)) : nullptr;
      if (list != nullptr) list->SetText(unescapeText(*text));
    }
  }
}

void ApplyBelow(TComponent* owner, const std::string& path, const TTextTable& table) {
  for (int i = 0; i < owner->ComponentCount(); ++i) {
    TComponent* component = owner->Components(i);
    auto* control = dynamic_cast<TControl*>(component);
    if (control == nullptr) {
      ApplyBelow(component, component->Name(), table);
      continue;
    }
    const std::string controlPath = path.empty() ? control->Name() : path + "->" + control->Name();
    // An unnamed control gets no texts, but what it owns is still walked under its path.
    if (!control->Name().empty()) ApplyToControl(control, controlPath, table);
    ApplyBelow(control, controlPath, table);
  }
}

}  // namespace

void applyComponentTexts(TComponent* owner, const TStrings& keys, const TStrings& texts, const TStrings* filter) {
  if (owner != nullptr) ApplyBelow(owner, "", TTextTable{keys, texts, filter});
}

std::string unescapeText(const std::string& text) {
  std::string result = text;
  ReplaceAll(result, "\\n", "\n");
  ReplaceAll(result, "\\r", "\r");
  ReplaceAll(result, "\\t", "\t");
  ReplaceAll(result, "\\\"", "\"");
  return result;
}
