/*
 * Maps the stage's draws and seeding onto the program's generator.
 */
#include "singing/StageRandom.h"

#include "platform/core/Random.h"

// The mask keeps 0 to 32767.
int StageRandom() { return int(RandomHigh16() & kStageRandomMax); }

void SeedStageRandom(uint32_t seed) { SetRandSeed(seed); }

void RandomizeStage() { Randomize(); }
