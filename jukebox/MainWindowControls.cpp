// The main window's controls, placed as designed: the surface, the command
// buttons, the filter, the six list panels, the six song rows, the counters,
// the page buttons, the score box and the two editors.
#include "jukebox/MainWindow.h"
#include "jukebox/ScreenParts.h"

namespace {

// Sets the whole style set, so any italic or underline the font had is dropped; bold is the only
// style this can give.
void UseTahoma(TFont* font, int size, bool bold) {
  font->SetName("Tahoma");
  font->SetSize(size);
  font->SetStyle(bold ? TFontStyles{fsBold} : TFontStyles{});
}

// pnlCustom[i] takes the top at index i. Each panel is 66 high, and the steps of 70 or 71 leave a
// gap of four or five pixels between panels.
constexpr int kCustomPanelTops[kCustomLists] = {169, 239, 309, 379, 450};
// Each row is 62 high and the steps of 66 or 67 leave a gap of four or five pixels between rows.
constexpr int kRowTops[kRows] = {114, 180, 247, 313, 380, 447};

}  // namespace

// Runs between BeginLoad and EndLoad in LoadForm, before the click waves and the title font exist.
// The client area is 790 by 566 while pnlMain is 800 by 600, so the panel's right and bottom edges
// lie outside it.
void TfrmMain::BuildControls() {
  SetName("frmMain");
  SetCaption("Larkspur");
  SetBorderStyle(bsNone);
  SetClientSize(790, 566);
  SetKeyPreview(true);
  SetScaled(false);
  OnShow = [this](TObject* sender) { FormShow(sender); };
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
  OnDestroy = [this](TObject* sender) { FormDestroy(sender); };
  OnKeyDown = [this](TObject* sender, WORD& key, TShiftState shift) { FormKeyDown(sender, key, shift); };

  bmpBackground = MakePictureHolder(this, "bmpBackground");
  bmpMidiLogo = MakePictureHolder(this, "bmpMidiLogo");
  pnlMain = PlaceControl<TepImagePanel>(this, "pnlMain", Bounds(0, 0, 800, 600));
  pnlMain->SetCaption("");
  pnlMain->SetBevelOuter(bvNone);
  pnlMain->SetWallpaper(bmpBackground);
  pnlMain->OnClick = [this](TObject* sender) { editDisableClick(sender); };

  // Import, settings and play start disabled. FinishStartUp enables all three on the third timer
  // tick, and the filter box's OnRested enables import and settings again.
  btnImport = PlaceGlyphButton<TepBMPButton>(pnlMain, "btnImport", 24, 528, kWideGlyph);
  btnImport->SetEnabled(false);
  btnImport->OnClick = [this](TObject* sender) { btnImportClick(sender); };
  btnSettings = PlaceGlyphButton<TepBMPButton>(pnlMain, "btnSettings", 136, 528, kWideGlyph);
  btnSettings->SetEnabled(false);
  btnSettings->OnClick = [this](TObject* sender) { btnSettingsClick(sender); };
  btnPlay = PlaceGlyphButton<TepBMPButton>(pnlMain, "btnPlay", 688, 521, TGlyphSize{57, 57});
  btnPlay->SetEnabled(false);
  btnPlay->OnClick = [this](TObject* sender) { btnPlayClick(sender); };
  btnClose = PlaceGlyphButton<TepBMPButton>(pnlMain, "btnClose", 745, 8, TGlyphSize{40, 30});
  btnClose->OnClick = [this](TObject* sender) { btnCloseClick(sender); };
  btnHelp = PlaceGlyphButton<TepBMPButton>(pnlMain, "btnHelp", 712, 7, kHelpGlyph);
  btnHelp->OnClick = [this](TObject* sender) { btnHelpClick(sender); };

  edtFilter = PlaceControl<TEdit>(pnlMain, "edtFilter", Bounds(296, 543, 265, 23));
  edtFilter->SetBorderStyle(bsNone);
  UseTahoma(edtFilter->Font(), 16, false);
  edtFilter->Font()->SetColor(clWhite);
  // The box gets the window's two filter colours and starts held. From the fourth tick on,
  // timerPermanentTimer releases it, so text typed or set during the start is only applied then.
  // Each rested text goes to ApplyRestedFilter, which stops the timer while the lists are rebuilt.
  filterBox_ = std::make_unique<TFilterBox>(edtFilter, state_.filterColorOff, state_.filterColorOn);
  filterBox_->SetHeld(true);
  filterBox_->OnFilter = [this](const std::string& filter) { ApplyRestedFilter(filter); };
  filterBox_->OnRested = [this] {
    btnImport->SetEnabled(true);
    btnSettings->SetEnabled(true);
  };
  edtFilter->OnChange = [this](TObject* sender) { edtFilterChange(sender); };
  // Placed at -200,-200, wholly outside the panel's visible area.
  edtDummy = PlaceControl<TEdit>(pnlMain, "edtDummy", Bounds(-200, -200, 40, 21));

  // Created disabled; StartTimer switches it on. At 100 ms a tick, FinishStartUp runs about 300 ms
  // after that, and a kStarRefreshEvery of 5 redraws the stars about every half second.
  timerPermanent = new TTimer(this);
  timerPermanent->SetName("timerPermanent");
  timerPermanent->SetEnabled(false);
  timerPermanent->SetInterval(100);
  timerPermanent->SetOnTimer([this](TObject* sender) { timerPermanentTimer(sender); });

  // The players are reached through pointers to their members, so one loop names and sets up all
  // three. Their order matches clickWaves_: buttons, list, play-list switch.
  TepWavePlayer** players[] = {&wavButtons, &wavList, &wavMulti};
  const char* playerNames[] = {"wavButtons", "wavList", "wavMulti"};
  for (int i = 0; i < 3; ++i) {
    *players[i] = new TepWavePlayer(this);
    (*players[i])->SetName(playerNames[i]);
    (*players[i])->SetOptions(WavePlayOption(wpoAsync));
  }

  // Its language index is first set in FinishStartUp, from the settings file.
  LOCALIZER = new TOrlMultilang(this);
  LOCALIZER->SetName("LOCALIZER");

  // OnSecondInstance sets state_.secondInstance and tells the second copy to shut down.
  SingleAppInstance1 = new TSingleAppInstance(this);
  SingleAppInstance1->SetName("SingleAppInstance1");
  SingleAppInstance1->SetMarker("DizerozEvazov");
  SingleAppInstance1->PassCommandLine = false;
  SingleAppInstance1->OnSecondInstance = [this](TObject* sender, bool& shutDown) {
    SingleAppInstance1SecondInstance(sender, shutDown);
  };

  // Both place their controls on pnlMain, so they must run after it exists.
  BuildListControls();
  BuildEditors();
}

