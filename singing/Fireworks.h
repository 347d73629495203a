// TFireworks: the simulation behind the fireworks stage, on an 8-bit picture
// of 800 x 400 whose palette runs from black through red and yellow to white.
//
// Rockets rise from the bottom and burst into sparks; every particle paints a
// bright disc each frame, and the whole picture is then blurred one row
// upward into itself, so everything leaves a glowing trail that spreads,
// sinks and fades. Now and then the picture flares for 60 frames (the blur
// then keeps brightness instead of losing it).
//
// Positions and velocities are in 1/64 pixel, y counting upward from the
// bottom of the picture. The particles are a fixed pool of 15 records
// recycled through a free list, so a frame allocates nothing.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "singing/GfxSdl.h"

class TFireworks {
 public:
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 400;
  static constexpr int kPoolSize = 15;
  static constexpr int kFlareFrames = 60;
  enum ParticleKind : int { kSpark = 2, kRocket = 4 };

  struct Particle {
    int next = -1;  // index of the next record of its list, -1 at the end
    int x = 0;
    int y = 0;
    int vx = 0;
    int vy = 0;
    int life = 0;  // frames left
    int kind = kSpark;
  };

  // All records free, no flare, frame counter and spark count 0.
  TFireworks();

  // One frame over the picture (kHeight rows of kWidth bytes, pitch bytes
  // apart): flare, spark count, maybe a new rocket, move, burst and draw,
  // blur.
  void Step(uint8_t* pixels, int pitch);
  // The frame's counters: the flare, the spark count that grows by one every
  // 16 frames up to 256 (the cycle restarts after 5104 frames), and maybe a
  // new rocket. Step begins with it.
  void AdvanceFrame();

  // A rocket from the bottom of the middle of the picture; nothing when the
  // pool is used up.
  void LaunchRocket();
  // Ages and moves every live particle; one that dies or leaves the picture
  // goes back to the pool.
  void Move();
  // Rockets that burst make sparks; every particle paints its disc.
  void BurstAndDraw(uint8_t* pixels, int pitch);
  // Copies the picture and blurs the copy back into it, one row higher.
  void Blur(uint8_t* pixels, int pitch);

  // A disc of radius r centred at (cx, cy), bright at the centre and darker
  // by 4 per pixel of distance along each axis.
  static void DrawDisc(uint8_t* pixels, int pitch, int cx, int cy, int r);
  // The 256 colours of the picture.
  static std::array<SDL_Color, 256> Palette();

  // The live particles, in list order.
  std::vector<Particle> LiveParticles() const;
  int FreeCount() const;
  // Starts a particle directly (for tests of the motion); false when the
  // pool is used up.
  bool AddParticle(const Particle& particle);
  int SparkCount() const { return sparkCount_; }
  int FlashFrames() const { return flashFrames_; }
  int FrameCounter() const { return frameCounter_; }
  void SetFlashFrames(int frames) { flashFrames_ = frames; }
  // How many sparks the next burst makes (for tests of a burst).
  void SetSparkCount(int count) { sparkCount_ = count; }

 private:
  int TakeFree();
  void PushFront(int& list, int index);
  bool Bursts(const Particle& p);
  void Burst(const Particle& rocket, int& newLive);
  int Radius(const Particle& p) const;

  std::array<Particle, kPoolSize> pool_;
  int free_ = -1;
  int live_ = -1;
  int sparkCount_ = 0;
  int flashFrames_ = 0;
  int frameCounter_ = 0;
  std::array<uint8_t, 8192> decay_{};
  std::array<uint8_t, 8192> flare_{};
  // The picture copy with a zero byte before and after it, so the blur's
  // reads one byte past either end find 0.
  std::vector<uint8_t> work_;
  // Column sums of three rows, per picture byte.
  std::vector<uint16_t> columnSums_;
};
