/*
 * Simulates the fireworks in a caller's 8-bit picture, one Step per frame. Particles are records
 * of a fixed array linked by index into a live list and a free list. Move frees the dead and
 * advances the rest. BurstAndDraw turns bursting rockets into sparks and paints every disc. Blur
 * then smears the picture through the decay or flare table built in the constructor.
 */
#include "singing/Fireworks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "singing/StageRandom.h"

namespace {

constexpr int kPixels = TFireworks::kWidth * TFireworks::kHeight;
constexpr int kGravity = 7;
constexpr int kBurstHeadRadii[8] = {2, 3, 4, 5, 8, 5, 4, 3};

// floor(sqrt(k)) for the discs' half-widths (k below 256).
int IntSqrt(int k) {
  int a = 0;
  while ((a + 1) * (a + 1) <= k) ++a;
  return a;
}

int PixelColumn(const TFireworks::Particle& p) { return p.x >> 6; }
int PixelRow(const TFireworks::Particle& p) { return p.y >> 6; }

}  // namespace

TFireworks::TFireworks() : work_(kPixels + 2, 0), columnSums_(kPixels + 2, 0) {
  for (int i = 0; i < kPoolSize; ++i) pool_[i].next = i + 1 < kPoolSize ? i + 1 : -1;
  free_ = 0;
  for (int i = 0; i < int(decay_.size()); ++i) {
    // Decay averages the nine summed bytes and takes 1 off: nine bytes of 100 sum to 900 and give
    // 99. Flare divides by 8 instead, giving 112 for the same sum, capped at 255.
    decay_[i] = uint8_t(std::clamp(i / 9 - 1, 0, 255));
    flare_[i] = uint8_t(i >= 2040 ? 255 : i >> 3);
  }
}

std::array<SDL_Color, 256> TFireworks::Palette() {
  std::array<SDL_Color, 256> palette{};
  for (int i = 0; i < 256; ++i) {
    int r = 0, g = 0, b = 0;  // sixty-fourths
    // Black, then a red ramp, then green added towards yellow, then blue added towards white;
    // sixty-fourths scale to 0..252.
    if (i >= 192) {
      r = 63, g = 63, b = i - 192;
    } else if (i >= 128) {
      r = 63, g = i - 128;
    } else if (i >= 64) {
      r = i - 64;
    }
    palette[i] = SDL_Color{Uint8(r * 4), Uint8(g * 4), Uint8(b * 4), 0};
  }
  return palette;
}

int TFireworks::TakeFree() {
  const int index = free_;
  if (index >= 0) free_ = pool_[index].next;
  return index;
}

void TFireworks::PushFront(int& list, int index) {
  pool_[index].next = list;
  list = index;
}

bool TFireworks::AddParticle(const Particle& particle) {
  const int index = TakeFree();
  if (index < 0) return false;
  pool_[index] = particle;
  PushFront(live_, index);
  return true;
}

void TFireworks::LaunchRocket() {
  Particle p;
  // Life is 256..767 frames, vy is 340..539 upward, and the start is at column 256..383, row 2.
  p.life = (StageRandom() & 0x1FF) + 256;
  p.vx = (StageRandom() & 0xFF) - 128;
  p.vy = StageRandom() % 200 + 340;
  p.x = ((StageRandom() & 0x7F) | 0x100) * 64;
  p.y = 128;
  p.kind = kRocket;
  AddParticle(p);
}

void TFireworks::Move() {
  // The survivors keep their order; the dead go to the front of the pool.
  int head = -1;
  // tail is the link to fill next, so the survivors keep their order in a single pass.
  int* tail = &head;
  for (int i = live_; i >= 0;) {
    Particle& p = pool_[i];
    const int next = p.next;
    // Life drops before the test, so a rocket given life 1 at its burst is freed here on the next
    // frame.
    --p.life;
    const int column = PixelColumn(p);
    if (p.life == 0 || PixelRow(p) < 0 || column < 10 || column > 790) {
      PushFront(free_, i);
    } else {
      p.x += p.vx;
      p.y += p.vy;
      p.vy -= kGravity;
      *tail = i;
      tail = &p.next;
    }
    i = next;
  }
  *tail = -1;
  live_ = head;
}

bool TFireworks::Bursts(const Particle& p) {
  // A rocket near its peak (|vy| < 20) bursts when three random bits are all 0; any rocket also
  // bursts when seven random bits equal 0x3F.
  return (p.vy > -20 && p.vy < 20 && (StageRandom() & 7) == 0) ||
         (StageRandom() & 0x7F) == 0x3F;
}

