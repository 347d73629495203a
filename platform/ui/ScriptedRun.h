// A scripted run: an input script (platform/automation) drives the program
// from outside. The window system needs two things of it and knows it only
// through this hook, so that programs that are never scripted carry none of
// the automation: the script starts with the first window, and a running one
// can answer a message box that a headless program would not otherwise show.
#pragma once

// Set by a program built for scripted runs before main (the automation's
// program/InputScriptStart.cpp).
void SetInputScriptStarter(void (*starter)());
// The window system starts: the starter runs, if the program has one. A
// program without one that is asked for a script (LARKSPUR_INPUT_SCRIPT)
// says so and ends with exit code 2, as for a script it cannot read.
void StartInputScript();

// A script counts itself in when it starts and out when it finishes or goes.
void CountRunningInputScript(int change);
// An input script runs and has not finished (one could answer a box).
bool InputScriptActive();
