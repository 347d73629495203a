// What the small skinned dialogs (the message box, the monitor chooser)
// share: controls placed as a stored form would place them, the button
// pictures and the fonts a skin gives them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/ui/Controls.h"

class TepBMPButton;
class TepRegionForm;
class TFont;
class TLabel;
class TSkinPack;
class TWinControl;

// The component that owns what is placed on parent: the form it lies on, so
// every control of a screen is known by "form->control" (the key the
// language library gives its texts), whichever panel shows it.
TComponent* PlacedControlOwner(TWinControl* parent);

// Makes a control parented by parent (the form or one of its panels), owned
// by the form, named and placed; call it between the form's BeginLoad and
// EndLoad.
template <class T>
T* PlaceControl(TWinControl* parent, const char* name, TRect bounds) {
  auto* control = new T(PlacedControlOwner(parent));
  control->SetName(name);
  control->SetBoundsRect(bounds);
  control->SetParent(parent);
  return control;
}

// The dialog's surface (named rgnForm) over the whole client area: no
// title, no bevel, no shape; the form becomes borderless and unscaled.
TepRegionForm* PlaceDialogSurface(TWinControl* form);
// A surface without a picture (a skin that lacks it or whose picture is
// damaged, or no skin) gets a plain light one of its size: bare, it would
// leave a black field under the dialog's texts, which are black unless the
// skin says more.
void GivePlainSurface(TepRegionForm* surface);
// The caption line (named lblCaption) across the top: centred, bold Tahoma,
// "Attention !" until a caller gives its own.
TLabel* PlaceCaptionLabel(TWinControl* form);

// Loads "<prefix>-active.bmp", "-down", "-un" and "-up" from the pack into
// the button's hover, pressed, disabled and normal glyphs, transparent. A
// picture the skin lacks is treated as TSkinPack::LoadBitmap treats it.
void LoadButtonGlyphs(TSkinPack* pack, TepBMPButton* button, const std::string& prefix);

// For a program that runs without a skin: gives the button a plain face of
// its size with text on it (normal and disabled), so that it shows and takes
// clicks; a button the skin gave a picture keeps it.
void GiveDesignedFace(TepBMPButton* button, const std::string& text);
// The same for every picture button owner owns, its text made from its name
// ("btnClearHighScores" shows "Clear High Scores").
void GiveDesignedFaces(TComponent* owner);

// A key of a "skin.ini" section and the font it describes.
using TSkinFontKeys = std::vector<std::pair<const char*, TFont*>>;

// When the pack gives a "skin.ini", sets each font from its key of that
// section; an empty or missing key keeps the font as it is.
void LoadSkinFonts(TSkinPack* pack, const char* section, const TSkinFontKeys& keys);
