// Pictures for rendering the stage without the shipped data: stage photos
// (night-blue gradients with spotlights and warm bokeh), written as JPEG
// files into a program folder's "data/plugins/", and the voice marker's
// animation frames. Everything is drawn here, from fixed numbers, so every
// run makes the same files.
#pragma once

#include <string>

#include "platform/gfx/ImageList.h"

class CDisplayMovie;
class TBitmap;

namespace stagepictures {

// A stage photo of the given size; variants differ in hue and light.
void PaintStagePhoto(TBitmap& picture, int width, int height, int variant);

// Writes the bitmap as a baseline JPEG file; false when it cannot be written.
bool SaveJpeg(TBitmap& picture, const std::string& path, int quality = 90);

// Lays out "data/plugins/" under the program folder: "photo/default.jpg",
// "discophoto/default.jpg", "slide/default.jpg", a "slide/default/" folder of
// three photos, and the empty "fireworks/" and "blackscreen/" folders.
// Photos are width x height.
void MakeStagePlugins(const std::string& programFolder, int width = 800, int height = 363);

enum MarkerKind { kSinging, kNotSinging, kQuiet };
// The marker's frames on white (which the stage leaves out): a glowing
// golden note while singing, a grey ring while no pitch is found, a small
// blue dot before any voice.
void FillMarkerImages(TImageList& list, MarkerKind kind);

// The three marker lists, filled, as the singing screen hands them to its
// stage display.
struct TMarkerImages {
  TMarkerImages();
  // The display takes the lists and makes its strips.
  void GiveTo(CDisplayMovie& display);

  TImageList singing{nullptr};
  TImageList notSinging{nullptr};
  TImageList quiet{nullptr};
};

}  // namespace stagepictures
