// Where the output functions meet the streams: a stream handle cast to an
// output handle is reset as a stream.
#pragma once

#include "platform/media/MidiOut.h"

namespace media {

// Stops the stream behind handle; false when handle is not a stream.
bool ResetStream(HMIDIOUT handle);

}  // namespace media
