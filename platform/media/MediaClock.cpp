#include "platform/media/MediaClock.h"

#include <time.h>

namespace media {

int64_t MonotonicMicros() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

uint32_t TickCount() { return static_cast<uint32_t>(MonotonicMicros() / 1000); }

}  // namespace media
