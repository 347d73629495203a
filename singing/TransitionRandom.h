// The random numbers of the image transition: non-negative 31-bit draws
// (0 to 2^31 - 1). The transition's slot picks take them modulo the number
// of pixels, so a splash of 432 x 397 needs more than the 15 bits of the
// stage's numbers: with those only the top 76 rows would be shuffled.
//
// Every draw goes through TransitionRandom, so another source (a fixed
// sequence in a test, another generator of the program) plugs in at this
// one place.
#pragma once

#include <cstdint>
#include <functional>

// A source of draws, 0 to 2^31 - 1.
using TRandomDraw = std::function<uint32_t()>;

// The next draw of the current source.
uint32_t TransitionRandom();
// Makes draw the source; an empty function goes back to the default, the
// program's one generator (platform/core/Random.h), so a seeded run repeats
// its transitions too.
void SetTransitionRandom(TRandomDraw draw);
