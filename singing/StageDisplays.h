// The stage backgrounds by kind, as the singing screen's background menu and
// skins name them.
//
// A background is made and attached in one step: one whose pictures cannot
// be read is never handed out half-built. The note lane controller keeps its
// current display when opening another kind fails, and falls back to the
// black stage when there is none yet.
#pragma once

#include <memory>
#include <string>

#include "singing/DisplayMovie.h"

enum TStageKind : int {
  skSlideShow = 0,   // "data/plugins/slide/"
  skDiscoPhoto = 1,  // "data/plugins/discophoto/"
  skFireworks = 2,
  skPhoto = 3,       // "data/plugins/photo/"
  skBlackScreen = 4,  // and any other number
};

// A new display of the kind, not attached.
std::unique_ptr<CDisplayMovie> CreateStageDisplay(int kind);

// A display of the kind attached to the window with the image set; null,
// with the reason in error, when its pictures cannot be read.
std::unique_ptr<CDisplayMovie> OpenStageDisplay(int kind, TStageWindow* window,
                                                const TRect& client,
                                                const std::string& imageSet,
                                                std::string& error);
