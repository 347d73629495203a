/*
 * Drives the singing screen's stage-background choice: a popup menu built from the stage plugin
 * folders, a next button, and a command panel shown when the mouse passes over its area. Picture
 * menus list the subfolders and JPEG files of their folder as TPluginMenuItems that keep the
 * entry's name. ItemClick maps a click to a stage kind and parameter, and SelectDisplayPlugin
 * applies it. The screen's displayKind and displayParam change only once the bar viewer accepts
 * the choice, so they always name what is shown, and NextStageKind steps from there.
 */
#include "singing/BackgroundMenu.h"

#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Panel.h"
#include "singing/BarViewer.h"
#include "singing/ScreenTexts.h"
#include "singing/SingingScreen.h"
#include "singing/StageDisplays.h"
#include "singing/StagePhotos.h"
#include "skinctl/BmpButton.h"

namespace {

// Folder names under StagePluginsFolder, indexed by the stage kind number that NextStageKind and
// StageKindFolder use.
constexpr const char* kKindFolders[kStageKinds] = {"slide", "discophoto", "fireworks", "photo", "blackscreen"};
// The menu opens this far left of the mouse.
constexpr int kMenuOffsetX = 100;
// The next button looks this many kinds ahead.
constexpr int kNextTries = 10;

// The check ignores case, so "a.Jpg" and "b.JPEG" count as pictures, while ".png" does not.
bool IsPictureName(const std::string& name) {
  const std::string ext = UpperCase(ExtractFileExt(name));
  return ext == ".JPG" || ext == ".JPEG";
}

// This is for kinds without sub-items: a missing folder hides the item, and a present one is
// emptied and shown.
void ShowFolderItem(TMenuItem* item, const std::string& folder) {
  const bool present = DirectoryExists(folder);
  item->SetVisible(present);
  if (present) item->Clear();
}

void LoadGlyphs(TepBMPButton* button, const std::string& prefix) {
  // The glyphs come from the program's data/forms folder, not from a skin pack.
  const std::string base = GetProgramFolder() + "data/forms/" + prefix;
  const std::pair<TBitmap*, const char*> glyphs[] = {{button->ActiveGlyph(), "-active.bmp"},
                                                      {button->DownGlyph(), "-down.bmp"},
                                                      {button->UnEnGlyph(), "-un.bmp"},
                                                      {button->UpGlyph(), "-up.bmp"}};
  for (const auto& [glyph, suffix] : glyphs) {
    const std::string path = base + suffix;
    // A missing picture is skipped and leaves that glyph as it was.
    if (!FileExists(path)) continue;
    try {
      glyph->LoadFromFile(path);
      glyph->SetTransparent(true);
    } catch (const std::exception&) {
      // A damaged design picture leaves the button bare; the menu still works.
    }
  }
}

}  // namespace

// Any kind outside 0..kStageKinds-1 gives an empty name.
const char* StageKindFolder(int kind) { return kind >= 0 && kind < kStageKinds ? kKindFolders[kind] : ""; }

TPluginMenuItem::TPluginMenuItem(TComponent* owner, const std::string& choice) : TMenuItem(owner), choice_(choice) {
  // The caption doubles each '&' so that it shows instead of marking an accelerator; choice_ keeps
  // the name unchanged.
  SetCaption(DoubleAmpersands(choice));
}

void ShowPluginCommands(TfrmMidiLab* screen, bool show) {
  if (show) {
    screen->pnlPluginCommand->SetVisible(true);
    screen->pnlPluginCommand->BringToFront();
    // The show time is stamped here; hiding the panel resets it to 0.
    screen->pluginPanelTime = GetTickCount();
  } else {
    screen->pluginPanelTime = 0;
    screen->pnlPluginCommand->SetVisible(false);
    screen->pnlPluginCommand->SendToBack();
  }
}

void SelectDisplayPlugin(TfrmMidiLab* screen, int kind, const std::string& parameter) {
  // The same kind and parameter as shown is a no-op, so nothing is reloaded.
  if (kind == screen->displayKind && parameter == screen->displayParam) return;
  // A background whose pictures cannot be read leaves the one shown, and the
  // screen goes on naming that one: asking again tries again, the next
  // button steps from what shows, and a skin's background of the kind asked
  // for still applies.
  if (screen->BarViewer() && !screen->BarViewer()->SetDisplay(kind, parameter)) return;
  // With no bar viewer, the choice is recorded without being shown.
  screen->displayKind = kind;
  screen->displayParam = parameter;
}

