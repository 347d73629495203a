// The commands of the main window that change songs or leave the window:
// the title, artist and list-name editors opened by a long press, moving a
// song between lists by drag and drop, removing a song, help, and the Play,
// Import and Settings buttons.
#include <algorithm>

#include "jukebox/ImportSourceChooser.h"
#include "jukebox/ImportWizard.h"
#include "jukebox/MainWindow.h"
#include "jukebox/ProgramWindows.h"
#include "jukebox/ScreenParts.h"
#include "jukebox/SettingsScreen.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/ui/Window.h"
#include "services/MessageBox.h"
#include "services/TextSource.h"
#include "services/UrlLauncher.h"
#include "singing/BackgroundMenu.h"
#include "singing/PlayerLauncher.h"
#include "singing/PlayerSkin.h"
#include "singing/SingingScreen.h"

namespace {

constexpr uint32_t kLongPressMs = 500;
constexpr int kDragThreshold = 15;
constexpr char kEnter = 13;
constexpr WORD kDeleteKey = 46;
constexpr WORD kHelpKey = 112;
constexpr const char* kHelpTopic = "interfacejukebox.htm";

}  // namespace

// ---- ending an edit ----------------------------------------------------------------

void TfrmMain::EndEditors() {
  if (!edtHitInfoEdit->Visible() && !edtCategoryEditor->Visible()) return;
  editDisableClick(this);
}

void TfrmMain::editDisableClick(TObject*) {
  if (edtDummy->CanFocus()) edtDummy->SetFocus();
  edtHitInfoEditExit(edtHitInfoEdit);
  edtCategoryEditorExit(edtCategoryEditor);
}

void TfrmMain::edtHitInfoEditExit(TObject*) {
  if (!edtHitInfoEdit->Visible()) return;
  edtHitInfoEdit->SetVisible(false);
  TMidiMemoryEntry* entry = lists_.EntryOfRow(editedRow_);
  if (!entry || !entry->Entry) return;
  (lowerHalf_ ? entry->Entry->CleanedArtist : entry->Entry->CleanedTitle) = edtHitInfoEdit->Text();
  state_.catalogue->Rewrite(*entry);
  pbxItem[editedRow_]->Invalidate();
}

void TfrmMain::edtCategoryEditorExit(TObject*) {
  if (!edtCategoryEditor->Visible()) return;
  edtCategoryEditor->SetVisible(false);
  const int index = ListPanelIndex(editedPanel_);
  if (index < 1) return;
  editedPanel_->SetCaption(edtCategoryEditor->Text());
  FitListCaptions();
  state_.settings.customListNames[index - 1] = edtCategoryEditor->Text();
}

void TfrmMain::EditorKeyPress(TObject*, char& key) {
  if (key != kEnter) return;
  key = 0;
  editDisableClick(pnlMain);
}

// ---- long press ------------------------------------------------------------------

void TfrmMain::pnlCustom1MouseDown(TObject* sender) {
  panelPressTime_ = GetTickCount();
  pressedPanel_ = static_cast<TepImagePanel*>(sender);
}

void TfrmMain::pnlCustom1MouseUp(TObject* sender) {
  if (sender == pressedPanel_ && GetTickCount() - panelPressTime_ >= kLongPressMs &&
      int(GetTickCount() - panelPressTime_) >= 0) {
    const int index = ListPanelIndex(sender);
    TepImagePanel* panel = pressedPanel_;
    edtCategoryEditor->SetTop(panel->Top() + (panel->Height() - edtCategoryEditor->Height()) / 2);
    edtCategoryEditor->SetText(state_.settings.customListNames[index - 1]);
    edtCategoryEditor->SetVisible(true);
    edtCategoryEditor->SetFocus();
    editedPanel_ = panel;
  }
  pressedPanel_ = nullptr;
}

void TfrmMain::TrackRowPress(int row, int x, int y) {
  rowPressTime_ = GetTickCount();
  pressedRow_ = row;
  if (BestScoreView()) return;
  // The pictograms are no place to start a long press or a drag.
  const TRect r = pbxItem[row]->ClientRect();
  const int pictoLeft = r.Right - 12 - imgPicto35x20->Width(), pictoRight = r.Right - 15;
  const int height = imgPicto35x20->Height();
  const bool onPicto = x >= pictoLeft && x < pictoRight &&
                       ((y >= r.Top + 10 && y < r.Top + 10 + height) || (y >= r.Top + 35 && y < r.Top + 35 + height));
  if (onPicto) pressedRow_ = -1;
}

