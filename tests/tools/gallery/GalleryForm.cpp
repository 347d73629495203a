/*
 * Builds a fixed 800 by 600 form that lays out sample controls in three columns, with a status
 * panel and buttons along the bottom, and fills them with karaoke sample data. The constructor
 * fills songList_ first, then builds the columns, the popup menu and the buttons in turn, and the
 * playlist button's handler reads the menu made before it. Most event handlers report through
 * Status, which writes to status_, made last in BuildButtons. Summary gathers the state a test can
 * check: the edit's text as UTF-8, the list and combo indexes, the scoring check, the last menu
 * pick and the selected folder.
 */
#include "tests/tools/gallery/GalleryForm.h"

#include "platform/gfx/Charsets.h"
#include "tests/tools/gallery/GalleryArt.h"

namespace {

// Three columns and a row of buttons across the bottom, in client pixels.
constexpr int kTextX = 12, kChoiceX = 272, kFolderX = 532, kColumnWidth = 244;
constexpr int kRowHeight = 23;   // edits, combo
// Fits two text lines per song: DrawSong puts the title 2 pixels down and the singer at half this
// height, 17.
constexpr int kSongRowHeight = 34;
// Top of the bottom row. The 26-pixel status panel spans 540 to 566, and the 28-pixel buttons
// start one pixel higher so they stay centred on it.
constexpr int kBottomY = 540;

// Western text in CP1252: accents and an en dash, bytes above 0x7F.
constexpr char kWesternTitle[] = "D\xE9j\xE0 vu \x96 Caf\xE9 Cr\xE8me";
// "Karaoke songs" in Big5: two-byte characters around plain ASCII.
constexpr char kChineseTitle[] = "\xA5\x64\xA9\xD4OK \xBA\x71\xA6\xB1";

// Twenty lines, more than the 140-pixel memo shows, so its vertical scroll bar has range.
constexpr const char* kLyrics[] = {
    "Verse one",
    "The jukebox hums a song we knew,",
    "the lights go low, the stage turns blue,",
    "a microphone, a scrolling line,",
    "and every note is yours and mine.",
    "",
    "Chorus",
    "Sing it loud, sing it true,",
    "the little ball will follow you,",
    "and when the last chord fades away",
    "the score will tell how well you play.",
    "",
    "Verse two",
    "A second voice joins in the round,",
    "two melodies, one single sound,",
    "the meter swings from left to right,",
    "we sing until the end of night.",
    "",
    "Chorus (twice)",
    "Sing it loud, sing it true...",
};

// Drops only the first '&': "&Clear playlist" gives "Clear playlist", "-" stays "-", and "&&"
// becomes "&".
std::string WithoutAccelerator(std::string caption) {
  if (const auto amp = caption.find('&'); amp != std::string::npos) caption.erase(amp, 1);
  return caption;
}

}  // namespace

TGalleryForm::TGalleryForm(TComponent* owner) : TForm(owner) {
  SetCaption("Larkspur control gallery");
  SetBorderStyle(bsSingle);
  SetBounds(0, 0, 800, 600);
  SetColor(clBtnFace);
  Font()->SetName("Tahoma");
  Font()->SetHeight(-12);
  // Filled before the columns are built, because the song list box takes its items and its
  // owner-drawn rows from it.
  songList_ = {{"Autumn Leaves", "The Blue Notes"},    {"Blue Moon", "Lena Marsh"},
               {"Summertime", "Harbour Quartet"},      {"Moon River", "June Calloway"},
               {"Fly Away Home", "The Lamplighters"},  {"Night and Day", "Oscar Fenwick"},
               {"Over the Hills", "Maple Street Choir"}, {"Stardust", "Ivy Holloway"}};
  BuildTextColumn();
  BuildChoiceColumn();
  BuildPictureColumn();
  BuildFolderColumn();
  BuildMenu();
  BuildButtons();
  SetActiveControl(westernEdit_);
}

