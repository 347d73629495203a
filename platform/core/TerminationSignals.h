// Ending the program from outside: SIGTERM, SIGINT and SIGHUP.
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

// From now on each of the signals that arrives while blocked runs onSignal
// (with its number) on the UI thread, from the main loop. Watching again
// replaces the callback; an empty callback stops watching. UI thread only.
void WatchTerminationSignals(std::function<void(int signal)> onSignal);
