// The random numbers of the stage (photo choice, tile colours and shuffles,
// slide-show motions, fireworks): one generator for the whole stage, with the
// classic 15-bit range (0 to 32767) that the stage's masks and moduli expect.
// It seeds itself from the wall clock on first use unless a seed was given,
// so tests and tools that fix the seed see the same stage on every run.
#pragma once

#include <cstdint>

constexpr int kStageRandomMax = 0x7FFF;

// The next number, 0 to kStageRandomMax.
int StageRandom();
void SeedStageRandom(uint32_t seed);
// Seeds from the wall clock's seconds.
void RandomizeStage();
