// The clocks the device layer stamps messages with: the platform's tick
// counter (which tests may drive) and a precise monotonic clock for lateness
// figures.
#pragma once

#include <cstdint>

namespace media {

uint32_t TickCount();
int64_t MonotonicMicros();

}  // namespace media