std::string TGalleryForm::Summary() const {
  // An empty folder selection shows as "-". The edit's bytes are converted from its own font
  // charset, so its accented text reads correctly in UTF-8.
  const std::string path = folders_->SelectedPath();
  return "edit=" + CharsetToUtf8(westernEdit_->Text(), westernEdit_->Font()->Charset()) +
         " list=" + std::to_string(songs_->ItemIndex()) + " combo=" + std::to_string(skins_->ItemIndex()) +
         " check=" + (scoring_->Checked() ? "1" : "0") + " menu=" + lastPicked_ +
         " tree=" + (path.empty() ? "-" : path);
}

TLabel* TGalleryForm::AddLabel(const char* text, int x, int y, TWinControl* focus) {
  // Each label spans the column width and focuses the given control, so the '&' letter in its
  // caption moves focus there; the picture labels pass no control.
  auto* label = Place<TLabel>(this, Bounds(x, y, kColumnWidth, 16));
  label->SetCaption(text);
  label->SetFocusControl(focus);
  return label;
}

// A sunken frame that holds a windowless control filling it.
TPanel* TGalleryForm::Frame(TRect bounds) {
  auto* frame = Place<TPanel>(this, bounds);
  frame->SetBevelOuter(bvLowered);
  frame->SetCaption("");
  return frame;
}

// The two leading spaces pad the text off the edge of the left-justified panel.
void TGalleryForm::Status(const std::string& text) { status_->SetCaption("  " + text); }

// ---- the columns ------------------------------------------------------------------

void TGalleryForm::BuildTextColumn() {
  westernEdit_ = Place<TEdit>(this, Bounds(kTextX, 28, kColumnWidth, kRowHeight));
  westernEdit_->SetText(kWesternTitle);
  AddLabel("&Title:", kTextX, 10, westernEdit_);

  chineseEdit_ = Place<TEdit>(this, Bounds(kTextX, 78, kColumnWidth, kRowHeight));
  chineseEdit_->Font()->SetCharset(CHINESEBIG5_CHARSET);
  chineseEdit_->SetText(kChineseTitle);
  AddLabel("&Chinese title (Big5):", kTextX, 60, chineseEdit_);

  lyrics_ = Place<TMemo>(this, Bounds(kTextX, 128, kColumnWidth, 140));
  lyrics_->SetScrollBars(ssVertical);
  lyrics_->SetReadOnly(true);
  for (const char* line : kLyrics) lyrics_->Lines()->Add(line);
  AddLabel("&Lyrics:", kTextX, 110, lyrics_);

  songs_ = Place<TListBox>(this, Bounds(kTextX, 298, kColumnWidth, 230));
  songs_->SetStyle(lbOwnerDrawFixed);
  songs_->SetItemHeight(kSongRowHeight);
  // Items are added in songList_'s order, so the row index DrawSong gets indexes songList_
  // directly.
  for (const TSong& song : songList_) songs_->Items()->Add(song.title);
  songs_->SetItemIndex(0);
  songs_->OnDrawItem = [this](TWinControl*, int index, TRect rect, TOwnerDrawState state) {
    DrawSong(index, rect, state);
  };
  songs_->OnClick = [this](TObject*) { Status("Song: " + songs_->Items()->Strings(songs_->ItemIndex())); };
  AddLabel("&Songs:", kTextX, 280, songs_);
}

// Title over singer; the list has painted the row's background and set the
// canvas font colour to match it (the highlight when selected).
void TGalleryForm::DrawSong(int index, TRect rect, TOwnerDrawState state) {
  TCanvas* canvas = songs_->Canvas();
  const TSong& song = songList_.at(size_t(index));
  // A clear brush keeps the text from overwriting the background the list painted.
  canvas->Brush()->SetStyle(bsClear);
  canvas->Font()->SetStyle({fsBold});
  canvas->TextOut(rect.Left + 6, rect.Top + 2, song.title);
  canvas->Font()->SetStyle({});
  // Singer lines are grey except in the selected row, which keeps the highlight colour. The font
  // style was reset to plain just before.
  if (!(state & odSelected)) canvas->Font()->SetColor(clGrayText);
  canvas->TextOut(rect.Left + 6, rect.Top + kSongRowHeight / 2, song.singer);
}

