/*
 * Applies a skin pack to the singing screen. The JPEG "playerBkg.jpg" is decoded and cut into the
 * bottom, score and top wallpapers. The [Player] keys of skin.ini set fonts and colours, and may
 * queue a preferred background through the screen's pending fields. lastSkinName makes
 * ApplyPlayerSkin skip all but the character set when the same pack name comes again.
 * PreferredStage turns a style and parameter into a stage kind, with the parameter kept only when
 * it names one entry inside the kind's folder. LoadCommonImages fills the marker and meter image
 * lists from the set "common" on its own.
 */
#include "singing/PlayerSkin.h"

#include <exception>
#include <memory>

#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/core/SysUtils.h"
#include "platform/gfx/Jpeg.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Label.h"
#include "platform/ui/PaintBox.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/SpeedButton.h"
#include "services/ColorTools.h"
#include "services/DirectoryTools.h"
#include "services/FontTools.h"
#include "services/SkinPack.h"
#include "singing/BackgroundMenu.h"
#include "singing/LyricViewer.h"
#include "singing/ScoreViewer.h"
#include "singing/SingingScreen.h"
#include "singing/StageDisplays.h"
#include "singing/StagePhotos.h"
#include "skinctl/ImagePanel.h"
#include "skinctl/PictureHolder.h"

namespace {

// Height of the skin picture; the bottom wallpaper is cut from its lowest rows.
constexpr int kPictureHeight = 600;
const char* const kSection = "Player";

std::string lastSkinName;

// A new bitmap holding the rectangle of picture.
void CutInto(TepBitmap* holder, TBitmap* picture, const TRect& rect) {
  TBitmap piece;
  piece.SetSize(rect.Right - rect.Left, rect.Bottom - rect.Top);
  piece.Canvas()->CopyRect(Rect(0, 0, piece.Width(), piece.Height()), picture->Canvas(), rect);
  holder->Bitmap()->SetGraphic(&piece);
}

TRect BoundsOf(const TControl* control) {
  return Bounds(control->Left(), control->Top(), control->Width(), control->Height());
}

// A name that stays inside the folder it is looked up in.
bool IsPlainName(const std::string& name) {
  // Rejects empty names, "." and "..", and any name with a slash of either kind, so appending it
  // to a folder path cannot leave that folder or reach into a subfolder.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos;
}

class TPlayerKeys {
 public:
  explicit TPlayerKeys(TMemIniFile& ini) : ini_(ini) {}
  // A missing key reads as empty, which every helper here treats as "leave as it is".
  std::string Read(const char* key) const { return ini_.ReadString(kSection, key, ""); }
  // Applies the font key to each font, when the key has a value.
  void Font(const char* key, std::initializer_list<TFont*> fonts) const {
    const std::string spec = Read(key);
    if (spec.empty()) return;
    for (TFont* font : fonts) SetFontFromSpec(*font, spec);
  }
  // Calls apply with the colour of the key, when it has a value.
  template <class Apply>
  void Color(const char* key, Apply apply) const {
    const std::string hex = Read(key);
    if (!hex.empty()) apply(HexToColor(hex));
  }

 private:
  TMemIniFile& ini_;
};

void ApplyPlayerKeys(TfrmMidiLab* s, const TPlayerKeys& keys) {
  keys.Font("title.font", {s->lblInfo1->Font(), s->lblInfo2->Font(), s->lblInfo3->Font()});
  // The unsung colour follows the lyric font's colour, and only when the skin sets a lyric font.
  if (!keys.Read("lyric.font").empty()) {
    keys.Font("lyric.font", {s->PaintBox1->Font()});
    if (s->LyricViewer()) s->LyricViewer()->SetUnsungColor(s->PaintBox1->Font()->Color());
  }
  keys.Color("lyric.active.color", [s](TColor c) {
    if (s->LyricViewer()) s->LyricViewer()->SetSungColor(c);
  });
  keys.Color("gauge.border.color", [s](TColor c) { s->progress1->SetColorBorder(c); });
  keys.Color("gauge.on.color", [s](TColor c) { s->progress1->SetColorElement(c); });
  keys.Color("gauge.off.color", [s](TColor c) { s->progress1->SetColor(c); });
  keys.Font("button.text.font", {s->btnVoiceGuide->Font(), s->btnPlay->Font(), s->btnPause->Font()});
  keys.Color("button.border.color", [s](TColor c) {
    for (TFlatSpeedButton* b : {s->btnVoiceGuide, s->btnPlay, s->btnPause}) b->SetColorBorder(c);
  });
  keys.Color("time.left.color", [s](TColor c) {
    s->lblCurrentTime->Font()->SetColor(c);
    s->lblTotalTime->Font()->SetColor(c);
  });
  keys.Font("score.font", {s->lblScore->Font()});
  const TPreferredStage stage = PreferredStage(keys.Read("default.plugin.style"), keys.Read("default.plugin.param"));
  // With no usable style nothing is queued; otherwise the screen later reads Kind, Parameter
  // (empty for the kind's default) and the flag.
  if (stage.Kind < 0) return;
  s->pendingKind = stage.Kind;
  s->pendingParam = stage.Parameter;
  s->pendingFlag = true;
}

int StageKindOfStyle(const std::string& style) {
  const std::string plugins = StagePluginsFolder();
  // A plugin style counts only when its folder exists under the plugins folder; styles match
  // without regard to case.
  for (int kind : {skFireworks, skDiscoPhoto, skSlideShow, skPhoto}) {
    if (SameText(style, StageKindFolder(kind)) && DirectoryExists(plugins + StageKindFolder(kind))) return kind;
  }
  // The black screen needs no folder.
  if (SameText(style, "black")) return skBlackScreen;
  return -1;
}

}  // namespace

