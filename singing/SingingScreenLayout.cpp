// The controls of the singing screen, placed as the window was designed
// (792 x 566 client area, placed at 800 x 600 later).
#include "platform/core/Timer.h"
#include "platform/gfx/ImageList.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PaintBox.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/SpeedButton.h"
#include "services/SkinnedDialog.h"
#include "singing/BackgroundMenu.h"
#include "singing/SingingScreen.h"
#include "skinctl/BmpButton.h"
#include "skinctl/ImagePanel.h"
#include "skinctl/PictureHolder.h"

namespace {

// These are the design sizes of the client area. The display panel gets what the top and bottom
// areas leave: 566 - 71 - 166 = 329, the height it is given below.
constexpr int kDesignWidth = 792;
constexpr int kDesignHeight = 566;
constexpr int kUpHeight = 71;
constexpr int kBottomHeight = 166;

// Bold Tahoma lines of the top area.
TLabel* PlaceInfoLine(TWinControl* parent, const char* name, int top) {
  // Each line is 25 high at x 8 and 405 wide, so it ends at 413, before the score panel at x 416.
  // AutoSize is off so the box keeps these bounds, which SetInfoLines later changes.
  auto* label = PlaceControl<TLabel>(parent, name, Bounds(8, top, 405, 25));
  label->SetAutoSize(false);
  label->SetTransparent(true);
  label->Font()->SetName("Tahoma");
  label->Font()->SetStyle({fsBold});
  return label;
}

// The text buttons' faces, which no skin changes: dark, so that the light
// button texts of the skins read on them in every state. The numbers are the
// layout table's (data/layout.toml), handed over by the build.
constexpr TColor kButtonFace = PLAYER_BUTTON_FACE;
constexpr TColor kButtonFaceHover = PLAYER_BUTTON_FACE_HOVER;
constexpr TColor kButtonFaceDown = PLAYER_BUTTON_FACE_DOWN;

// The text buttons share one row at y 120 and are 73 wide unless resized. The hover and pressed
// states each get their own dark face.
TFlatSpeedButton* PlaceFlatButton(TWinControl* parent, const char* name, int left) {
  auto* button = PlaceControl<TFlatSpeedButton>(parent, name, Bounds(left, 120, 73, 33));
  button->SetColor(kButtonFace);
  button->SetColorFocused(kButtonFaceHover);
  button->SetColorDown(kButtonFaceDown);
  return button;
}

// Every hidden box starts at (8, 8), so a caller must move any further box (cbPaused to top 28) to
// keep them apart.
TCheckBox* PlaceHiddenCheckBox(TWinControl* parent, const char* name, const char* caption) {
  auto* box = PlaceControl<TCheckBox>(parent, name, Bounds(8, 8, 97, 17));
  box->SetCaption(caption);
  return box;
}

// The item is owned by the menu and appended, so the popup lists items in the order BuildMenu adds
// them.
TMenuItem* AddMenuItem(TPopupMenu* menu, const char* name, const char* caption) {
  auto* item = new TMenuItem(menu);
  item->SetName(name);
  item->SetCaption(caption);
  menu->Items()->Add(item);
  return item;
}

}  // namespace

