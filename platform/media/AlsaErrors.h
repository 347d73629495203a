// The ALSA library prints its complaints to the terminal by default: with
// no sound card, a line or more for every sound and every look at the
// mixer. They go to the program's log instead, each cause once a run.
#pragma once

namespace media {

// Installs the route (once; every later call does nothing). Each way into
// ALSA calls it first.
void RouteAlsaErrorsToLog();

}  // namespace media
