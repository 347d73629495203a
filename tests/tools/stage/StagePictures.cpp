/*
 * Draws every picture the stage tests need from fixed numbers, with no input files.
 * PaintStagePhoto fills a 32-bit bitmap row by row: a vertical gradient, then two beams, then
 * fourteen soft lights, each blended in with Mix and packed by Pack. MakeStagePlugins paints six
 * photo variants into one reused bitmap and writes each through SaveJpeg. PaintMarker draws one
 * anti-aliased disc or ring frame. FillMarkerImages and TMarkerImages gather those frames into the
 * three lists a display takes.
 */
#include "tests/tools/stage/StagePictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/core/Files.h"
#include "platform/gfx/Bitmap.h"
#include "singing/DisplayMovie.h"
#include "tests/tools/pictures/JpegBytes.h"

namespace stagepictures {

namespace {

struct Rgb {
  double r, g, b;
};

// Linear blend: t = 0 gives a, t = 1 gives b, t = 0.5 the midpoint.
Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

uint32_t Pack(Rgb c) {
  // Rounds each channel and clamps it to 0..255, so overbright sums such as 306 become 255; the
  // top byte of the result stays zero.
  auto byte = [](double v) { return uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
  return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// Numbers of their own, so the pictures never touch the stage's generator.
class Dice {
 public:
  // Multiplying the seed spreads neighbouring variants apart before the first step; the +1 keeps a
  // zero product from becoming a zero state.
  explicit Dice(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  double Next() {
    state_ = state_ * 1664525u + 1013904223u;
    // Keeps the top 24 bits of the 32-bit state, giving a value in [0, 1).
    return (state_ >> 8) / double(1 << 24);
  }

 private:
  uint32_t state_;
};

struct Light {
  double x, y, radius;
  Rgb colour;
  double strength;
};

}  // namespace

void PaintStagePhoto(TBitmap& picture, int width, int height, int variant) {
  picture.SetPixelFormat(pf32bit);
  picture.SetSize(width, height);
  // variant % 3 picks t = 0, 0.5 or 1, so variants 0, 3 and 1, 4 and 2, 5 share a gradient.
  const Rgb top = Mix({8, 12, 48}, {40, 8, 60}, (variant % 3) / 2.0);
  const Rgb bottom = Mix({20, 36, 110}, {90, 20, 80}, (variant % 3) / 2.0);
  const Rgb warm[3] = {{255, 196, 80}, {255, 120, 150}, {120, 220, 255}};
  Dice dice(uint32_t(variant) + 7);
  std::vector<Light> lights;
  for (int i = 0; i < 14; ++i) {
    // At height 363 the radius runs from about 16.9 to 42.3 px, the strength from 0.35 to 0.85,
    // and the colours cycle through warm.
    lights.push_back({dice.Next() * width, dice.Next() * height,
                      (0.03 + 0.07 * dice.Next()) * height + 6, warm[i % 3],
                      0.35 + 0.5 * dice.Next()});
  }
  // Two spotlights fanning down from the top.
  const double beams[2] = {width * (0.25 + 0.1 * (variant % 2)), width * 0.72};
  for (int y = 0; y < height; ++y) {
    auto* row = static_cast<uint32_t*>(picture.ScanLine(y));
    // max(1, ...) keeps a one-row picture from dividing by zero.
    const double v = double(y) / std::max(1, height - 1);
    for (int x = 0; x < width; ++x) {
      Rgb c = Mix(top, bottom, v);
      for (double bx : beams) {
        // The beam widens downward: at width 800 its half-width is 64 px on the top row and 304 px
        // on the bottom row.
        const double spread = 0.08 * width + 0.3 * width * v;
        const double d = std::fabs(x - bx) / spread;
        // The weight falls quadratically from the beam's centre line; it is 0.28 at the top centre
        // and half that at the bottom.
        if (d < 1) c = Mix(c, {255, 236, 190}, 0.28 * (1 - d) * (1 - d) * (1 - 0.5 * v));
      }
      for (const Light& l : lights) {
        const double d = std::hypot(x - l.x, y - l.y) / l.radius;
        if (d < 1) {
          // A soft disc with a brighter rim, like an out-of-focus light.
          const double body = 0.55 + 0.45 * std::pow(d, 6);
          const double edge = std::clamp((1 - d) * 6, 0.0, 1.0);
          c = Mix(c, l.colour, l.strength * body * edge);
        }
      }
      row[x] = Pack(c);
    }
  }
}

bool SaveJpeg(TBitmap& picture, const std::string& path, int quality) {
  const std::string bytes = JpegBytes(picture, quality);
  FILE* file = std::fopen(path.c_str(), "wb");
  // The JPEG is encoded before the open, so a failed open loses only the encoding work.
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Both the write and the close must succeed, since buffered bytes can still fail at fclose.
  return std::fclose(file) == 0 && written;
}

void MakeStagePlugins(const std::string& programFolder, int width, int height) {
  const std::string plugins = IncludeTrailingPathDelimiter(programFolder) + "data/plugins/";
  // The folders are made before any file is written; fireworks and blackscreen receive no photo.
  for (const char* folder : {"photo", "discophoto", "slide/default", "fireworks", "blackscreen"})
    ForceDirectories(plugins + folder);
  TBitmap photo;
  const struct {
    const char* path;
    int variant;
  } photos[] = {{"photo/default.jpg", 0},       {"discophoto/default.jpg", 1},
                {"slide/default.jpg", 2},       {"slide/default/stage-1.jpg", 3},
                {"slide/default/stage-2.jpg", 4}, {"slide/default/stage-3.jpg", 5}};
  for (const auto& p : photos) {
    PaintStagePhoto(photo, width, height, p.variant);
    // Variants 0 to 5 give each photo its own light layout, and variant % 2 moves the left beam.
    SaveJpeg(photo, plugins + p.path);
  }
}

namespace {

constexpr int kMarkerSize = 32;

// One frame: white, with a disc of the colour whose edge fades into the
// white over a pixel. Pure white is kept for the background only.
void PaintMarker(TBitmap& frame, double radius, Rgb colour, double ring) {
  frame.SetPixelFormat(pf32bit);
  frame.SetSize(kMarkerSize, kMarkerSize);
  // 15.5 for a 32-pixel frame, so the disc is centred between the middle pixels.
  const double centre = (kMarkerSize - 1) / 2.0;
  for (int y = 0; y < kMarkerSize; ++y) {
    auto* row = static_cast<uint32_t*>(frame.ScanLine(y));
    for (int x = 0; x < kMarkerSize; ++x) {
      const double d = std::hypot(x - centre, y - centre);
      double cover = std::clamp(radius + 0.5 - d, 0.0, 1.0);
      // A positive ring hollows the disc: with radius 12 and ring 3, only 9 <= d <= 12 is covered.
      if (ring > 0) cover *= std::clamp(d - (radius - ring) + 0.5, 0.0, 1.0);
      if (cover <= 0) {
        row[x] = 0xFFFFFF;
        continue;
      }
      // Lighter towards the top left, as if lit from there.
      const double shine = std::clamp(1.2 - 0.5 * std::hypot(x - centre + radius / 3,
                                                             y - centre + radius / 3) / radius,
                                      0.6, 1.2);
      Rgb c{colour.r * shine, colour.g * shine, colour.b * shine};
      c = Mix({254, 254, 254}, c, cover);
      const uint32_t p = Pack(c);
      // Nudging any painted pixel off 0xFFFFFF keeps it apart from the background value.
      row[x] = p == 0xFFFFFF ? 0xFEFEFE : p;
    }
  }
  frame.SetTransparent(true);
}

}  // namespace

void FillMarkerImages(TImageList& list, MarkerKind kind) {
  // Clearing first makes a refill replace the frames instead of appending to them.
  list.Clear();
  list.SetWidth(kMarkerSize);
  list.SetHeight(kMarkerSize);
  TBitmap frame;
  switch (kind) {
    case kSinging:
      // The radii grow and then shrink back to 13, so the looping frames pulse.
      for (double r : {11.0, 13.0, 15.0, 13.0}) {
        PaintMarker(frame, r, {255, 190, 40}, 0);
        list.Add(&frame, nullptr);
      }
      break;
    case kNotSinging:
      for (int i = 0; i < 2; ++i) {
        PaintMarker(frame, 12 + i, {150, 150, 170}, 3);
        list.Add(&frame, nullptr);
      }
      break;
    case kQuiet:
      PaintMarker(frame, 6, {70, 140, 255}, 0);
      list.Add(&frame, nullptr);
      break;
  }
}

TMarkerImages::TMarkerImages() {
  FillMarkerImages(singing, kSinging);
  FillMarkerImages(notSinging, kNotSinging);
  FillMarkerImages(quiet, kQuiet);
}

void TMarkerImages::GiveTo(CDisplayMovie& display) {
  // The display gets the addresses of this object's lists, and it must have them before
  // LoadMarkerImages is called.
  display.SetMarkerImages(&singing, &notSinging, &quiet);
  display.LoadMarkerImages();
}

}  // namespace stagepictures
