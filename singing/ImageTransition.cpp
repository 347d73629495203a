#include "singing/ImageTransition.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Picture.h"
#include "platform/ui/Controls.h"
#include "singing/TransitionRandom.h"

namespace {

// Rows of a 24- or 32-bit bitmap, for copying single pixels without a call
// per pixel.
class TPixelRows {
 public:
  explicit TPixelRows(TBitmap& bitmap) {
    // Masks are read and written as 32-bit pictures.
    if (bitmap.PixelFormat() != pf24bit && bitmap.PixelFormat() != pf32bit)
      bitmap.SetPixelFormat(pf32bit);
    bytes_ = bitmap.PixelFormat() == pf24bit ? 3 : 4;
    width_ = bitmap.Width();
    for (int y = 0; y < bitmap.Height(); ++y)
      rows_.push_back(static_cast<uint8_t*>(bitmap.ScanLine(y)));
  }

  bool Contains(int x, int y) const { return x < width_ && y < int(rows_.size()); }
  uint8_t* At(int x, int y) const { return rows_[size_t(y)] + size_t(x) * bytes_; }
  int Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t*> rows_;
  int bytes_ = 4;
  int width_ = 0;
};

class TTransition {
 public:
  TTransition(TControl* control, TBitmap& destination, TBitmap& source, int w, int h)
      : control_(control), destination_(destination), source_(source), w_(w), h_(h) {}

  void Play(int mode) {
    switch (mode) {
      case 2:
        Dissolve();
        break;
      case 3:
      case 4:
        Spiral();
        break;
      default:
        Sweep();
        break;
    }
  }

 private:
  int64_t Area() const { return int64_t(w_) * h_; }

  void Repaint() {
    if (control_) control_->Repaint();
  }

  void Copy(int x, int y) {
    if (!destination_.Contains(x, y)) return;
    uint8_t* to = destination_.At(x, y);
    const uint8_t* from = source_.At(x, y);
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
  }

  // The counter grows before the copy; every 10000 the window shows it.
  void CountedCopy(int32_t slot) {
    ++counter_;
    Copy(slot % w_, slot / w_);
    if (counter_ % kTransitionRepaintEvery == 0) Repaint();
  }

  // Slot k holds the pixel of position k (y·w + x), then pairs of slots
  // picked at random swap their pixels.
  void Shuffle(int64_t swaps) {
    slots_.resize(size_t(Area()));
    for (size_t k = 0; k < slots_.size(); ++k) slots_[k] = int32_t(k);
    const auto n = uint32_t(Area());
    for (int64_t i = 0; i < swaps; ++i) {
      const uint32_t a = TransitionRandom() % n;
      const uint32_t b = TransitionRandom() % n;
      std::swap(slots_[a], slots_[b]);
    }
  }

  void RevealColumn(int column) {
    for (int row = 0; row < h_; ++row) CountedCopy(slots_[size_t(row) * w_ + column]);
  }

  void Sweep() {
    Shuffle(Area() / 2);
    for (int column = 0; column < w_; column += 2) RevealColumn(column);
    Repaint();
    for (int column = w_ % 2 == 0 ? w_ - 1 : w_ - 2; column >= 1; column -= 2) RevealColumn(column);
    Repaint();
  }

  void Dissolve() {
    Shuffle(3 * Area());
    for (int column = 0; column < w_; ++column) RevealColumn(column);
    Repaint();
  }

  // Points on rings of growing radius about the centre, each ring walked in
  // steps short enough to touch every pixel it crosses; points outside the
  // area are skipped.
  void Spiral() {
    constexpr float kFullTurn = float(2 * std::numbers::pi);
    const int64_t diagonalSquared = int64_t(w_) * w_ + int64_t(h_) * h_;
    int radius = 0;
    float angle = 0;
    while (counter_ < 5 * Area()) {
      const int x = int(std::trunc(std::cos(double(angle)) * radius + (w_ >> 1)));
      const int y = int(std::trunc(std::sin(double(angle)) * radius + (h_ >> 1)));
      angle += float(std::numbers::pi / (8 * radius + 10));
      if (angle >= kFullTurn) {
        ++radius;
        angle = 0;
        if (4 * int64_t(radius) * radius >= diagonalSquared) break;
      }
      if (x < 0 || x >= w_ || y < 0 || y >= h_) continue;
      Copy(x, y);
      // Here the test comes before the counter grows: the first pixel, the
      // centre, shows at once.
      if (counter_ % kTransitionRepaintEvery == 0) Repaint();
      ++counter_;
    }
    Repaint();
  }

  TControl* control_;
  TPixelRows destination_;
  TPixelRows source_;
  int w_, h_;
  int64_t counter_ = 0;
  std::vector<int32_t> slots_;
};

}  // namespace

void PlayImageTransition(TControl* control, TPicture* destination, int width, int height,
                         TBitmap* source, int mode, int /*duration*/) {
  if (!destination || !source) return;
  const int w = std::max(0, std::min(width, source->Width()));
  const int h = std::max(0, std::min(height, source->Height()));
  TTransition transition(control, *destination->Bitmap(), *source, w, h);
  transition.Play(mode);
}
