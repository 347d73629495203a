// An input script drives a whole program from outside: a file of commands,
// one a line, run in the program's message loop as it goes (modal windows
// included). LARKSPUR_INPUT_SCRIPT names the file; the script starts with
// the first window.
//
//   move X Y                         the pointer to a point
//   click [WINDOW] [X Y] [BUTTON]    press and release (left, right, middle)
//   dblclick [WINDOW] [X Y]
//   press [WINDOW] [X Y] [BUTTON]    press only; release likewise
//   hold WINDOW MS [X Y]             press, keep the button down MS
//                                    milliseconds, release
//   drag [WINDOW] X1 Y1 X2 Y2        press, move in steps, release
//   drag WINDOW WINDOW               from the centre of one to the centre of
//                                    the other (a drag and drop)
//   pick WINDOW TEXT                 the rest of the line picked as the user
//                                    picks it: a list box's or combo box's
//                                    item, a folder tree's folder (its path)
//   key KEY...                       each a key press: a letter or digit, F1-F12,
//                                    Enter, Escape, Tab, Space, Backspace, Delete,
//                                    Insert, Home, End, PageUp, PageDown, Left,
//                                    Right, Up, Down; with Shift+, Ctrl+, Alt+
//   type TEXT                        the rest of the line, typed (UTF-8)
//   wait MS                          lets the program run for MS milliseconds
//   wait WINDOW STATE [MS]           until the window is visible, hidden,
//                                    enabled, disabled or closed (10000 ms
//                                    at most)
//   waitwindow WINDOW [MS]           as wait WINDOW visible
//   waitclosed WINDOW [MS]           as wait WINDOW closed
//   expect PATH->PROPERTY TEXT       a published property holds the rest of
//                                    the line (~TEXT: contains it); a list's
//                                    Items, a memo's Lines: each line ended
//                                    by a line break
//   save FILE.png                    the screen (the part the presenter shows)
//   saveshown FILE.png               what the presenter's window shows (read
//                                    back from X; headless: as save)
//   dump FILE                        the shown forms and their controls:
//                                    places, captions, fonts (WindowTreeDump.h)
//   close WINDOW                     asks the window to close
//   echo TEXT                        prints the text
//   quit                             ends the message loop
//
// WINDOW is class:NAME, caption:TEXT (in double quotes when it holds
// blanks) or a component path: a form's name, then the names of the
// components it owns, "frmMain->btnPlay" (InputScriptTargets.h;
// "MessageBox" is the platform's message box, "MessageBox->OK" its
// button). X and Y are in the window's client area (its centre when left
// out), without a window on the desktop. '#' starts a comment. Each
// command is an entry of the table in InputScriptCommands.h.
//
// Each command done writes "ok N COMMAND" (N its line) to standard error.
// The first that fails (a window that does not come, a property that does
// not hold, a file that cannot be written) writes "fail N COMMAND: REASON",
// saves the screen as the script's name with ".fail.png" and ends the
// program with exit code 2; so does a program that ends with commands left.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/automation/InputScriptCommands.h"
#include "platform/gfx/Geometry.h"

class TInputScript {
 public:
  // Reads a script; false (with the line and reason in error) when a line
  // cannot be understood.
  bool Parse(const std::string& text, std::string& error);
  // Runs the commands from the next turn of the message loop on.
  void Start();
  bool Finished() const { return finished_; }

  // The program ends: with commands left, the script fails on the first.
  void ProgramEnded();

  // Where a failure saves the screen; empty: nowhere.
  std::string FailurePicture;
  // What a failing command does with its "fail ..." line; by default it
  // prints it and ends the process with exit code 2.
  std::function<void(const std::string& message)> OnFailure;
  std::function<void()> OnFinished;
  // Where the "ok ..." lines go; standard error by default.
  std::function<void(const std::string& line)> OnReport;

  using TCommand = TScriptCommand;

 private:
  void Step();
  bool StepWaiting(const TCommand& command);
  void Next(unsigned delayMs = 0);
  void Fail(const TCommand& command, const std::string& why);
  void Report(const TCommand& command);
  bool Run(const TCommand& command);
  bool RunWait(const TCommand& command, unsigned& delayMs, bool& retry);
  void SetFinished();

  std::vector<TCommand> commands_;
  size_t next_ = 0;
  bool finished_ = false;
  bool counted_ = false;   // among the running scripts
  uint64_t deadline_ = 0;  // of the wait in progress
  bool holding_ = false;   // a hold's button is down
  TPoint holdAt_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

 public:
  ~TInputScript();
};

// Starts the script named by LARKSPUR_INPUT_SCRIPT, once; a script that
// cannot be read ends the process with exit code 2. Its failure picture is
// the script's path with ".fail.png". A program built for scripted runs has
// the window system call it with the first window (ScriptedRun.h).
void StartInputScriptFromEnvironment();
