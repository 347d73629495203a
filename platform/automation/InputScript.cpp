#include "platform/automation/InputScript.h"

#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/automation/InputInjection.h"
#include "platform/automation/InputScriptTargets.h"
#include "platform/automation/WindowTreeDump.h"
#include "platform/core/Clock.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/SysUtils.h"
#include "platform/display/Display.h"
#include "platform/ui/ScriptedRun.h"
#include "platform/ui/Window.h"

namespace {

const std::map<std::string, WORD>& KeyNames() {
  static const auto* names = new std::map<std::string, WORD>{
      {"ENTER", VK_RETURN},   {"RETURN", VK_RETURN}, {"ESCAPE", VK_ESCAPE}, {"ESC", VK_ESCAPE},
      {"TAB", VK_TAB},        {"SPACE", VK_SPACE},   {"BACKSPACE", VK_BACK}, {"DELETE", VK_DELETE},
      {"INSERT", VK_INSERT},  {"HOME", VK_HOME},     {"END", VK_END},       {"PAGEUP", VK_PRIOR},
      {"PAGEDOWN", VK_NEXT},  {"LEFT", VK_LEFT},     {"RIGHT", VK_RIGHT},   {"UP", VK_UP},
      {"DOWN", VK_DOWN},
  };
  return *names;
}

struct TKeyStroke {
  bool shift = false, control = false, alt = false;
  WORD vk = 0;
  std::string text;
};

bool ParseKey(const std::string& name, TKeyStroke& key) {
  std::stringstream in(name);
  std::vector<std::string> parts;
  for (std::string part; std::getline(in, part, '+');) parts.push_back(part);
  if (parts.empty() || parts.back().empty()) return false;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    const std::string m = UpperCase(parts[i]);
    if (m == "SHIFT") key.shift = true;
    else if (m == "CTRL" || m == "CONTROL") key.control = true;
    else if (m == "ALT") key.alt = true;
    else return false;
  }
  const std::string k = parts.back();
  const std::string upper = UpperCase(k);
  if (k.size() == 1 && std::isalnum(static_cast<unsigned char>(k[0]))) {
    key.vk = WORD(static_cast<unsigned char>(upper[0]));
    if (!key.control && !key.alt) key.text = key.shift ? upper : LowerCase(k);
    return true;
  }
  if (upper.size() >= 2 && upper[0] == 'F') {
    int n = 0;
    if (TryStrToInt(upper.substr(1), n) && n >= 1 && n <= 12) {
      key.vk = WORD(VK_F1 + n - 1);
      return true;
    }
  }
  auto it = KeyNames().find(upper);
  if (it == KeyNames().end()) return false;
  key.vk = it->second;
  if (key.vk == VK_SPACE && !key.control && !key.alt) key.text = " ";
  return true;
}

void PressKey(const TKeyStroke& key) {
  if (key.shift) InjectKey(VK_SHIFT, true);
  if (key.control) InjectKey(VK_CONTROL, true);
  if (key.alt) InjectKey(VK_MENU, true);
  InjectKeyPress(key.vk, key.text);
  if (key.alt) InjectKey(VK_MENU, false);
  if (key.control) InjectKey(VK_CONTROL, false);
  if (key.shift) InjectKey(VK_SHIFT, false);
}

// Splits a line into words; a word in double quotes may hold blanks. ends
// gets where each word ends in the line.
std::vector<std::string> Words(const std::string& line, std::vector<size_t>* ends = nullptr) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size()) break;
    std::string word;
    bool quoted = false;
    while (i < line.size() && (quoted || !std::isspace(static_cast<unsigned char>(line[i])))) {
      if (line[i] == '"') {
        quoted = !quoted;
      } else {
        word += line[i];
      }
      ++i;
    }
    words.push_back(word);
    if (ends != nullptr) ends->push_back(i);
  }
  return words;
}

// The text of a line after its first count words, trimmed; one pair of
// double quotes around all of it is taken off.
std::string RestOfLine(const std::string& line, size_t count) {
  std::vector<size_t> ends;
  Words(line, &ends);
  if (count > ends.size() || count == 0) return count == 0 ? Trim(line) : std::string();
  std::string rest = Trim(line.substr(ends[count - 1]));
  if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
  return rest;
}

bool IsNumber(const std::string& word) {
  int value = 0;
  return TryStrToInt(word, value);
}

bool IsButtonName(const std::string& word) {
  const std::string b = LowerCase(word);
  return b == "left" || b == "right" || b == "middle";
}

const char* const kStates[] = {"visible", "hidden", "enabled", "disabled", "closed"};

bool IsState(const std::string& word) {
  return std::find(std::begin(kStates), std::end(kStates), LowerCase(word)) != std::end(kStates);
}

TPointerButton ButtonNamed(const std::string& name) {
  const std::string n = LowerCase(name);
  if (n == "right") return TPointerButton::Right;
  if (n == "middle") return TPointerButton::Middle;
  return TPointerButton::Left;
}

