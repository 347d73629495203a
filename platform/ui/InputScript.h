// An input script drives a whole program from outside: a file of commands,
// one a line, run in the program's message loop as it goes (modal windows
// included). LARKSPUR_INPUT_SCRIPT names the file; the script starts with
// the first window.
//
//   move X Y                         the pointer to a point
//   click [WINDOW] X Y [BUTTON]      press and release (left, right, middle)
//   dblclick [WINDOW] X Y
//   press [WINDOW] X Y [BUTTON]      press only; release likewise
//   drag [WINDOW] X1 Y1 X2 Y2        press, move in steps, release
//   key KEY...                       each a key press: a letter or digit, F1-F12,
//                                    Enter, Escape, Tab, Space, Backspace, Delete,
//                                    Insert, Home, End, PageUp, PageDown, Left,
//                                    Right, Up, Down; with Shift+, Ctrl+, Alt+
//   type TEXT                        the rest of the line, typed (UTF-8)
//   wait MS                          lets the program run for MS milliseconds
//   waitwindow WINDOW [MS]           until the window is shown (10000 ms at most)
//   waitclosed WINDOW [MS]           until it is no longer shown
//   save FILE.png                    the screen (the part the presenter shows)
//   saveshown FILE.png               what the presenter's window shows (read
//                                    back from X; headless: as save)
//   close WINDOW                     asks the window to close
//   echo TEXT                        prints the text
//   quit                             ends the message loop
//
// WINDOW is class:NAME or caption:TEXT (in double quotes when it holds
// blanks); with a window, X and Y are in its client area, otherwise on the
// desktop. '#' starts a comment. A command that fails (a window that does not
// come, a file that cannot be written) ends the program with exit code 2
// after printing the line and the reason.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TInputScript {
 public:
  // Reads a script; false (with the line and reason in error) when a line
  // cannot be understood.
  bool Parse(const std::string& text, std::string& error);
  // Runs the commands from the next turn of the message loop on.
  void Start();
  bool Finished() const { return finished_; }

  // What a failing command does; by default it prints the message and ends
  // the process with exit code 2.
  std::function<void(const std::string& message)> OnFailure;
  std::function<void()> OnFinished;

  struct TCommand {
    int line = 0;
    std::string verb;
    std::string window;  // "class:..." or "caption:...", or empty
    std::vector<int> numbers;
    std::string text;    // key names, text to type, file name, button
  };

 private:
  void Step();
  void Next(unsigned delayMs = 0);
  void Fail(const TCommand& command, const std::string& why);
  bool Run(const TCommand& command, unsigned& delayMs, bool& retry);

  std::vector<TCommand> commands_;
  size_t next_ = 0;
  bool finished_ = false;
  uint64_t deadline_ = 0;  // of the wait in progress
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

 public:
  ~TInputScript() { *alive_ = false; }
};

// Starts the script named by LARKSPUR_INPUT_SCRIPT, once; a script that
// cannot be read ends the process with exit code 2.
void StartInputScriptFromEnvironment();
// A script from LARKSPUR_INPUT_SCRIPT runs and has not finished.
bool InputScriptActive();
