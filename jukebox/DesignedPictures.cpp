/*
 * Loads the pictures of the program's own designs from "data/forms/" beside the program. Each
 * loader returns false when the file is missing or its load throws. LoadDesignedGlyphs fills a
 * button's four glyphs from one prefix and ignores the results.
 */
#include "jukebox/DesignedPictures.h"

#include <exception>

#include "platform/core/Files.h"
#include "platform/gfx/Picture.h"
#include "skinctl/BmpButton.h"

std::string DesignedPicturePath(const std::string& name) { return GetProgramFolder() + "data/forms/" + name; }

bool LoadDesignedPicture(TPicture* picture, const std::string& name) {
  const std::string path = DesignedPicturePath(name);
  if (!FileExists(path)) return false;
  try {
    picture->LoadFromFile(path);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool LoadDesignedBitmap(TBitmap* bitmap, const std::string& name, bool transparent) {
  const std::string path = DesignedPicturePath(name);
  if (!FileExists(path)) return false;
  try {
    bitmap->LoadFromFile(path);
  } catch (const std::exception&) {
    return false;
  }
  // Reached only after a successful load; a failed load returns before the bitmap's transparency
  // is touched.
  bitmap->SetTransparentMode(tmAuto);  // the lower-left pixel's colour
  bitmap->SetTransparent(transparent);
  return true;
}

void LoadDesignedGlyphs(TepBMPButton* button, const std::string& prefix) {
  LoadDesignedBitmap(button->ActiveGlyph(), prefix + "-active.bmp", true);
  LoadDesignedBitmap(button->DownGlyph(), prefix + "-down.bmp", true);
  LoadDesignedBitmap(button->UnEnGlyph(), prefix + "-un.bmp", true);
  LoadDesignedBitmap(button->UpGlyph(), prefix + "-up.bmp", true);
}