// A window's or control's state, as wait names it.
bool InState(const std::string& window, const std::string& state) {
  if (state == "closed") return ScriptTargetClosed(window);
  const TScriptTarget target = FindScriptTarget(window);
  if (state == "visible") return target.Shown();
  if (state == "hidden") return !target.Shown();
  if (state == "enabled") return target.Found() && target.Enabled();
  return target.Found() && !target.Enabled();  // disabled
}

}  // namespace

bool TInputScript::Parse(const std::string& text, std::string& error) {
  commands_.clear();
  std::stringstream in(text);
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    std::vector<std::string> words = Words(trimmed);
    TCommand c;
    c.line = lineNumber;
    c.source = trimmed;
    c.verb = LowerCase(words[0]);
    auto bad = [&](const std::string& why) {
      error = "line " + IntToStr(lineNumber) + ": " + why;
      return false;
    };
    auto rest = [&] {
      const size_t at = trimmed.find_first_of(" \t");
      return at == std::string::npos ? std::string() : Trim(trimmed.substr(at + 1));
    };
    size_t w = 1;
    auto numbers = [&](size_t count) {
      for (size_t i = 0; i < count; ++i, ++w) {
        int value = 0;
        if (w >= words.size() || !TryStrToInt(words[w], value)) return false;
        c.numbers.push_back(value);
      }
      return true;
    };
    auto window = [&] {
      if (w >= words.size() || !IsScriptWindowWord(words[w])) return false;
      c.window = words[w++];
      return true;
    };
    if (c.verb == "move") {
      if (!numbers(2)) return bad("move needs X Y");
    } else if (c.verb == "click" || c.verb == "dblclick" || c.verb == "press" || c.verb == "release") {
      if (w < words.size() && !IsNumber(words[w])) window();
      if (w < words.size() && IsNumber(words[w]) ? !numbers(2) : c.window.empty())
        return bad(c.verb + " needs coordinates");
      if (w < words.size()) {
        if (!IsButtonName(words[w])) return bad("unknown button " + words[w]);
        c.text = LowerCase(words[w++]);
      }
    } else if (c.verb == "drag") {
      if (w < words.size() && !IsNumber(words[w])) window();
      if (!c.window.empty() && w < words.size() && IsComponentPath(words[w])) {
        c.target = words[w++];
      } else if (!numbers(4)) {
        return bad("drag needs coordinates or two windows");
      }
    } else if (c.verb == "hold") {
      if (!window() || !numbers(1)) return bad("hold needs a window and milliseconds");
      if (w < words.size() && !numbers(2)) return bad("hold needs coordinates");
    } else if (c.verb == "pick") {
      if (!window()) return bad("pick needs a window");
      c.text = RestOfLine(trimmed, w);
      if (c.text.empty()) return bad("pick needs the item");
    } else if (c.verb == "expect") {
      const size_t arrow = w < words.size() ? words[w].rfind("->") : std::string::npos;
      if (arrow == std::string::npos || !IsComponentPath(words[w].substr(0, arrow)))
        return bad("expect needs PATH->PROPERTY");
      c.window = words[w].substr(0, arrow);
      c.target = words[w].substr(arrow + 2);
      c.text = RestOfLine(trimmed, w + 1);
    } else if (c.verb == "key") {
      if (words.size() < 2) return bad("key needs a key name");
      for (size_t i = 1; i < words.size(); ++i) {
        TKeyStroke k;
        if (!ParseKey(words[i], k)) return bad("unknown key " + words[i]);
      }
      c.text = rest();
    } else if (c.verb == "type" || c.verb == "echo") {
      const size_t at = line.find(words[0]) + words[0].size();
      c.text = at < line.size() ? line.substr(at + 1) : "";
    } else if (c.verb == "wait") {
      if (w < words.size() && !IsNumber(words[w])) {
        if (!window() || w >= words.size() || !IsState(words[w]))
          return bad("wait needs a window and visible, hidden, enabled, disabled or closed");
        c.target = LowerCase(words[w++]);
        if (w < words.size() && !numbers(1)) return bad("bad timeout");
        if (c.numbers.empty()) c.numbers.push_back(10000);
      } else if (!numbers(1)) {
        return bad("wait needs milliseconds");
      }
    } else if (c.verb == "waitwindow" || c.verb == "waitclosed" || c.verb == "close") {
      if (!window()) return bad(c.verb + " needs a window");
      if (c.verb != "close" && w < words.size() && !numbers(1)) return bad("bad timeout");
      if (c.numbers.empty()) c.numbers.push_back(10000);
      c.target = c.verb == "waitwindow" ? "visible" : "closed";
    } else if (c.verb == "save" || c.verb == "saveshown" || c.verb == "dump") {
      c.text = rest();
      if (c.text.empty()) return bad(c.verb + " needs a file name");
    } else if (c.verb == "quit") {
    } else {
      return bad("unknown command " + words[0]);
    }
    if (w < words.size() && c.verb != "key" && c.verb != "type" && c.verb != "echo" && c.verb != "save" &&
        c.verb != "saveshown" && c.verb != "dump" && c.verb != "pick" && c.verb != "expect")
      return bad("too many words");
    commands_.push_back(c);
  }
  return true;
}

