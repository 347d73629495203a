#include "services/FontTools.h"

#include <cstdlib>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Properties.h"
#include "services/ColorTools.h"

namespace {

// Like the C library's atol: blanks, a sign, then digits while there are any.
long ReadNumber(std::string_view text) { return std::strtol(std::string(text).c_str(), nullptr, 10); }

void Switch(TFont& font, TFontStyle style, bool on) {
  TFontStyles styles = font.Style();
  if (on)
    styles << style;
  else
    styles >> style;
  font.SetStyle(styles);
}

// Controls are found by class name, so fonts of windows and controls are
// reached wherever in the class tree they sit.
bool IsControl(const TObject* object) {
  for (TClass c = object->ClassType(); c != nullptr; c = c->ClassParent())
    if (c->ClassName() == "TControl") return true;
  return false;
}

void GiveFontCharset(TComponent* control, TFontCharset charset) {
  for (const TPropInfo* prop : GetPropList(control)) {
    if (prop->IsEvent() || prop->Name() != "Font" || prop->TypeName() != "TFont") continue;
    auto* font = dynamic_cast<TFont*>(GetObjectProp(control, prop));
    if (font == nullptr) continue;
    font->SetCharset(charset);
    if (prop->IsWritable()) SetObjectProp(control, prop, font);  // lets the control repaint with it
  }
}

}  // namespace

void SetChildFontsCharset(TComponent* owner, TFontCharset charset) {
  if (owner == nullptr) return;
  for (int i = 0; i < owner->ComponentCount(); ++i) {
    TComponent* child = owner->Components(i);
    if (IsControl(child)) GiveFontCharset(child, charset);
  }
  for (int i = 0; i < owner->ComponentCount(); ++i) SetChildFontsCharset(owner->Components(i), charset);
}

void SetFontFromSpec(TFont& font, std::string_view spec) {
  // Fields that a comma closes; whatever follows the last comma stays in spec.
  int field = 0;
  for (size_t comma = spec.find(','); comma != std::string_view::npos && field < 6; comma = spec.find(',')) {
    const std::string_view value = spec.substr(0, comma);
    switch (field++) {
      case 0: font.SetName(std::string(value)); break;
      case 1: font.SetColor(HexToColor(value)); break;
      case 2: {
        const long pitch = ReadNumber(value);
        font.SetPitch(pitch == 1 ? fpVariable : pitch == 2 ? fpFixed : fpDefault);
        break;
      }
      case 3: font.SetSize(static_cast<int>(ReadNumber(value))); break;
      case 4: Switch(font, fsBold, ReadNumber(value) != 0); break;
      case 5: Switch(font, fsItalic, ReadNumber(value) != 0); break;
    }
    spec.remove_prefix(comma + 1);
  }
  if (field == 6) Switch(font, fsUnderline, ReadNumber(spec) != 0);
}
