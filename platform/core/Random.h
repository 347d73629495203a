// The program's one random generator, as the class library offers it:
// Random(n) for a number below n, RandomBits31() for a 31-bit draw, and
// Randomize to seed it from the clock. Every user (colour noise of the
// skinned controls, the stage) draws from the same sequence, so one seed
// repeats everything.
//
// Seeding: SetRandSeed fixes the sequence; otherwise the first draw seeds it
// from LARKSPUR_RANDOM_SEED when that holds a number (tests and tools that
// run whole programs), else from the wall clock. Safe to call from any
// thread; concurrent draws get distinct steps.
#pragma once

#include <cstdint>

// A number 0 <= r < range; 0 when range <= 0.
int Random(int range);
// A number 0 .. 2^31 - 1.
uint32_t RandomBits31();
// The high half of one step (bits 16..31 of the state), for views of the
// generator with a smaller range.
uint32_t RandomHigh16();

// Starts the sequence from seed.
void SetRandSeed(uint32_t seed);
// Seeds from the wall clock.
void Randomize();