TPreferredStage PreferredStage(const std::string& style, const std::string& parameter) {
  TPreferredStage stage;
  if (style.empty()) return stage;
  stage.Kind = StageKindOfStyle(style);
  // A rejected parameter keeps the kind but leaves the parameter empty, which asks for the kind's
  // default.
  if (stage.Kind < 0 || !IsPlainName(parameter)) return stage;
  const std::string path = StagePluginsFolder() + StageKindFolder(stage.Kind) + "/" + parameter;
  // A folder is accepted only when it is not empty.
  if (FileExists(path) || (DirectoryExists(path) && !IsDirectoryEmpty(path))) stage.Parameter = parameter;
  return stage;
}

void ResetPlayerSkinState() { lastSkinName.clear(); }

void SliceBackground(TfrmMidiLab* screen, TStream& stream) {
  TJPEGImage jpeg;
  jpeg.LoadFromStream(stream);
  TBitmap* picture = jpeg.Bitmap();
  const int width = screen->pnlBottom->Width();
  const int height = screen->pnlBottom->Height();
  // The bottom area takes the picture's lowest rows: a panel 800 wide and 150 high gets x 0 to
  // 800, y 450 to 600.
  CutInto(screen->bmpBottomBkg, picture, Rect(0, kPictureHeight - height, width, kPictureHeight));
  // The score and top wallpapers use the panels' own bounds on the picture, so the picture is laid
  // out in the screen's coordinates.
  CutInto(screen->bmpScoreBkg, picture, BoundsOf(screen->pnlScore));
  // The meter re-tiles its background from the new score wallpaper at once.
  if (screen->ScoreViewer())
    screen->ScoreViewer()->SetImages(screen->imgScoreActif, screen->imgScoreWaiting,
                                     screen->bmpScoreBkg->Bitmap()->Bitmap());
  CutInto(screen->bmpUpperBkg, picture, BoundsOf(screen->pnlUp));
  // Repaints both panels so the new wallpapers show.
  screen->pnlUp->Invalidate();
  screen->pnlBottom->Invalidate();
}

void ApplyPlayerSkin(TfrmMidiLab* screen, TSkinPack* pack, TFontCharset charset, bool applyCharset) {
  if (applyCharset) SetChildFontsCharset(screen, charset);
  // The character set is applied before this check, so it reaches every song even when the skin is
  // unchanged. The name is recorded before loading, so a picture that fails is not tried again for
  // the same name.
  if (pack->Name() == lastSkinName) return;
  lastSkinName = pack->Name();
  if (std::unique_ptr<TStream> stream = pack->GetStream("playerBkg.jpg")) {
    // Reads from the start, whatever position the pack left the stream at.
    stream->SetPosition(0);
    try {
      SliceBackground(screen, *stream);
    } catch (const std::exception&) {
      // A picture that does not decode keeps the wallpapers there are; the
      // skin's fonts, colours and background still apply.
    }
  }
  if (std::unique_ptr<TMemIniFile> ini = pack->GetIni("skin.ini")) ApplyPlayerKeys(screen, TPlayerKeys(*ini));
}

void LoadCommonImages(TfrmMidiLab* screen) {
  TSkinPack pack(GetProgramFolder() + "data/tmp");
  try {
    // When the common set cannot be opened, the image lists stay as they were.
    if (!pack.Open("common", true)) return;
    TSkinPack::LoadImageList(&pack, screen->imgSinging, "singing%d.bmp", "", true, true);
    TSkinPack::LoadImageList(&pack, screen->imgNotSinging, "notsinging%d.bmp", "", true, true);
    TSkinPack::LoadImageList(&pack, screen->imgQuiet, "quiet%d.bmp", "", true, true);
    // Meter icons use two-digit numbers, so 5 gives "coeur-05.bmp".
    TSkinPack::LoadImageList(&pack, screen->imgScoreActif, "coeur-%02d.bmp", "", true, true);
    TSkinPack::LoadImageList(&pack, screen->imgScoreWaiting, "Disable-coeur-%02d.bmp", "", true, true);
  } catch (const std::exception& e) {
    // The screen works without its markers and meter icons; say why they
    // are missing.
    Application->HandleException(e);
  }
}
