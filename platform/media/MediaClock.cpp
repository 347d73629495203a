#include "platform/media/MediaClock.h"

#include <time.h>

#include "platform/core/Clock.h"

namespace media {

int64_t MonotonicMicros() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// The platform's tick counter, so recordings follow driven time in tests.
uint32_t TickCount() { return GetTickCount(); }

}  // namespace media
