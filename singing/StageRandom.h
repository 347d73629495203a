// The random numbers of the stage (photo choice, tile colours and shuffles,
// slide-show motions, fireworks): a view of the program's generator
// (platform/core/Random.h) with the classic 15-bit range (0 to 32767) that
// the stage's masks and moduli expect. Seeding the stage seeds the program's
// generator, so tests and tools that fix the seed see the same stage on
// every run.
#pragma once

#include <cstdint>

constexpr int kStageRandomMax = 0x7FFF;

// The next number, 0 to kStageRandomMax.
int StageRandom();
void SeedStageRandom(uint32_t seed);
// Seeds from the wall clock.
void RandomizeStage();
