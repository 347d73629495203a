#include "singing/StageRandom.h"

#include <ctime>

namespace {

uint32_t state = 0;
bool seeded = false;

}  // namespace

int StageRandom() {
  if (!seeded) RandomizeStage();
  // A linear congruential step; the upper bits of the state are the good
  // ones, and 15 of them make the number.
  state = state * 214013u + 2531011u;
  return int((state >> 16) & kStageRandomMax);
}

void SeedStageRandom(uint32_t seed) {
  state = seed;
  seeded = true;
}

void RandomizeStage() { SeedStageRandom(uint32_t(std::time(nullptr))); }