// The score label spans x 702 to 782, right-justified. pnlScore, 257 x 50 at (416, 12), is the
// surface the score viewer attaches to through its client rectangle.
void TfrmMidiLab::BuildTopArea() {
  pnlUp = PlaceControl<TepImagePanel>(this, "pnlUp", Bounds(0, 0, kDesignWidth, kUpHeight));
  pnlUp->SetAlign(alTop);
  pnlUp->SetBevelOuter(bvNone);
  // The wallpaper picture is owned by the form through its owner argument; the panel only refers
  // to it.
  bmpUpperBkg = new TepBitmap(this);
  bmpUpperBkg->SetName("bmpUpperBkg");
  pnlUp->SetWallpaper(bmpUpperBkg);
  // The three lines sit 24 apart (tops 3, 27, 51), each 25 high.
  lblInfo1 = PlaceInfoLine(pnlUp, "lblInfo1", 3);
  lblInfo2 = PlaceInfoLine(pnlUp, "lblInfo2", 27);
  lblInfo3 = PlaceInfoLine(pnlUp, "lblInfo3", 51);
  lblScore = PlaceControl<TLabel>(pnlUp, "lblScore", Bounds(702, 16, 80, 33));
  lblScore->SetAlignment(taRightJustify);
  lblScore->SetTransparent(true);
  pnlScore = PlaceControl<TPanel>(pnlUp, "pnlScore", Bounds(416, 12, 257, 50));
  pnlScore->SetBevelOuter(bvNone);
  btnClose = PlaceControl<TFlatSpeedButton>(pnlUp, "btnClose", Bounds(768, 2, 20, 20));
  btnClose->SetCaption("X");
  // It starts hidden, but its click handler is wired, so it works once shown.
  btnClose->SetVisible(false);
  btnClose->OnClick = [this](TObject* sender) { btnCloseClick(sender); };
}

void TfrmMidiLab::BuildDisplayArea() {
  // With alClient alignment the 329 height is only the design value; the panel fills whatever lies
  // between the top and bottom areas.
  pnlDisplay = PlaceControl<TPanel>(this, "pnlDisplay", Bounds(0, kUpHeight, kDesignWidth, 329));
  pnlDisplay->SetAlign(alClient);
  pnlDisplay->SetBevelOuter(bvNone);
  pnlDisplay->SetColor(clBlack);
  pnlDisplay->OnMouseMove = [this](TObject* sender, TShiftState shift, int x, int y) {
    pnlDisplayMouseMove(sender, shift, x, y);
  };
  // This panel is a child of the form, not of the display, and starts at (0, 0). The constructor
  // later moves it 2 pixels inside the display's bottom-right corner.
  pnlPluginCommand = PlaceControl<TPanel>(this, "pnlPluginCommand", Bounds(0, 0, 52, 27));
  pnlPluginCommand->SetBevelOuter(bvNone);
  pnlPluginCommand->SetColor(clBlack);
  btnPopupPlugin = PlaceControl<TepBMPButton>(pnlPluginCommand, "btnPopupPlugin", Bounds(2, 2, 24, 23));
  btnPopupPlugin->OnClick = [this](TObject* sender) { btnPopupPluginClick(sender); };
  btnNextPlugin = PlaceControl<TepBMPButton>(pnlPluginCommand, "btnNextPlugin", Bounds(27, 2, 24, 23));
  btnNextPlugin->OnClick = [this](TObject* sender) { btnNextPluginClick(sender); };
  LoadPluginButtonGlyphs(this);
}