TInputScript::~TInputScript() {
  *alive_ = false;
  if (counted_) CountRunningInputScript(-1);
}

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
  if (!retry) {
    ++next_;
    deadline_ = 0;
    Report(c);
  }
  Next(delay);
  return true;
}

bool TInputScript::RunWait(const TCommand& c, unsigned& delayMs, bool& retry) {
  if (c.target.empty()) {
    delayMs = unsigned(std::max(c.numbers[0], 0));
    return true;
  }
  if (InState(c.window, c.target)) return true;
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
  TScriptTarget target;
  if (!c.window.empty() && c.verb != "expect") {
    target = FindScriptTarget(c.window);
    if (!target.Found()) {
      Fail(c, "no window " + c.window);
      return false;
    }
    if (c.verb != "close" && !target.Shown()) {
      Fail(c, c.window + " is not shown");
      return false;
    }
  }
  auto at = [&](size_t i) {
    if (c.numbers.size() <= i) return target.Centre();
    TPoint p{c.numbers[i], c.numbers[i + 1]};
    return target.Found() ? target.At(p) : p;
  };
  if (c.verb == "expect") {
    TComponent* component = FindComponentPath(c.window);
    std::string value, why;
    if (component == nullptr) {
      Fail(c, "no component " + c.window);
      return false;
    }
    if (!ReadScriptProperty(component, c.target, value, why)) {
      Fail(c, why);
      return false;
    }
    const bool contains = !c.text.empty() && c.text[0] == '~';
    const bool holds = contains ? value.find(c.text.substr(1)) != std::string::npos : value == c.text;
    if (!holds) {
      Fail(c, c.window + "->" + c.target + " is \"" + value + "\"");
      return false;
    }
    Report(c);
    return true;
  }
  if (c.verb == "pick") {
    if (!target.Enabled()) {
      Fail(c, c.window + " is disabled");
      return false;
    }
    if (target.control == nullptr) {
      Fail(c, "pick needs a component path");
      return false;
    }
    // Reported before it acts: the pick's handlers may open a modal window.
    const std::string why = PickScriptItem(target.control, c.text, [&] { Report(c); });
    if (!why.empty()) {
      Fail(c, why);
      return false;
    }
    return true;
  }
  if (c.verb == "save" || c.verb == "saveshown") {
    TDisplay& display = Display();
    if (!(c.verb == "save" ? display.SaveScreenPng(c.text) : display.SaveShownPng(c.text))) {
      Fail(c, "cannot write " + c.text);
      return false;
    }
    Report(c);
    return true;
  }
  if (c.verb == "dump") {
    if (!WriteWindowTreeListing(c.text)) {
      Fail(c, "cannot write " + c.text);
      return false;
    }
    Report(c);
    return true;
  }
  TScriptTarget dropOn;
  if (c.verb == "drag" && !c.target.empty()) {
    dropOn = FindScriptTarget(c.target);
    if (!dropOn.Shown()) {
      Fail(c, c.target + (dropOn.Found() ? " is not shown" : " is not there"));
      return false;
    }
  }
  HWND closing = target.window;
  if (auto* control = dynamic_cast<TWinControl*>(target.control)) closing = control->Handle();
  if (c.verb == "close" && closing == 0) {
    Fail(c, c.window + " is not a window");
    return false;
  }
  // The rest cannot fail now. They are reported before they act, since what
  // they cause may open a modal window that runs the following commands
  // before it returns.
  Report(c);
  if (c.verb == "move") {
    InjectMouseMove(at(0));
  } else if (c.verb == "click") {
    InjectClick(at(0), ButtonNamed(c.text));
  } else if (c.verb == "dblclick") {
    InjectDoubleClick(at(0));
  } else if (c.verb == "press" || c.verb == "release") {
    InjectMouseMove(at(0));
    InjectMouseButton(ButtonNamed(c.text), c.verb == "press", at(0));
  } else if (c.verb == "drag") {
    if (!c.target.empty()) {
      InjectDrag(target.Centre(), dropOn.Centre());
    } else {
      InjectDrag(at(0), at(2));
    }
  } else if (c.verb == "key") {
    for (const std::string& word : Words(c.text)) {
      TKeyStroke key;
      ParseKey(word, key);
      PressKey(key);
    }
  } else if (c.verb == "type") {
    InjectText(c.text);
  } else if (c.verb == "close") {
    PostMessageA(closing, WM_CLOSE, 0, 0);
  } else if (c.verb == "echo") {
    std::printf("%s\n", c.text.c_str());
    std::fflush(stdout);
  } else if (c.verb == "quit") {
    MainLoop().Terminate();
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
  static bool started = false;
  if (started) return;
  started = true;
  const char* path = std::getenv("LARKSPUR_INPUT_SCRIPT");
  if (path == nullptr || *path == '\0') return;
  TInputScript* script = gEnvironmentScript = new TInputScript;
  script->FailurePicture = std::string(path) + ".fail.png";
  std::string error;
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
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
  std::atexit(EndOfProgram);
  script->Start();
}
