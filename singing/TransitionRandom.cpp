/*
 * Routes transition draws through a replaceable source, defaulting to the program's generator.
 */
#include "singing/TransitionRandom.h"

#include "platform/core/Random.h"

namespace {

TRandomDraw& Source() {
  static TRandomDraw source;
  return source;
}

}  // namespace

uint32_t TransitionRandom() {
  const TRandomDraw& source = Source();
  // The mask keeps even a custom source's draws within 31 bits.
  return (source ? source() : RandomBits31()) & 0x7FFFFFFFu;
}

void SetTransitionRandom(TRandomDraw draw) { Source() = std::move(draw); }