void TfrmMidiLab::BuildBottomArea() {
  // Top = 566 - 166 = 400; bottom alignment keeps it against the lower edge on resize.
  pnlBottom = PlaceControl<TepImagePanel>(this, "pnlBottom",
                                          Bounds(0, kDesignHeight - kBottomHeight, kDesignWidth, kBottomHeight));
  pnlBottom->SetAlign(alBottom);
  pnlBottom->SetBevelOuter(bvNone);
  bmpBottomBkg = new TepBitmap(this);
  bmpBottomBkg->SetName("bmpBottomBkg");
  pnlBottom->SetWallpaper(bmpBottomBkg);
  // The lyric viewer draws into this box through the paint handler.
  PaintBox1 = PlaceControl<TPaintBox>(pnlBottom, "PaintBox1", Bounds(8, 8, 775, 104));
  PaintBox1->OnPaint = [this](TObject* sender) { PaintBox1Paint(sender); };
  // The guide button is widened to 97, so the row runs 520 to 617, Play 628 to 701 and Pause 708
  // to 781.
  btnVoiceGuide = PlaceFlatButton(pnlBottom, "btnVoiceGuide", 520);
  btnVoiceGuide->SetWidth(97);
  btnVoiceGuide->OnClick = [this](TObject* sender) { btnVoiceGuideClick(sender); };
  btnPlay = PlaceFlatButton(pnlBottom, "btnPlay", 628);
  btnPlay->OnClick = [this](TObject* sender) { btnPlayClick(sender); };
  btnPause = PlaceFlatButton(pnlBottom, "btnPause", 708);
  // Group index 1 with all-up allowed makes Pause a toggle that stays down until clicked again.
  btnPause->SetGroupIndex(1);
  btnPause->SetAllowAllUp(true);
  btnPause->OnClick = [this](TObject* sender) { btnPauseClick(sender); };
  // The range 0 to 100 reads as percent of the song.
  progress1 = PlaceControl<TFlatProgressBar>(pnlBottom, "progress1", Bounds(8, 129, 390, 25));
  progress1->SetMin(0);
  progress1->SetMax(100);
  lblCurrentTime = PlaceControl<TLabel>(pnlBottom, "lblCurrentTime", Bounds(408, 124, 49, 16));
  lblCurrentTime->SetTransparent(true);
  // Both times show "00:00" until the progress viewer, which receives these labels in
  // CreateSongViews, updates them.
  lblCurrentTime->SetCaption("00:00");
  lblTotalTime = PlaceControl<TLabel>(pnlBottom, "lblTotalTime", Bounds(408, 142, 49, 16));
  lblTotalTime->SetTransparent(true);
  lblTotalTime->SetCaption("00:00");
}

void TfrmMidiLab::BuildHiddenControls() {
  // This panel never shows. Its controls hold state for the code: StartSong writes the path into
  // edtFileName and sets cbViewAnimation.
  pnlHidden = PlaceControl<TPanel>(this, "pnlHidden", Bounds(0, 0, 185, 80));
  pnlHidden->SetVisible(false);
  edtFileName = PlaceControl<TEdit>(pnlHidden, "edtFileName", Bounds(8, 48, 169, 21));
  cbViewAnimation = PlaceHiddenCheckBox(pnlHidden, "cbViewAnimation", "Show animation");
  cbPaused = PlaceHiddenCheckBox(pnlHidden, "cbPaused", "Pause");
  cbPaused->SetTop(28);
  cbPaused->OnClick = [this](TObject* sender) { cbPausedClick(sender); };
  Timer1 = new TTimer(this);
  Timer1->SetName("Timer1");
  // The timer stays off until the constructor enables it, after the song views and voice analysis
  // exist, so no tick meets them missing.
  Timer1->SetEnabled(false);
  Timer1->SetInterval(100);
  Timer1->SetOnTimer([this](TObject* sender) { Timer1Timer(sender); });
  // Each list is owned by the form and named so the pictures can be found by name; they are
  // created without pictures.
  auto makeList = [this](const char* name) {
    auto* list = new TImageList(this);
    list->SetName(name);
    return list;
  };
  imgSinging = makeList("imgSinging");
  imgNotSinging = makeList("imgNotSinging");
  imgQuiet = makeList("imgQuiet");
  imgScoreActif = makeList("imgScoreActif");
  imgScoreWaiting = makeList("imgScoreWaiting");
  bmpScoreBkg = new TepBitmap(this);
  bmpScoreBkg->SetName("bmpScoreBkg");
}

void TfrmMidiLab::BuildMenu() {
  popupPlugin = new TPopupMenu(this);
  popupPlugin->SetName("popupPlugin");
  itmPhoto = AddMenuItem(popupPlugin, "itmPhoto", "Photo");
  itmDiscoPhoto = AddMenuItem(popupPlugin, "itmDiscoPhoto", "Disco photo");
  itmSlide = AddMenuItem(popupPlugin, "itmSlide", "Slide");
  itmFireworks = AddMenuItem(popupPlugin, "itmFireworks", "Fireworks");
  itmFireworks->OnClick = [this](TObject* sender) { ItemClick(sender); };
  itmBlackScreen = AddMenuItem(popupPlugin, "itmBlackScreen", "Black screen");
  itmBlackScreen->OnClick = [this](TObject* sender) { ItemClick(sender); };
}
