#include "services/SkinnedDialog.h"

#include <memory>

#include "engine/FontTools.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Label.h"
#include "services/SkinPack.h"
#include "skinctl/BmpButton.h"
#include "skinctl/RegionForm.h"

TepRegionForm* PlaceDialogSurface(TWinControl* form) {
  auto* surface = PlaceControl<TepRegionForm>(form, "rgnForm", form->ClientRect());
  surface->SetShowTitle(false);
  surface->SetShowBevel(false);
  surface->SetTitleHeight(17);
  return surface;
}

TLabel* PlaceCaptionLabel(TWinControl* form) {
  auto* caption = PlaceControl<TLabel>(form, "lblCaption", Bounds(16, 8, 369, 21));
  caption->SetAutoSize(false);
  caption->SetAlignment(taCenter);
  caption->Font()->SetName("Tahoma");
  caption->Font()->SetStyle({fsBold});
  caption->SetCaption("Attention !");
  return caption;
}

void LoadButtonGlyphs(TSkinPack* pack, TepBMPButton* button, const std::string& prefix) {
  pack->LoadBitmap(button->ActiveGlyph(), prefix + "-active.bmp", true);
  pack->LoadBitmap(button->DownGlyph(), prefix + "-down.bmp", true);
  pack->LoadBitmap(button->UnEnGlyph(), prefix + "-un.bmp", true);
  pack->LoadBitmap(button->UpGlyph(), prefix + "-up.bmp", true);
}

void LoadSkinFonts(TSkinPack* pack, const char* section, const TSkinFontKeys& keys) {
  const std::unique_ptr<TMemIniFile> ini = pack->GetIni("skin.ini");
  if (!ini) return;
  for (const auto& [key, font] : keys) {
    const std::string spec = ini->ReadString(section, key, "");
    if (!spec.empty()) SetFontFromSpec(*font, spec);
  }
}

TComponent* PlacedControlOwner(TWinControl* parent) {
  for (TControl* control = parent; control != nullptr; control = control->Parent())
    if (dynamic_cast<TCustomForm*>(control) != nullptr) return control;
  // A panel not yet shown on its form: the form that owns it.
  for (TComponent* component = parent; component != nullptr; component = component->Owner())
    if (dynamic_cast<TCustomForm*>(component) != nullptr) return component;
  return parent;
}
