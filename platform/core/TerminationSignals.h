// Ending the program from outside: SIGTERM, SIGINT and SIGHUP; and SIGXFSZ,
// which would end a program that writes past its file-size limit.
//
// The three signals are blocked in every thread and read from a signalfd by
// the UI thread's message loop, so the program ends the way a user ends it
// (its windows closed, its settings saved) and never in the middle of a
// handler. The mask is inherited by the threads a thread starts, but not
// changed in threads that already run: a thread that does not block the
// signals may receive one and die by its default action. Hence the program
// blocks them first thing in main, before any library starts a thread.
#pragma once

#include <functional>

// Blocks SIGTERM, SIGINT and SIGHUP in the calling thread and so in every
// thread it starts from now on.
void BlockTerminationSignals();

// A program's signal set-up, first thing in main: blocks the termination
// signals (above) and ignores SIGXFSZ in the whole process, so that a write
// past the file-size limit (ulimit -f) fails with EFBIG, which the writers
// report as any failed write, instead of ending the program without a word.
void SetUpProgramSignals();

// From now on each of the signals that arrives while blocked runs onSignal
// (with its number) on the UI thread, from the main loop. Watching again
// replaces the callback; an empty callback stops watching. UI thread only.
void WatchTerminationSignals(std::function<void(int signal)> onSignal);
