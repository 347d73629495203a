/*
 * Turns a stage kind number into a display: CreateStageDisplay picks the class, and
 * OpenStageDisplay attaches it, returning either an attached display or null with the display's
 * error.
 */
#include "singing/StageDisplays.h"

#include "singing/DiscoPhoto.h"
#include "singing/DisplayFire.h"
#include "singing/DisplayNone.h"
#include "singing/KenBurn.h"
#include "singing/StaticPhoto.h"

std::unique_ptr<CDisplayMovie> CreateStageDisplay(int kind) {
  switch (kind) {
    case skSlideShow:
      return std::make_unique<CDisplayKenBurn>();
    case skDiscoPhoto:
      return std::make_unique<CDisplayDiscophoto>();
    case skFireworks:
      return std::make_unique<CDisplayFire>();
    case skPhoto:
      return std::make_unique<CDisplayStaticPhoto>();
    // The black screen and every unknown number land here, so creation never yields null.
    default:
      return std::make_unique<CDisplayNone>();
  }
}

std::unique_ptr<CDisplayMovie> OpenStageDisplay(int kind, TStageWindow* window,
                                                const TRect& client,
                                                const std::string& imageSet,
                                                std::string& error) {
  std::unique_ptr<CDisplayMovie> display = CreateStageDisplay(kind);
  // On failure the error is copied out before the unattached display is freed on return.
  if (display->Attach(window, client, imageSet)) return display;
  error = display->LastError();
  return nullptr;
}
