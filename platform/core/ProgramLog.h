// The program's own log: notes on trouble that nobody asked about and that
// the program gets over by itself (a sound library complaining about a
// missing card, ...), kept out of the terminal. A text file, one note a
// line, appended to; a run's first note is preceded by a line naming the
// program, its process and the time.
//
// The file is LARKSPUR_LOG when that is set, else "<name>.log" in
// $XDG_STATE_HOME/larkspur (by default ~/.local/state/larkspur), where
// <name> is the running program file's name. A log that cannot be written
// takes nothing: the notes are lost, the program goes on. Only a regular
// file is written: with a named pipe, a device or a folder in its place the
// run has no log, and no note ever waits.
#pragma once

#include <string>

void LogNote(const std::string& note);
// Sends the notes to path from now on (tests); "" goes back to the default.
void SetProgramLogPath(const std::string& path);