bool FillPluginMenu(TMenuItem* item, const std::string& folder, const TNotifyEvent& handler, bool jpegFiles) {
  if (!DirectoryExists(folder)) {
    item->SetVisible(false);
    return false;
  }
  item->SetVisible(true);
  item->Clear();
  std::vector<TDirEntry> entries;
  ListDirectory(folder, entries);
  for (const TDirEntry& entry : entries) {
    // Hidden, system and volume-label entries never appear in the menu.
    if (entry.Attr & (faHidden | faSysFile | faVolumeID)) continue;
    const bool folderEntry = (entry.Attr & faDirectory) != 0;
    // Folders are always listed; files only when jpegFiles is set and the name is a JPEG.
    if (!folderEntry && !(jpegFiles && IsPictureName(entry.Name))) continue;
    auto* sub = new TPluginMenuItem(item, entry.Name);
    sub->OnClick = handler;
    item->Add(sub);
  }
  return true;
}

int NextStageKind(int current) {
  int kind = current;
  // The search wraps around: from 3 it tries 4 and then 0 and onward, and it can come back to
  // current itself. If no folder is found within kNextTries steps, current is returned.
  for (int i = 0; i < kNextTries; ++i) {
    kind = (kind + 1) % kStageKinds;
    if (DirectoryExists(StagePluginsFolder() + kKindFolders[kind])) return kind;
  }
  return current;
}

void LoadPluginButtonGlyphs(TfrmMidiLab* screen) {
  LoadGlyphs(screen->btnPopupPlugin, "btn-plugin-menu");
  LoadGlyphs(screen->btnNextPlugin, "btn-plugin-next");
}

void TfrmMidiLab::pnlDisplayMouseMove(TObject*, TShiftState, int x, int y) {
  // x and y are relative to pnlDisplay; adding its Left and Top gives the coordinates in which the
  // command panel's BoundsRect is compared.
  const TPoint point{x + pnlDisplay->Left(), y + pnlDisplay->Top()};
  // Moving the mouse only ever shows the panel; hiding happens elsewhere.
  if (PtInRect(pnlPluginCommand->BoundsRect(), point)) ShowPluginCommands(this, true);
}

void TfrmMidiLab::btnPopupPluginClick(TObject*) {
  const std::string plugins = StagePluginsFolder();
  ShowFolderItem(itmFireworks, plugins + "fireworks");
  ShowFolderItem(itmBlackScreen, plugins + "blackscreen");
  // One handler serves every picture sub-item; ItemClick tells them apart by their parent.
  const TNotifyEvent handler = [this](TObject* sender) { ItemClick(sender); };
  FillPluginMenu(itmDiscoPhoto, plugins + "discophoto", handler, true);
  FillPluginMenu(itmSlide, plugins + "slide", handler, true);
  FillPluginMenu(itmPhoto, plugins + "photo", handler, true);
  const bool any = itmPhoto->Visible() || itmDiscoPhoto->Visible() || itmSlide->Visible() ||
                   itmFireworks->Visible() || itmBlackScreen->Visible();
  // When no plugin folder exists, no menu opens.
  if (!any) return;
  const TPoint cursor = Mouse().CursorPos();
  popupPlugin->Popup(cursor.X - kMenuOffsetX, cursor.Y);
}

void TfrmMidiLab::ItemClick(TObject* sender) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  if (!item) return;
  const TMenuItem* parent = item->Parent();
  auto* choice = dynamic_cast<TPluginMenuItem*>(item);
  // Items that are not TPluginMenuItem, such as fireworks and black screen, carry no parameter.
  const std::string parameter = choice ? choice->Choice() : "";
  // For picture kinds the click comes from a sub-item, so its parent is matched; fireworks and
  // black screen are matched as items themselves.
  if (parent == itmDiscoPhoto)
    SelectDisplayPlugin(this, skDiscoPhoto, parameter);
  else if (parent == itmPhoto)
    SelectDisplayPlugin(this, skPhoto, parameter);
  else if (parent == itmSlide)
    SelectDisplayPlugin(this, skSlideShow, parameter);
  else if (item == itmFireworks)
    SelectDisplayPlugin(this, skFireworks, "");
  else if (item == itmBlackScreen)
    SelectDisplayPlugin(this, skBlackScreen, "");
}

// NextStageKind starts from displayKind, which still names the shown kind after a failed switch.
void TfrmMidiLab::btnNextPluginClick(TObject*) { SelectDisplayPlugin(this, NextStageKind(displayKind), ""); }
