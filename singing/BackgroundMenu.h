// The singing screen's choice of stage background: two small buttons in the
// display's bottom-right corner, shown while the mouse is near them, that
// open a menu of the backgrounds and image sets found under the program's
// "data/plugins/" or step to the next background there.
//
// Menu captions double every '&' (a menu reads one as an accelerator mark),
// and each item keeps the real name of its folder or picture apart from its
// caption, so any name can be chosen.
#pragma once

#include <string>

#include "platform/ui/Menus.h"

class TfrmMidiLab;

// The folders of the background kinds under "data/plugins/", by kind.
const char* StageKindFolder(int kind);
constexpr int kStageKinds = 5;

// A menu item for one image set or picture: its caption is the name as a
// menu shows it, Choice the name itself.
class TPluginMenuItem : public TMenuItem {
  LARKSPUR_CLASS(TPluginMenuItem, TMenuItem)

 public:
  TPluginMenuItem(TComponent* owner, const std::string& choice);
  const std::string& Choice() const { return choice_; }

 private:
  std::string choice_;
};

// Shows the buttons (and notes when) or hides them.
void ShowPluginCommands(TfrmMidiLab* screen, bool show);
// Switches the stage to kind with parameter, unless both are current.
void SelectDisplayPlugin(TfrmMidiLab* screen, int kind, const std::string& parameter);
// Hides item and returns false when folder does not exist; otherwise lists
// its sub-folders (and with jpegFiles its ".jpg"/".jpeg" pictures) as
// sub-items calling handler, leaving hidden entries out.
bool FillPluginMenu(TMenuItem* item, const std::string& folder, const TNotifyEvent& handler, bool jpegFiles);
// The kind after current whose folder exists, or current when none does.
int NextStageKind(int current);
// The glyphs of the two buttons, from the program's "data/forms/".
void LoadPluginButtonGlyphs(TfrmMidiLab* screen);
