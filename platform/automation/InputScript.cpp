/*
 * Parses a command script and runs it one step per message-loop timer. Parse turns each line into
 * a command through the command table. Start counts the script as running and queues the first
 * Step. Each Step does one of two things. A wait or hold reschedules itself, or a command advances
 * next_, queues the following step and then runs. A failure, or the end of the list, ends the
 * script through SetFinished. The shared alive_ flag lets queued timers notice that the script has
 * been destroyed.
 */
#include "platform/automation/InputScript.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/automation/InputInjection.h"
#include "platform/core/Clock.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/SysUtils.h"
#include "platform/display/Display.h"
#include "platform/ui/ScriptedRun.h"

namespace {

// A window's or control's state, as wait names it.
bool InState(const std::string& window, const std::string& state) {
  // "closed" is answered by ScriptTargetClosed without looking the target up.
  if (state == "closed") return ScriptTargetClosed(window);
  const TScriptTarget target = FindScriptTarget(window);
  if (state == "visible") return target.Shown();
  if (state == "hidden") return !target.Shown();
  if (state == "enabled") return target.Found() && target.Enabled();
  // Any state other than the four named above is treated as disabled.
  return target.Found() && !target.Enabled();  // disabled
}

}  // namespace

// On a parse error, commands_ keeps only the lines read before the failing one.
bool TInputScript::Parse(const std::string& text, std::string& error) {
  commands_.clear();
  std::stringstream in(text);
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    // Removes the carriage return left by CRLF line endings.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    // Words are read from the untrimmed line. The trimmed text is kept only for the ok and fail
    // reports.
    TScriptLine words(line);
    TCommand c;
    c.line = lineNumber;
    c.source = trimmed;
    c.verb = LowerCase(words.Verb());
    const TScriptCommandKind* kind = FindScriptCommand(c.verb);
    std::string why = kind == nullptr ? "unknown command " + words.Verb() : kind->read(words, c);
    // Leftover words are an error unless the command takes the rest of the line.
    if (why.empty() && words.More() && !kind->takesRest) why = "too many words";
    if (!why.empty()) {
      error = "line " + IntToStr(lineNumber) + ": " + why;
      return false;
    }
    commands_.push_back(c);
  }
  return true;
}

// Timer callbacks already queued see false and skip Step.
TInputScript::~TInputScript() {
  *alive_ = false;
  if (counted_) CountRunningInputScript(-1);
}

// counted_ is cleared so the running-script count drops only once, even if the destructor runs
// later.
void TInputScript::SetFinished() {
  finished_ = true;
  if (counted_) CountRunningInputScript(-1);
  counted_ = false;
}

void TInputScript::Start() {
  next_ = 0;
  finished_ = false;
  holding_ = false;
  deadline_ = 0;
  if (!counted_) CountRunningInputScript(+1);
  counted_ = true;
  Next();
}

void TInputScript::Next(unsigned delayMs) {
  // Through the timer queue even without a delay: what the last command
  // posted (painting, composition) runs first.
  std::shared_ptr<bool> alive = alive_;
  // The id is shared into the callback so that the callback can kill its own timer, making it fire
  // once. The delay is at least 1 ms.
  auto id = std::make_shared<TTimerId>(0);
  *id = MainLoop().SetTimer(std::max(delayMs, 1u), [this, alive, id] {
    MainLoop().KillTimer(*id);
    if (*alive) Step();
  });
}