void TfrmMain::pbxItem1MouseUp(TObject* sender, TMouseButton, TShiftState, int, int y) {
  const int row = RowOf(sender);
  if (row >= 0 && row == pressedRow_ && GetTickCount() - rowPressTime_ >= kLongPressMs) {
    const TMidiMemoryEntry* entry = lists_.EntryOfRow(row);
    if (entry && entry->Entry) {
      lowerHalf_ = y > pbxItem[row]->Height() / 2;
      edtHitInfoEdit->SetTop(pbxItem[row]->Top() + 7 + (lowerHalf_ ? 24 : 0));
      edtHitInfoEdit->SetText(lowerHalf_ ? entry->Entry->GetArtist() : entry->Entry->GetTitle());
      edtHitInfoEdit->SetVisible(true);
      edtHitInfoEdit->SetFocus();
      editedRow_ = row;
    }
  }
  pressedRow_ = -1;
}

// ---- drag and drop ---------------------------------------------------------------

void TfrmMain::StartRowDrag(int row, TShiftState shift) {
  if (edtHitInfoEdit->Visible() || row != pressedRow_ || !(shift & (ssLeft | ssRight | ssMiddle))) return;
  if (!lists_.EntryOfRow(row) || pbxItem[row]->Dragging()) return;
  pbxItem[row]->BeginDrag(false, kDragThreshold);
}

void TfrmMain::pbxItem1StartDrag(TObject*, TDragObject*&) {}  // the standard drag object

void TfrmMain::pnlMultipleDragOver(TObject* sender, TObject* source, int, int, TDragState, bool& accept) {
  const int target = ListPanelIndex(sender);
  accept = RowOf(source) >= 0 && target >= 0 && target != lists_.Panel() &&
           (target != kPlayListPanel || lists_.Mode() == TPlayListMode::RemainingHits);
}

void TfrmMain::pnlMultipleDragDrop(TObject* sender, TObject* source, int, int) {
  const int target = ListPanelIndex(sender);
  const int row = RowOf(source);
  TMidiMemoryEntry* entry = lists_.EntryOfRow(row);
  if (target < 0 || !entry || !entry->Entry) return;
  entry->Entry->Category = target;
  state_.catalogue->Rewrite(*entry);
  pressedRow_ = -1;
  // Only a view by list loses the song; the ranked views keep it in place.
  if (!lists_.ListsByCategory()) return;
  lists_.Drop(entry);
  ShowListTotals();
  ShowListPage();
  RepaintRowsFrom(row);
}

// ---- remove and help -------------------------------------------------------------

void TfrmMain::FormKeyDown(TObject*, WORD& key, TShiftState shift) {
  if (IsCloseKey(key, shift)) {
    Close();
    return;
  }
  if (key == kHelpKey) {
    btnHelpClick(btnHelp);
    return;
  }
  TMidiMemoryEntry* selected = lists_.Selected();
  if (key != kDeleteKey || !selected || !selected->Entry) return;
  if (edtHitInfoEdit->Focused() || edtCategoryEditor->Focused() || edtFilter->Focused()) return;
  const TMidiEntry& song = *selected->Entry;
  std::string message = ScreenText(7, "\r\n\r\nYou are about to remove from jukebox entry :\r\n");
  if (!song.GetTitle().empty() || !song.GetArtist().empty())
    message += "\" " + song.GetTitle() + " \"\r\n\" " + song.GetArtist() + " \"\r\n";
  else
    message += GetEntryLocation(song, 0) + "\r\n";
  if (frmMessage && ShowMessageBox(frmMessage, ScreenText(70, "Remove confirm"), message, true, false) == mrOk) {
    RemoveEntry(selected);
    SetSelectedEntry(nullptr);
  }
}

void TfrmMain::RemoveEntry(TMidiMemoryEntry* entry) {
  const bool wasOnOrBeforePage = lists_.Remove(entry);
  state_.catalogue->Remove(entry);
  if (wasOnOrBeforePage) {
    RepaintRows();
    if (BestScoreView()) pbxScore->Invalidate();
  }
  ShowListTotals();
  ShowListPage();
}

