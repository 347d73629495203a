// What the programs started from here say goes to the program's log
// (ProgramLog.h), not to the terminal: a helper's audio library complaining
// about a missing sound card, a desktop opener that found no browser. Each
// line is noted once a run, whichever child says it and however often (a
// helper started for every song says the same each time), after the name of
// the program that said it unless the line starts with that name already.
#pragma once

#include <string>

// Reads fd (the reading end of a child's output pipe) on a thread of its
// own, line by line into the log, until every writer has closed it; then
// closes it. The child never waits on a full pipe meanwhile.
void ReadChildOutputIntoLog(int fd, const std::string& programName);

// A note for the log, dropped when the same text was noted before in this
// run. Past a few hundred different notes the rest are dropped too, so that
// a program gone astray cannot fill the log or memory.
void LogNoteOnce(const std::string& note);

// Tests: forgets the notes of the run so far.
void ForgetLoggedNotesForTests();