void TGalleryForm::BuildChoiceColumn() {
  skins_ = Place<TComboBox>(this, Bounds(kChoiceX, 28, kColumnWidth, kRowHeight));
  // With the drop-down list style only the listed skins can be chosen, and Text is the chosen
  // item.
  skins_->SetStyle(csDropDownList);
  for (const char* skin : {"Default", "Daylight", "Midnight", "Classic", "Neon"}) skins_->Items()->Add(skin);
  skins_->SetItemIndex(0);
  skins_->OnChange = [this](TObject*) { Status("Skin: " + skins_->Text()); };
  AddLabel("S&kin:", kChoiceX, 10, skins_);

  auto* lyricsShown = Place<TCheckBox>(this, Bounds(kChoiceX, 62, kColumnWidth, 20));
  lyricsShown->SetCaption("Show l&yrics on the stage");
  lyricsShown->SetChecked(true);
  scoring_ = Place<TCheckBox>(this, Bounds(kChoiceX, 84, kColumnWidth, 20));
  scoring_->SetCaption("Score the si&nger");
  scoring_->OnClick = [this](TObject*) { Status(scoring_->Checked() ? "Scoring on" : "Scoring off"); };
  auto* duet = Place<TCheckBox>(this, Bounds(kChoiceX, 106, kColumnWidth, 20));
  duet->SetCaption("&Duet (needs a second microphone)");
  duet->SetState(cbGrayed);
  duet->SetEnabled(false);
}

void TGalleryForm::BuildPictureColumn() {
  AddLabel("Pitch lane:", kChoiceX, 140);
  TPanel* laneFrame = Frame(Bounds(kChoiceX, 158, kColumnWidth, 112));
  // Placed with empty bounds, then alClient makes it fill the frame.
  lane_ = Place<TPaintBox>(laneFrame, {});
  lane_->SetAlign(alClient);
  // Each paint uses the current client rectangle, so the lane follows the frame's size.
  lane_->OnPaint = [this](TObject*) { PaintPitchLane(*lane_->Canvas(), lane_->ClientRect()); };

  AddLabel("Sleeve:", kChoiceX, 280);
  TPanel* sleeveFrame = Frame(Bounds(kChoiceX, 298, 96, 96));
  sleeve_ = Place<TImage>(sleeveFrame, {});
  sleeve_->SetAlign(alClient);
  sleeve_->SetCenter(true);
  // An 80-pixel sleeve, centred in the 96-pixel frame.
  DrawSleeve(*sleeve_->Picture()->Bitmap(), 80);

  // The bars start 110 pixels in, past the 96-pixel sleeve, and end at the column's right edge,
  // which makes them 134 wide.
  constexpr int barX = kChoiceX + 110, barWidth = kColumnWidth - 110;
  AddLabel("Loading songs:", barX, 298);
  loading_ = Place<TProgressBar>(this, Bounds(barX, 316, barWidth, 16));
  loading_->SetPosition(65);
  AddLabel("Microphone:", barX, 344);
  volume_ = Place<TFlatProgressBar>(this, Bounds(barX, 362, barWidth, 12));
  volume_->SetPosition(40);

  AddLabel("Show:", kChoiceX, 410);
  int x = kChoiceX;
  for (const char* view : {"Songs", "Singers", "Scores"}) {
    // Three 76-pixel buttons placed 84 apart fill the 244-pixel column exactly: 3 * 76 + 2 * 8.
    auto* button = Place<TFlatSpeedButton>(this, Bounds(x, 428, 76, 24));
    button->SetCaption(view);
    // Sharing one group index makes the buttons exclusive; only the first, at kChoiceX, starts
    // down.
    button->SetGroupIndex(1);
    button->SetDown(x == kChoiceX);
    button->OnClick = [this, view](TObject*) { Status(std::string("Showing ") + view); };
    x += 84;
  }
}