void TFireworks::Burst(const Particle& rocket, int& newLive) {
  for (int n = 0; n < sparkCount_; ++n) {
    const int index = TakeFree();
    if (index < 0) break;
    int c, d;
    do {
      c = (StageRandom() & 0x1FF) - 256;
      d = (StageRandom() & 0x1FF) - 256;
    } while (!(c * c + d * d > 12288 && c * c + d * d < 65536));
    Particle& s = pool_[index];
    s.x = rocket.x;
    s.y = rocket.y;
    s.vx = rocket.vx + c;
    s.vy = rocket.vy + d;
    s.life = (StageRandom() & 0x1F) + 16;
    s.kind = kSpark;
    // Sparks join only the new list, so this frame's loop neither draws them nor bursts them.
    PushFront(newLive, index);
  }
}

int TFireworks::Radius(const Particle& p) const {
  if (p.kind != kRocket) return 2;
  if (p.vy > 0 && p.vy < 200) return kBurstHeadRadii[p.life % 8];
  return 4;
}

void TFireworks::BurstAndDraw(uint8_t* pixels, int pitch) {
  int newLive = -1;
  // next is read first because PushFront rewrites p.next; the rebuilt list comes out in reverse
  // order.
  for (int i = live_; i >= 0;) {
    Particle& p = pool_[i];
    const int next = p.next;
    if (p.kind == kRocket && Bursts(p)) {
      Burst(p, newLive);
      p.life = 1;  // leaves at the next move
    }
    const int column = PixelColumn(p);
    const int row = PixelRow(p);
    // These bounds keep a disc of radius up to 8 inside the picture; the row flips so that it
    // counts from the top.
    if (column > 10 && column < 790 && row > 10 && row < 390)
      DrawDisc(pixels, pitch, column, kHeight - 1 - row, Radius(p));
    PushFront(newLive, i);
    i = next;
  }
  live_ = newLive;
}

void TFireworks::DrawDisc(uint8_t* pixels, int pitch, int cx, int cy, int r) {
  for (int dy = -r; dy <= r; ++dy) {
    const int a = IntSqrt(r * r - dy * dy);
    if (a == 0) continue;
    uint8_t* row = pixels + size_t(cy + dy) * pitch;
    for (int dx = -a; dx <= a; ++dx)
      row[cx + dx] = uint8_t(255 - 4 * std::abs(dx) - 4 * std::abs(dy));
  }
}

void TFireworks::Blur(uint8_t* pixels, int pitch) {
  uint8_t* w = work_.data() + 1;  // w[-1] and w[kPixels] stay 0
  for (int r = 0; r < kHeight; ++r)
    std::memcpy(w + r * kWidth, pixels + size_t(r) * pitch, kWidth);
  // The 3 x 3 block of output k covers rows r - 2 to r: the sum of three
  // column sums V[m] = w[m - 1600] + w[m - 800] + w[m] at m = k - 1, k, k + 1.
  uint16_t* v = columnSums_.data() + 1;
  // Row 2, column 0 needs the sum at index 1599; the sum at kPixels reads the trailing zero.
  const int first = 2 * kWidth - 1;
  for (int m = first; m <= kPixels; ++m)
    v[m] = uint16_t(w[m - 2 * kWidth] + w[m - kWidth] + w[m]);
  const uint8_t* table = flashFrames_ != 0 ? flare_.data() : decay_.data();
  // Rows 0 and 1 keep their drawn pixels; at each row end, the outer neighbour sum comes from the
  // adjacent row.
  for (int r = 2; r < kHeight; ++r) {
    uint8_t* out = pixels + size_t(r) * pitch;
    const uint16_t* sums = v + r * kWidth;
    for (int c = 0; c < kWidth; ++c) out[c] = table[sums[c - 1] + sums[c] + sums[c + 1]];
  }
}

void TFireworks::AdvanceFrame() {
  ++frameCounter_;
  if (flashFrames_ != 0) {
    --flashFrames_;
  } else if (sparkCount_ > 96 && sparkCount_ < 160 && (StageRandom() & 0x1FF) == 0) {
    flashFrames_ = kFlareFrames;
  }
  // At frame count 5104 this reaches 320 and the counter restarts; frames 4080..5103 are held at
  // 256.
  sparkCount_ = (frameCounter_ >> 4) + 1;
  if (sparkCount_ == 320) frameCounter_ = 0;
  sparkCount_ = std::min(sparkCount_, 256);
  if ((StageRandom() & 0x1F) == 0) LaunchRocket();
}

void TFireworks::Step(uint8_t* pixels, int pitch) {
  AdvanceFrame();
  Move();
  BurstAndDraw(pixels, pitch);
  Blur(pixels, pitch);
}

std::vector<TFireworks::Particle> TFireworks::LiveParticles() const {
  std::vector<Particle> live;
  for (int i = live_; i >= 0; i = pool_[i].next) live.push_back(pool_[i]);
  return live;
}

int TFireworks::FreeCount() const {
  int n = 0;
  for (int i = free_; i >= 0; i = pool_[i].next) ++n;
  return n;
}
