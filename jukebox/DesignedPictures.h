// The pictures of the program's own window designs, shipped in
// "data/forms/" beside the program: the splash and its shape, the about box,
// the song-row logo and the designed button glyphs. A picture that is
// missing or does not decode leaves the control as it was.
#pragma once

#include <string>

class TBitmap;
class TPicture;
class TepBMPButton;

// The full path of a designed picture.
std::string DesignedPicturePath(const std::string& name);
bool LoadDesignedPicture(TPicture* picture, const std::string& name);
bool LoadDesignedBitmap(TBitmap* bitmap, const std::string& name, bool transparent);
// "<prefix>-active.bmp", "-down", "-un" and "-up" into the button's hover,
// pressed, disabled and normal glyphs, transparent.
void LoadDesignedGlyphs(TepBMPButton* button, const std::string& prefix);
