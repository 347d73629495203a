/*
 * Builds the pieces that the small skinned dialogs share, and falls back to plain drawn pictures
 * where no skin supplies them. PlaceControl creates each control, owned by the form that
 * PlacedControlOwner finds, and places it on the surface or the caption line. The skin pack then
 * fills the button glyphs, through LoadButtonGlyphs, and the fonts, through LoadSkinFonts.
 * GivePlainSurface and GiveDesignedFace(s) draw only into a picture that is still empty, so they
 * can run after loading and never cover what a skin gave. A drawn face takes the button's size at
 * the moment of the call.
 */
#include "services/SkinnedDialog.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/gfx/Canvas.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Label.h"
#include "services/FontTools.h"
#include "services/SkinPack.h"
#include "skinctl/BmpButton.h"
#include "skinctl/RegionForm.h"

namespace {

// The face's colours; the corners keep the key colour, which the button
// leaves out as it does the lower-left colour of any glyph.
constexpr TColor kFaceKey = TColor(0xFF00FF);
constexpr TColor kFaceFill = TColor(0xE0E0E0);
constexpr TColor kFaceEdge = TColor(0x404040);
constexpr TColor kFaceText = TColor(0x000000);
constexpr TColor kFaceTextDisabled = TColor(0x808080);
constexpr int kFaceCorner = 6;

// The whole bitmap is first filled with the key colour, and the rounded face is drawn over it, so
// the corners cut off by the rounding keep that colour. Text is centred but never starts left of 2
// or above 1, and TextRect clips it to the inset rectangle. For example, with a width of 75 and a
// text width of 55, x is 10; with a text width of 90, (75-90)/2 is -7, so x becomes 2.
void DrawFace(TBitmap* glyph, int width, int height, const std::string& text, TColor textColour) {
  glyph->SetPixelFormat(pf24bit);
  glyph->SetSize(width, height);
  TCanvas* canvas = glyph->Canvas();
  canvas->Brush()->SetColor(kFaceKey);
  canvas->FillRect(Rect(0, 0, width, height));
  canvas->Brush()->SetColor(kFaceFill);
  canvas->Pen()->SetColor(kFaceEdge);
  canvas->RoundRect(0, 0, width, height, kFaceCorner, kFaceCorner);
  canvas->Brush()->SetStyle(bsClear);
  canvas->Font()->SetName("Tahoma");
  canvas->Font()->SetSize(8);
  canvas->Font()->SetColor(textColour);
  const int x = std::max(2, (width - canvas->TextWidth(text)) / 2);
  const int y = std::max(1, (height - canvas->TextHeight(text)) / 2);
  canvas->TextRect(Rect(2, 1, width - 2, height - 1), x, y, text);
}

// "btnClearHighScores" -> "Clear High Scores".
std::string TextOfName(const std::string& name) {
  // The "btn" prefix is stripped only at position 0, so "mybtnX" stays as it is, and a bare "btn"
  // gives empty text.
  const std::string words = name.rfind("btn", 0) == 0 ? name.substr(3) : name;
  std::string text;
  for (size_t i = 0; i < words.size(); ++i) {
    // A space goes only where a capital follows a lowercase letter, so runs of capitals stay
    // together: "btnOKNow" gives "OKNow".
    if (i > 0 && std::isupper(static_cast<unsigned char>(words[i])) &&
        std::islower(static_cast<unsigned char>(words[i - 1])))
      text += ' ';
    text += words[i];
  }
  return text;
}

}  // namespace

TepRegionForm* PlaceDialogSurface(TWinControl* form) {
  auto* surface = PlaceControl<TepRegionForm>(form, "rgnForm", form->ClientRect());
  surface->SetShowTitle(false);
  surface->SetShowBevel(false);
  surface->SetTitleHeight(17);
  return surface;
}

void GivePlainSurface(TepRegionForm* surface) {
  const TGraphic* picture = surface->Picture()->Graphic();
  // A skin picture that is present and not empty is kept untouched.
  if (picture != nullptr && !picture->Empty()) return;
  TBitmap* face = surface->Picture()->Bitmap();
  // The bitmap takes the surface's size at this call; a later resize does not redraw it.
  face->SetSize(surface->Width(), surface->Height());
  face->Canvas()->Brush()->SetColor(kFaceFill);
  face->Canvas()->Pen()->SetColor(kFaceEdge);
  // Rectangle fills the area with the brush and outlines it with the pen in one call.
  face->Canvas()->Rectangle(0, 0, surface->Width(), surface->Height());
  surface->Invalidate();
}

TLabel* PlaceCaptionLabel(TWinControl* form) {
  // The bounds are left 16, top 8, width 369 and height 21, fixed whatever the form's size.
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


void GiveDesignedFace(TepBMPButton* button, const std::string& text) {
  // A non-empty up glyph is taken as a skin face, and then none of the button's glyphs is touched.
  if (!button->UpGlyph()->Empty()) return;
  // Each side is at least 8, so a button placed with a zero size still gets a drawable face.
  const int width = std::max(button->Width(), 8), height = std::max(button->Height(), 8);
  DrawFace(button->UpGlyph(), width, height, text, kFaceText);
  // Only the up and disabled glyphs are drawn; the active and down glyphs stay as they are.
  if (button->UnEnGlyph()->Empty()) DrawFace(button->UnEnGlyph(), width, height, text, kFaceTextDisabled);
  button->Invalidate();
}

// Components that are not picture buttons fail the dynamic_cast and are skipped.
void GiveDesignedFaces(TComponent* owner) {
  for (int i = 0; i < owner->ComponentCount(); ++i)
    if (auto* button = dynamic_cast<TepBMPButton*>(owner->Components(i)))
      GiveDesignedFace(button, TextOfName(button->Name()));
}

void LoadSkinFonts(TSkinPack* pack, const char* section, const TSkinFontKeys& keys) {
  const std::unique_ptr<TMemIniFile> ini = pack->GetIni("skin.ini");
  // With no "skin.ini" in the pack, every font keeps its current settings.
  if (!ini) return;
  for (const auto& [key, font] : keys) {
    const std::string spec = ini->ReadString(section, key, "");
    if (!spec.empty()) SetFontFromSpec(*font, spec);
  }
}

// The parent chain is searched first; the owner chain covers a panel not yet on its form; failing
// both, the parent itself owns the control.
TComponent* PlacedControlOwner(TWinControl* parent) {
  for (TControl* control = parent; control != nullptr; control = control->Parent())
    if (dynamic_cast<TCustomForm*>(control) != nullptr) return control;
  // A panel not yet shown on its form: the form that owns it.
  for (TComponent* component = parent; component != nullptr; component = component->Owner())
    if (dynamic_cast<TCustomForm*>(component) != nullptr) return component;
  return parent;
}