void TInputScript::Report(const TCommand& command) {
  const std::string line = "ok " + IntToStr(command.line) + " " + command.source;
  if (OnReport) {
    OnReport(line);
    return;
  }
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

void TInputScript::Fail(const TCommand& command, const std::string& why) {
  SetFinished();
  const std::string message = "fail " + IntToStr(command.line) + " " + command.source + ": " + why;
  if (!FailurePicture.empty()) Display().SaveScreenPng(FailurePicture);
  if (OnFailure) {
    OnFailure(message);
    return;
  }
  std::fprintf(stderr, "%s\n", message.c_str());
  // _exit flushes no streams and runs no atexit handlers, so every stream is flushed here and
  // EndOfProgram is not reached.
  std::fflush(nullptr);
  _exit(2);
}

void TInputScript::ProgramEnded() {
  if (finished_) return;
  // The end of the program closes its windows: the waits for that left at
  // the end (the program ended before their next look) are done.
  while (next_ < commands_.size() && !holding_) {
    const TCommand& c = commands_[next_];
    const bool closing = (c.verb == "wait" || c.verb == "waitclosed") && (c.target == "closed" || c.target == "hidden");
    if (!closing) break;
    Report(c);
    ++next_;
  }
  if (next_ < commands_.size()) Fail(commands_[next_], "the program ended");
}

void TInputScript::Step() {
  if (finished_) return;
  if (next_ >= commands_.size()) {
    SetFinished();
    if (OnFinished) OnFinished();
    return;
  }
  const TCommand command = commands_[next_];
  if (StepWaiting(command)) return;
  // The next step is queued before the command runs: a command that opens a
  // modal window returns only when it closes, and the modal loop runs the
  // rest of the script meanwhile.
  ++next_;
  Next(0);
  Run(command);
}

// The commands that take time: waits, and a hold until its release.
bool TInputScript::StepWaiting(const TCommand& c) {
  const bool waiting = c.verb == "wait" || c.verb == "waitwindow" || c.verb == "waitclosed";
  // On its first visit, hold presses the button and waits MS milliseconds. On the next visit
  // holding_ is set, so Step runs it as a command and Run releases the button. numbers[0] is MS,
  // and numbers[1] and numbers[2] are X and Y.
  if (c.verb == "hold" && !holding_) {
    const TScriptTarget target = FindScriptTarget(c.window);
    if (!target.Shown()) {
      Fail(c, c.window + (target.Found() ? " is not shown" : " is not there"));
      return true;
    }
    holding_ = true;
    holdAt_ = c.numbers.size() == 3 ? target.At({c.numbers[1], c.numbers[2]}) : target.Centre();
    InjectMouseMove(holdAt_);
    InjectMouseButton(TPointerButton::Left, true, holdAt_);
    Next(unsigned(std::max(c.numbers[0], 0)));
    return true;
  }
  if (!waiting) return false;
  unsigned delay = 0;
  bool retry = false;
  if (!RunWait(c, delay, retry)) return true;
  // On a retry next_ and deadline_ stay unchanged, so the same wait is looked at again.
  if (!retry) {
    ++next_;
    deadline_ = 0;
    Report(c);
  }
  Next(delay);
  return true;
}

bool TInputScript::RunWait(const TCommand& c, unsigned& delayMs, bool& retry) {
  // An empty target means a plain "wait MS".
  if (c.target.empty()) {
    delayMs = unsigned(std::max(c.numbers[0], 0));
    return true;
  }
  if (InState(c.window, c.target)) return true;
  // The deadline is set on the first look only. For example, "wait W visible 10000" looks every 20
  // ms until 10 s have passed since that look.
  if (deadline_ == 0) deadline_ = NowMs() + uint64_t(std::max(c.numbers[0], 0));
  if (NowMs() >= deadline_) {
    Fail(c, c.window + " is not " + c.target + " after " + IntToStr(c.numbers[0]) + " ms");
    return false;
  }
  retry = true;
  delayMs = 20;
  return true;
}

bool TInputScript::Run(const TCommand& c) {
  if (c.verb == "hold") {  // the release, once the time is up
    holding_ = false;
    Report(c);
    InjectMouseButton(TPointerButton::Left, false, holdAt_);
    return true;
  }
  // Parse stores only verbs found in the table, so this lookup cannot be null.
  const TScriptCommandKind& kind = *FindScriptCommand(c.verb);
  TScriptTarget target;
  // Commands without a window, or whose kind ignores the target, run with an empty target.
  if (!c.window.empty() && kind.targetUse != TScriptTargetUse::None) {
    target = FindScriptTarget(c.window);
    if (!target.Found()) {
      Fail(c, "no window " + c.window);
      return false;
    }
    if (kind.targetUse == TScriptTargetUse::Shown && !target.Shown()) {
      Fail(c, c.window + " is not shown");
      return false;
    }
  }
  // The callback lets the command write its ok line at the moment it chooses.
  const std::string why = kind.run(c, target, [&] { Report(c); });
  if (!why.empty()) {
    Fail(c, why);
    return false;
  }
  return true;
}

namespace {
TInputScript* gEnvironmentScript = nullptr;

void EndOfProgram() {
  if (gEnvironmentScript != nullptr) gEnvironmentScript->ProgramEnded();
}
}  // namespace

void StartInputScriptFromEnvironment() {
  // Runs once per process, even if it is called again.
  static bool started = false;
  if (started) return;
  started = true;
  const char* path = std::getenv("LARKSPUR_INPUT_SCRIPT");
  if (path == nullptr || *path == '\0') return;
  // The script is never deleted, so EndOfProgram can still reach it at exit.
  TInputScript* script = gEnvironmentScript = new TInputScript;
  script->FailurePicture = std::string(path) + ".fail.png";
  std::string error;
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  // A file that failed to open is detected here, after the empty read.
  if (!file.is_open()) {
    error = std::string("cannot read ") + path;
  } else if (!script->Parse(text.str(), error)) {
    error = std::string(path) + ", " + error;
  }
  if (!error.empty()) {
    std::fprintf(stderr, "input script: %s\n", error.c_str());
    std::fflush(nullptr);
    _exit(2);
  }
  // The exit handler is registered only for a script that parsed.
  std::atexit(EndOfProgram);
  script->Start();
}
