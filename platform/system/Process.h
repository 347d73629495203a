// Starting other programs without a shell.
//
// The child gets the program's environment, the default action for every
// signal and an empty signal mask, whatever the starting thread had; it
// inherits only standard input, output and error, since every descriptor
// the platform opens is close-on-exec (a browser started from here must not
// keep the catalogue's lock or the instance marker alive).
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

// Starts `program`, looked up on PATH when it holds no '/', with `arguments`
// after its name; each argument reaches it as one argument, whatever it
// holds. Returns the child's id, or -1 when it could not start (then
// `error`, when given, says why).
pid_t SpawnProgram(const std::string& program, const std::vector<std::string>& arguments,
                   std::string* error = nullptr);
// The same, but what the child writes on its standard output and error goes
// to the program's log (ChildOutputLog.h), not to the terminal. handOver,
// unless -1, reaches the child as its descriptor 3 (a socket to talk over).
pid_t SpawnLoggedProgram(const std::string& program, const std::vector<std::string>& arguments,
                         std::string* error = nullptr, int handOver = -1);
// Waits until the child ends and reaps it; its exit status as waitpid gives
// it, or -1 when it is not a child of this process.
int WaitForProcess(pid_t child);
// Reaps the child once it ends, without waiting for it here, so that it
// never stays a zombie; then onEnd, when given, gets its exit status (on a
// thread of its own).
void ReapWhenDone(pid_t child, std::function<void(int status)> onEnd = nullptr);
// Whether an exit status (WaitForProcess) is that of a program that ended
// by itself with 0, and a few words on it otherwise ("exit status 3",
// "killed by signal 9").
bool EndedWell(int status);
std::string DescribeEnd(int status);