// One handler of each kind serves all six panels and all six rows. ListPanelIndex and RowOf tell
// them apart by sender.
void TfrmMain::BuildListControls() {
  const auto panelClick = [this](TObject* sender) { pnlMultipleClick(sender); };
  const auto dragOver = [this](TObject* sender, TObject* source, int x, int y, TDragState state, bool& accept) {
    pnlMultipleDragOver(sender, source, x, y, state, accept);
  };
  const auto dragDrop = [this](TObject* sender, TObject* source, int x, int y) {
    pnlMultipleDragDrop(sender, source, x, y);
  };
  // The PLAY LIST panel starts at x 84 and is 187 wide because btnSwitch fills 19 to 84 on its
  // left. Together they span 19 to 271, the same as each 252-wide custom panel.
  pnlMultiple = PlaceControl<TepImagePanel>(pnlMain, "pnlMultiple", Bounds(84, 100, 187, 67));
  pnlMultiple->SetCaption(" PLAY LIST");
  pnlMultiple->SetAlignment(taLeftJustify);
  static const char* const panelNames[kCustomLists] = {"pnlCustom1", "pnlCustom2", "pnlCustom3", "pnlCustom4",
                                                       "pnlCustom5"};
  // Only the custom panels get press and release handlers, on top of the click and drag handlers
  // that every panel gets below.
  for (int i = 0; i < kCustomLists; ++i) {
    pnlCustom[i] = PlaceControl<TepImagePanel>(pnlMain, panelNames[i], Bounds(19, kCustomPanelTops[i], 252, 66));
    pnlCustom[i]->OnMouseDown = [this](TObject* sender, TMouseButton, TShiftState, int, int) {
      pnlCustom1MouseDown(sender);
    };
    pnlCustom[i]->OnMouseUp = [this](TObject* sender, TMouseButton, TShiftState, int, int) {
      pnlCustom1MouseUp(sender);
    };
  }
  // Rows follow ListPanel's order: 0 is the PLAY LIST and p is custom list p. Column 0 holds the
  // normal wallpaper and column 1 the selected one; each panel starts on the normal one.
  static const char* const wallpaperNames[kListPanels][2] = {
      {"bmpMultipleUp", "bmpMultipleDown"}, {"bmpCustom1Up", "bmpCustom1Down"}, {"bmpCustom2Up", "bmpCustom2Down"},
      {"bmpCustom3Up", "bmpCustom3Down"},   {"bmpCustom4Up", "bmpCustom4Down"}, {"bmpCustom5Up", "bmpCustom5Down"}};
  for (int p = 0; p < kListPanels; ++p) {
    TepImagePanel* panel = ListPanel(p);
    // listFontSize_ is still its designed 16 at this point.
    UseTahoma(panel->Font(), listFontSize_, true);
    panel->SetBevelOuter(bvNone);
    panel->OnClick = panelClick;
    panel->OnDragOver = dragOver;
    panel->OnDragDrop = dragDrop;
    for (int s = 0; s < 2; ++s) panelWallpapers_[p][s] = MakePictureHolder(this, wallpaperNames[p][s]);
    panel->SetWallpaper(panelWallpapers_[p][0]);
  }
  btnSwitch = PlaceGlyphButton<TepBMPButton>(pnlMain, "btnSwitch", 19, 100, TGlyphSize{65, 67});
  btnSwitch->OnClick = [this](TObject* sender) { btnSwitchClick(sender); };

  static const char* const rowNames[kRows] = {"pbxItem1", "pbxItem2", "pbxItem3", "pbxItem4", "pbxItem5", "pbxItem6"};
  for (int r = 0; r < kRows; ++r) {
    TPaintBox* row = PlaceControl<TPaintBox>(pnlMain, rowNames[r], Bounds(291, kRowTops[r], 458, 62));
    row->OnPaint = [this](TObject* sender) { pbxItem1Paint(sender); };
    row->OnClick = [this](TObject* sender) { pbxItem1Click(sender); };
    row->OnDblClick = [this](TObject* sender) { pbxItem1DblClick(sender); };
    row->OnMouseDown = [this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
      pbxItem1MouseDown(sender, button, shift, x, y);
    };
    row->OnMouseUp = [this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
      pbxItem1MouseUp(sender, button, shift, x, y);
    };
    row->OnMouseMove = [this](TObject* sender, TShiftState shift, int x, int y) {
      pbxItem1MouseMove(sender, shift, x, y);
    };
    row->OnStartDrag = [this](TObject* sender, TDragObject*& dragObject) { pbxItem1StartDrag(sender, dragObject); };
    pbxItem[r] = row;
  }

  // lblPages spans 438 to 590 and lblTotal spans 614 to 766, on the same line.
  lblTotal = PlaceControl<TLabel>(pnlMain, "lblTotal", Bounds(614, 81, 152, 18));
  lblPages = PlaceControl<TLabel>(pnlMain, "lblPages", Bounds(438, 81, 152, 18));
  for (TLabel* label : {lblTotal, lblPages}) {
    label->SetAutoSize(false);
    label->SetAlignment(taRightJustify);
    label->SetTransparent(true);
    label->SetCaption("-- / --");
    label->Font()->SetColor(clWhite);  // over the dark wallpapers of the skins
  }
  // The score box stays hidden until the best-score view. It overlaps the rows, which run from 291
  // to 749, from x 583 on, which is why SetRowWidthsForView changes the row widths along with it.
  pbxScore = PlaceControl<TPaintBox>(pnlMain, "pbxScore", Bounds(583, 101, 192, 420));
  pbxScore->SetVisible(false);
  pbxScore->OnPaint = [this](TObject* sender) { pbxScorePaint(sender); };

  // Both page buttons share one click handler, and StepHeldNavigation also calls it with
  // btnNavNext or btnNavPrev as sender, so the direction comes from the sender.
  btnNavPrev = PlaceGlyphButton<TepSpecialButton>(pnlMain, "btnNavPrev", 272, 288, TGlyphSize{19, 46});
  btnNavNext = PlaceGlyphButton<TepSpecialButton>(pnlMain, "btnNavNext", 752, 288, TGlyphSize{22, 57});
  for (TepSpecialButton* button : {btnNavPrev, btnNavNext}) {
    button->OnClick = [this](TObject* sender) { btnNavPrevClick(sender); };
    button->OnMouseDown = [this](TObject* sender, TMouseButton, TShiftState, int, int) {
      btnNavNextMouseDown(sender);
    };
    button->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { btnNavNextMouseUp(); };
  }

  imgPicto35x20 = new TImageList(this);
  imgPicto35x20->SetName("imgPicto35x20");
  imgPicto35x20->SetWidth(35);
  imgPicto35x20->SetHeight(20);
  imgStars = new TImageList(this);
  imgStars->SetName("imgStars");
  // The 15-pixel star width matches kDesignedStarWidth.
  imgStars->SetWidth(15);
  imgStars->SetHeight(15);
  imgRowOn = MakePictureHolder(this, "imgRowOn");
  imgRowOff = MakePictureHolder(this, "imgRowOff");
  imgSmallRowOn = MakePictureHolder(this, "imgSmallRowOn");
  imgSmallRowOff = MakePictureHolder(this, "imgSmallRowOff");
  imgPanelScoreOn = MakePictureHolder(this, "imgPanelScoreOn");
  imgPanelScoreOff = MakePictureHolder(this, "imgPanelScoreOff");
}

// Both editors start hidden above the lists and share EditorKeyPress. The hit info text is capped
// at 50 characters and the category name at 13.
void TfrmMain::BuildEditors() {
  const auto keyPress = [this](TObject* sender, char& key) { EditorKeyPress(sender, key); };
  edtHitInfoEdit = PlaceControl<TEdit>(pnlMain, "edtHitInfoEdit", Bounds(304, 64, 281, 26));
  edtHitInfoEdit->SetMaxLength(50);
  edtHitInfoEdit->SetVisible(false);
  edtHitInfoEdit->OnExit = [this](TObject* sender) { edtHitInfoEditExit(sender); };
  edtHitInfoEdit->OnKeyPress = keyPress;
  edtCategoryEditor = PlaceControl<TEdit>(pnlMain, "edtCategoryEditor", Bounds(80, 64, 145, 26));
  edtCategoryEditor->SetMaxLength(13);
  edtCategoryEditor->SetVisible(false);
  edtCategoryEditor->OnExit = [this](TObject* sender) { edtCategoryEditorExit(sender); };
  edtCategoryEditor->OnKeyPress = keyPress;
}