void TfrmMain::btnHelpClick(TObject*) { ShowScreenHelp(kHelpTopic); }

// ---- play, import, settings ------------------------------------------------------

void TfrmMain::pbxItem1DblClick(TObject* sender) {
  if (btnPlay->Enabled()) btnPlayClick(sender);
}

void TfrmMain::btnPlayClick(TObject*) {
  EndEditors();
  TMidiMemoryEntry* selected = lists_.Selected();
  if (!selected) return;
  if (!frmMidiLab) {
    Application->CreateForm(frmMidiLab);
    ReapplyLanguage();
  }
  ApplyPlayerSkin(frmMidiLab, state_.skinPack.get(), state_.settings.charset, true);
  ShowPluginCommands(frmMidiLab, true);
  const TMainWindowSettings& settings = state_.settings;
  LaunchPlayer(state_.outPlayer.get(), settings.midiOutDevice, settings.waveInDevice, selected, settings.developerSwitch);
  // The play count and the scores may have changed; the rows show them when
  // they repaint, the lists keep their order.
  state_.catalogue->Rewrite(*selected);
  RepaintRows();
}

void TfrmMain::btnImportClick(TObject*) {
  EndEditors();
  wavButtons->Play();
  if (!frmJukeBox || !frmSelectImport) return;
  frmJukeBox->SetTargetJukebox(state_.catalogue.get());
  frmJukeBox->RescanTargetFolder();
  frmJukeBox->SetWizardPage(TWizardPage::Folder);
  frmSelectImport->SetSongShopAddress(state_.PageWithLanguage(state_.settings.shopAddress));
  frmSelectImport->ApplySelectImportSkin(state_.skinPack.get(), state_.settings.charset, true);
  switch (frmSelectImport->ShowModal()) {
    case kChooseSongShop:
      if (!frmSelectImport->SongShopAddress().empty())
        OpenUrlFullScreen(Handle(), frmSelectImport->SongShopAddress());
      break;
    case kChooseLocalImport:
      frmJukeBox->ShowModal();
      RebuildLists();
      break;
    default: break;
  }
}

void TfrmMain::btnSettingsClick(TObject*) {
  EndEditors();
  if (!frmSettings) return;
  frmSettings->SetUpdateLink(state_.PageWithLanguage(state_.settings.updateAddress));
  wavButtons->Play();
  frmSettings->SetMessageBox(frmMessage);
  frmSettings->SetSettingsJukebox(state_.catalogue.get());
  frmSettings->ListSkins(GetProgramFolder() + "data/skins/");
  frmSettings->ClickSoundsOn = state_.settings.clickSoundsOn;
  frmSettings->Player = state_.outPlayer.get();
  frmSettings->MidiOutDevice = state_.settings.midiOutDevice;
  frmSettings->WaveInDevice = state_.settings.waveInDevice;
  SetPermanentTimer(false);
  // The timer runs the filter and the held page buttons: it runs again
  // whatever the take-back meets.
  struct TTimerBack {
    TfrmMain* window;
    ~TTimerBack() { window->SetPermanentTimer(true); }
  } timerBack{this};
  if (frmSettings->RunSettings()) TakeBackSettings();
}

// The devices and the click flag are taken back first, so that nothing the
// skin step meets can keep them from the window.
void TfrmMain::TakeBackSettings() {
  state_.settings.midiOutDevice = frmSettings->MidiOutDevice;
  state_.settings.waveInDevice = frmSettings->WaveInDevice;
  state_.settings.clickSoundsOn = frmSettings->ClickSoundsOn;
  // A skin picked here is the user's new choice, saved at close.
  if (frmSettings->SkinChanged()) state_.settings.skin = state_.skinPack->Name();
  UpdateClickSounds();
  if (frmSettings->ScoresCleared() || frmSettings->PlayCountsReset() || frmSettings->UnclassifiedRemoved()) {
    // Songs may have left the catalogue: nothing points at one any more.
    // A custom list holds no unclassified song, so only the PLAY LIST's
    // lists can hold a removed one; they are built again.
    lists_.Select(nullptr);
    if (lists_.Panel() == kPlayListPanel) RebuildLists();
  }
  if (frmSettings->SkinChanged()) {
    ApplyMainSkin(state_.settings.charset, false);
    ReskinScreens(state_.skinPack.get(), state_.settings.charset);
  }
}
