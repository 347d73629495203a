// The input script's commands, one entry each in a table: how its line is
// read and what it does. The script (InputScript.h) reads lines and runs
// what they say through this table; the waits and the hold, which take time
// across turns of the message loop, the script runs itself.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/automation/InputScriptTargets.h"

struct TScriptCommand {
  int line = 0;
  std::string source;  // the line as written
  std::string verb;
  std::string window;  // class:..., caption:... or a path, or empty
  std::string target;  // the second window of a drag, a wait's state
  std::vector<int> numbers;
  std::string text;    // key names, text to type, file name, button, item
};

// A command's line as it is read: its words, the next one to read, and the
// line itself for the commands that take the rest of it as text.
class TScriptLine {
 public:
  // line: as written, without its line break; it holds a command.
  explicit TScriptLine(const std::string& line);

  const std::string& Verb() const { return words_[0]; }
  bool More() const { return next_ < words_.size(); }
  const std::string& Peek() const { return words_[next_]; }
  const std::string& Take() { return words_[next_++]; }
  // The next count words as numbers into command.numbers; false when one
  // is missing or not a number.
  bool Numbers(size_t count, TScriptCommand& command);
  // The next word as command.window, when it names a window or control.
  bool Window(TScriptCommand& command);
  // The line after the verb, trimmed, as the key command reads it.
  std::string AfterVerb() const;
  // The line after the verb's first blank, untrimmed, as type and echo
  // take it.
  std::string TextAfterVerb() const;
  // The line after the words read so far, trimmed; one pair of double
  // quotes around all of it is taken off.
  std::string RestOfLine() const;

 private:
  std::string line_, trimmed_;
  std::vector<std::string> words_;
  size_t next_ = 1;
};

// Which window a command needs found before it runs.
enum class TScriptTargetUse {
  Shown,  // a named window or control must be there and shown
  Any,    // it must be there (close)
  None,   // the command finds what it names itself (expect)
};

struct TScriptCommandKind {
  const char* name;
  // The rest of the line is the command's text: more words are no error.
  bool takesRest;
  TScriptTargetUse targetUse;
  // Reads the command's words after its verb; why it cannot, or "".
  std::string (*read)(TScriptLine& line, TScriptCommand& command);
  // Does it: calls report once it cannot fail any more, before it acts
  // (what it causes may open a modal window that runs the commands after
  // it); returns why it failed, or "". Empty for the commands the script
  // runs itself (the waits, the hold).
  std::string (*run)(const TScriptCommand& command, const TScriptTarget& target,
                     const std::function<void()>& report);
};

// The command of that name (lower case); nullptr when there is none.
const TScriptCommandKind* FindScriptCommand(const std::string& verb);
