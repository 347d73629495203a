// What the import, settings and audio screens share: their help topics (the
// main window opens its own the same way) and the picture holders their skins fill.
#pragma once

#include <string>

#include "services/SkinnedDialog.h"

class TComponent;
class TForm;
class TWinControl;
class TepBitmap;
class TepImagePanel;

// The screens are borderless 800 x 600 windows whose key presses reach the
// form first (for F1).
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

// Opens a topic of the program's help: the pages shipped in "data/help/" of
// the program folder. A page that is not there is told in the message box;
// one that no browser could show is told when the opener has ended.
void ShowScreenHelp(const std::string& topic);

// A named picture holder owned by the screen.
TepBitmap* MakePictureHolder(TComponent* owner, const char* name);

// Names the form and makes it a borderless, unscaled screen of 800 x 600
// that sees key presses first; call it after the form's BeginLoad.
void SetUpScreenForm(TForm* form, const char* name);
// A full-screen panel named name with the wallpaper.
TepImagePanel* PlaceScreenPanel(TWinControl* parent, const char* name, TepBitmap* wallpaper);

// The size of a button's glyph set: the skin paints a well exactly that big
// under it.
struct TGlyphSize {
  int width;
  int height;
};
constexpr TGlyphSize kWideGlyph{104, 55};  // ok, cancel, next, previous, test
constexpr TGlyphSize kHelpGlyph{23, 30};
constexpr TGlyphSize kTileGlyph{96, 80};  // the settings' large action tiles

// A picture button with its glyph's top-left corner at (left, top) and the
// glyph's size; transparent, so the glyph's rounded corners show the well
// beneath rather than the button face.
template <class TButton>
TButton* PlaceGlyphButton(TWinControl* parent, const char* name, int left, int top, TGlyphSize glyph) {
  auto* button = PlaceControl<TButton>(parent, name, Bounds(left, top, glyph.width, glyph.height));
  button->SetTransparent(true);
  return button;
}
