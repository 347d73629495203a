/*
 * Keeps one 32-bit generator state shared by all threads. Step advances it with a compare-exchange
 * loop, so concurrent draws each get their own step, and the public draws view the new state's
 * high bits. Until SetRandSeed runs, the first draw seeds the state once, from the environment or
 * the clock.
 */
#include "platform/core/Random.h"

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <mutex>

namespace {

std::atomic<uint32_t> state{0};
std::once_flag firstSeed;
std::atomic<bool> seeded{false};

void SeedFromEnvironmentOrClock() {
  if (seeded.load()) return;
  const char* text = std::getenv("LARKSPUR_RANDOM_SEED");
  char* end = nullptr;
  unsigned long value = text ? std::strtoul(text, &end, 10) : 0;
  if (text && *text && end && *end == '\0')
    SetRandSeed(uint32_t(value));
  else
    Randomize();
}

// One linear congruential step; returns the new state. The low bits of such
// a generator are weak, so every view below takes high bits.
uint32_t Step() {
  if (!seeded.load(std::memory_order_acquire)) std::call_once(firstSeed, SeedFromEnvironmentOrClock);
  uint32_t old = state.load(std::memory_order_relaxed);
  uint32_t next;
  do {
    next = old * 214013u + 2531011u;
  } while (!state.compare_exchange_weak(old, next, std::memory_order_relaxed));
  return next;
}

}  // namespace

int Random(int range) {
  if (range <= 0) return 0;
  // Scales by taking the high half of the 64-bit product: a step of 0x80000000 with range 10 gives
  // 5.
  return int((uint64_t(Step()) * uint64_t(range)) >> 32);
}

uint32_t RandomBits31() { return Step() >> 1; }

uint32_t RandomHigh16() { return Step() >> 16; }

void SetRandSeed(uint32_t seed) {
  state.store(seed, std::memory_order_relaxed);
  seeded.store(true, std::memory_order_release);
}

void Randomize() { SetRandSeed(uint32_t(std::time(nullptr)) ^ uint32_t(std::clock())); }
