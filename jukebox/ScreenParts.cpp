/*
 * Builds the parts the borderless screens share: the form set-up, a named picture holder, a
 * full-screen wallpaper panel, and a help opener for pages under the program's data/help folder.
 */
#include "jukebox/ScreenParts.h"

#include "platform/core/Files.h"
#include "platform/ui/Forms.h"
#include "services/HelpViewer.h"
#include "services/MessageBox.h"
#include "services/SkinnedDialog.h"
#include "skinctl/ImagePanel.h"
#include "skinctl/PictureHolder.h"

void ShowScreenHelp(const std::string& topic) {
  const std::string folder = GetProgramFolder() + "data/help/";
  // Returns quietly when the page opened or when no message box exists; otherwise the box names
  // the full path that failed.
  if (CWinCHMHelp().Show(folder, topic, false) || !frmMessage) return;
  ShowMessageBox(frmMessage, "Help", "The help page \"" + folder + topic + "\" could not be found.", false, false);
}

TepBitmap* MakePictureHolder(TComponent* owner, const char* name) {
  auto* holder = new TepBitmap(owner);
  holder->SetName(name);
  return holder;
}

void SetUpScreenForm(TForm* form, const char* name) {
  form->SetName(name);
  form->SetBorderStyle(bsNone);
  form->SetClientSize(kScreenWidth, kScreenHeight);
  form->SetKeyPreview(true);
  form->SetScaled(false);
}

TepImagePanel* PlaceScreenPanel(TWinControl* parent, const char* name, TepBitmap* wallpaper) {
  auto* panel = PlaceControl<TepImagePanel>(parent, name, Bounds(0, 0, kScreenWidth, kScreenHeight));
  panel->SetBevelOuter(bvNone);
  panel->SetWallpaper(wallpaper);
  return panel;
}