// Rooted at the file system and the home folder, as the import wizard's
// tree is.
void TGalleryForm::BuildFolderColumn() {
  // The tree draws no border of its own.
  TPanel* frame = Frame(Bounds(kFolderX, 28, kColumnWidth + 6, 500));
  folders_ = Place<TFolderTree>(frame, {});
  folders_->SetAlign(alClient);
  folders_->SetActive(true);
  folders_->OnChange = [this](TObject*, TFolderNode*) { Status("Folder: " + folders_->SelectedPath()); };
  AddLabel("F&olders:", kFolderX, 10, folders_);
}

// ---- the menu and the buttons -----------------------------------------------------

TMenuItem* TGalleryForm::MenuItem(TMenuItem* parent, const char* caption) {
  // Each item is owned by the form, and every one, separators included, gets a handler that stores
  // its caption without the accelerator in lastPicked_.
  auto* item = new TMenuItem(this);
  item->SetCaption(caption);
  parent->Add(item);
  item->OnClick = [this, item](TObject*) {
    lastPicked_ = WithoutAccelerator(item->Caption());
    Status("Menu: " + lastPicked_);
  };
  return item;
}

void TGalleryForm::BuildMenu() {
  menu_ = new TPopupMenu(this);
  TMenuItem* root = menu_->Items();
  TMenuItem* shuffle = MenuItem(root, "&Shuffle");
  shuffle->SetChecked(true);
  TMenuItem* repeat = MenuItem(root, "&Repeat");
  // Switches: picking one turns its check mark over.
  for (TMenuItem* toggle : {shuffle, repeat}) {
    // Copies the handler MenuItem installed and wraps it, so the check mark flips first and the
    // pick is still recorded and reported.
    TNotifyEvent picked = toggle->OnClick;
    toggle->OnClick = [toggle, picked](TObject* sender) {
      toggle->SetChecked(!toggle->Checked());
      picked(sender);
    };
  }
  MenuItem(root, "-");
  TMenuItem* sortBy = MenuItem(root, "Sort &by");
  for (const char* key : {"&Title", "&Singer", "&Year"}) MenuItem(sortBy, key);
  MenuItem(root, "-");
  MenuItem(root, "&Clear playlist")->SetEnabled(false);
}

void TGalleryForm::BuildButtons() {
  // Spans the text and choice columns: 2 * 244 + 16 = 504 pixels from x 12.
  status_ = Place<TPanel>(this, Bounds(kTextX, kBottomY, 2 * kColumnWidth + 16, 26));
  status_->SetBevelOuter(bvLowered);
  status_->SetAlignment(taLeftJustify);
  Status("Ready");

  playlist_ = Place<TButton>(this, Bounds(kChoiceX, 470, 110, 26));
  playlist_->SetCaption("&Playlist...");
  playlist_->OnClick = [this](TObject*) {
    // The button's bottom-left corner in screen coordinates, so the menu opens just below it.
    const TPoint below = playlist_->ClientToScreen({0, playlist_->Height()});
    menu_->Popup(below.X, below.Y);
  };

  ok_ = Place<TBitBtn>(this, Bounds(kFolderX + 80, kBottomY - 1, 80, 28));
  ok_->SetKind(bkOK);
  // OK and Cancel do the same thing: each just closes the form.
  ok_->OnClick = [this](TObject*) { Close(); };
  auto* cancel = Place<TBitBtn>(this, Bounds(kFolderX + 170, kBottomY - 1, 80, 28));
  cancel->SetKind(bkCancel);
  cancel->OnClick = [this](TObject*) { Close(); };
}
