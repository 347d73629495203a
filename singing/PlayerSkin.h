// The singing screen's look from the current skin: the skin's 800 x 600
// picture "playerBkg.jpg" cut into the wallpapers of the top area, the score
// meter and the bottom area; the fonts and colours of its [Player] section;
// and the background it prefers, which the screen switches to at its next
// timer tick. Applied once per skin name: more songs with the same skin only
// give the fonts the character set again.
#pragma once

#include <string>

#include "platform/gfx/GraphicsObjects.h"

class TStream;
class TSkinPack;
class TfrmMidiLab;

// Called by the main window before every song, with applyCharset on.
void ApplyPlayerSkin(TfrmMidiLab* screen, TSkinPack* pack, TFontCharset charset, bool applyCharset);
// Decodes the JPEG of stream and cuts the three wallpapers from it. A
// picture that does not decode raises the graphics layer's error and leaves
// the wallpapers as they were.
void SliceBackground(TfrmMidiLab* screen, TStream& stream);
// The voice marker and score meter pictures of the image set "common".
void LoadCommonImages(TfrmMidiLab* screen);

// The background a skin asks for: its kind (-1 for none) and parameter,
// from the [Player] keys default.plugin.style and default.plugin.param. The
// parameter counts only as one name inside the kind's folder (a file, or a
// folder that is not empty); anything else asks for the kind's default.
struct TPreferredStage {
  int Kind = -1;
  std::string Parameter;
};
TPreferredStage PreferredStage(const std::string& style, const std::string& parameter);

// Forgets the last skin applied (program start; tests).
void ResetPlayerSkinState();
