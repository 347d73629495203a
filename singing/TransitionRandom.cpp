#include "singing/TransitionRandom.h"

#include <ctime>
#include <random>

namespace {

uint32_t DefaultDraw() {
  static std::mt19937 generator(uint32_t(std::time(nullptr)));
  return generator() >> 1;
}

TRandomDraw& Source() {
  static TRandomDraw source;
  return source;
}

}  // namespace

uint32_t TransitionRandom() {
  const TRandomDraw& source = Source();
  return (source ? source() : DefaultDraw()) & 0x7FFFFFFFu;
}

void SetTransitionRandom(TRandomDraw draw) { Source() = std::move(draw); }
