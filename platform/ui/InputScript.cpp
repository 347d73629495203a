/*
 * Runs a line-based input script. Parse turns the text into commands, checking each verb's
 * arguments, and Start runs them one main-loop timer tick at a time through Step and Run. Run
 * injects mouse and key input, waits, polls for windows, saves screenshots, closes windows, prints
 * text or ends the main loop. Window waits poll again every 20 ms until a deadline, and every
 * other command queues its successor before it runs. A failure goes to OnFailure, or else it is
 * printed and the process exits with status 2, and StartInputScriptFromEnvironment runs at most
 * one script from the file named in LARKSPUR_INPUT_SCRIPT.
 */
#include "platform/ui/InputScript.h"

#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/Clock.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/SysUtils.h"
#include "platform/display/Display.h"
#include "platform/ui/InputInjection.h"
#include "platform/ui/Window.h"

namespace {

// The prefix comparison ignores case.
bool StartsWithText(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

const std::map<std::string, WORD>& KeyNames() {
  // Allocated once and never deleted; names are looked up in upper case.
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
  // A name such as "ctrl+shift+F5" is split on '+'. Every part but the last must be a modifier and
  // the last must be a key; an empty name or an empty last part fails.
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
  // A single letter or digit uses its upper-case code as vk and carries text only without Control
  // and Alt: "a" types "a", "shift+a" types "A", and "ctrl+a" types nothing.
  if (k.size() == 1 && std::isalnum(static_cast<unsigned char>(k[0]))) {
    key.vk = WORD(static_cast<unsigned char>(upper[0]));
    if (!key.control && !key.alt) key.text = key.shift ? upper : LowerCase(k);
    return true;
  }
  // Only F1 to F12 are accepted here, and they carry no text; other names starting with F go on to
  // the name table.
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
  // Space types a blank unless Control or Alt is held; other named keys carry no text.
  if (key.vk == VK_SPACE && !key.control && !key.alt) key.text = " ";
  return true;
}

void PressKey(const TKeyStroke& key) {
  // Modifiers go down as Shift, Control, Alt and come up in reverse order around the key.
  if (key.shift) InjectKey(VK_SHIFT, true);
  if (key.control) InjectKey(VK_CONTROL, true);
  if (key.alt) InjectKey(VK_MENU, true);
  InjectKeyPress(key.vk, key.text);
  if (key.alt) InjectKey(VK_MENU, false);
  if (key.control) InjectKey(VK_CONTROL, false);
  if (key.shift) InjectKey(VK_SHIFT, false);
}

// Splits a line into words; a word in double quotes may hold blanks.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size()) break;
    std::string word;
    bool quoted = false;
    // Quotes toggle and are dropped, so blanks inside them stay in the word: a"b c"d gives ab cd,
    // and an unclosed quote runs to the end of the line.
    while (i < line.size() && (quoted || !std::isspace(static_cast<unsigned char>(line[i])))) {
      if (line[i] == '"') {
        quoted = !quoted;
      } else {
        word += line[i];
      }
      ++i;
    }
    words.push_back(word);
  }
  return words;
}

bool IsWindowWord(const std::string& word) {
  return StartsWithText(word, "class:") || StartsWithText(word, "caption:");
}

HWND FindScriptWindow(const std::string& spec) {
  const size_t colon = spec.find(':');
  // Everything after the first colon is the name; "class:" searches by class and anything else by
  // caption.
  const std::string value = spec.substr(colon + 1);
  if (StartsWithText(spec, "class:")) return FindWindowA(value.c_str(), nullptr);
  return FindWindowA(nullptr, value.c_str());
}

TPointerButton ButtonNamed(const std::string& name) {
  const std::string n = LowerCase(name);
  if (n == "right") return TPointerButton::Right;
  if (n == "middle") return TPointerButton::Middle;
  // Any unknown name means the left button.
  return TPointerButton::Left;
}

}  // namespace

bool TInputScript::Parse(const std::string& text, std::string& error) {
  // Earlier commands are dropped first. Parsing stops at the first bad line with error set to
  // "line N: why", keeping the commands parsed before it.
  commands_.clear();
  std::stringstream in(text);
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string trimmed = Trim(line);
    // Blank lines and '#' lines are skipped but still counted for line numbers.
    if (trimmed.empty() || trimmed[0] == '#') continue;
    std::vector<std::string> words = Words(trimmed);
    TCommand c;
    c.line = lineNumber;
    c.verb = LowerCase(words[0]);
    auto bad = [&](const std::string& why) {
      error = "line " + IntToStr(lineNumber) + ": " + why;
      return false;
    };
    // The text after the first blank or tab of the trimmed line, trimmed again.
    auto rest = [&] {
      const size_t at = trimmed.find_first_of(" \t");
      return at == std::string::npos ? std::string() : Trim(trimmed.substr(at + 1));
    };
    size_t w = 1;
    // Reads count integers starting at w and advances w; a missing or non-integer word fails.
    auto numbers = [&](size_t count) {
      for (size_t i = 0; i < count; ++i, ++w) {
        int value = 0;
        if (w >= words.size() || !TryStrToInt(words[w], value)) return false;
        c.numbers.push_back(value);
      }
      return true;
    };
    if (c.verb == "move") {
      if (!numbers(2)) return bad("move needs X Y");
    } else if (c.verb == "click" || c.verb == "dblclick" || c.verb == "press" || c.verb == "release" ||
               c.verb == "drag") {
      // An optional window word before the coordinates makes them client coordinates of that
      // window in Run.
      if (w < words.size() && IsWindowWord(words[w])) c.window = words[w++];
      if (!numbers(c.verb == "drag" ? 4 : 2)) return bad(c.verb + " needs coordinates");
      // An optional button is stored in lower case, and any words after it are ignored.
      if (w < words.size()) {
        const std::string b = LowerCase(words[w]);
        if (b != "left" && b != "right" && b != "middle") return bad("unknown button " + words[w]);
        c.text = b;
      }
    } else if (c.verb == "key") {
      if (words.size() < 2) return bad("key needs a key name");
      // Every key word is checked here, so Run can parse them again without checking the results.
      for (size_t i = 1; i < words.size(); ++i) {
        TKeyStroke k;
        if (!ParseKey(words[i], k)) return bad("unknown key " + words[i]);
      }
      c.text = rest();
    } else if (c.verb == "type" || c.verb == "echo") {
      // type and echo keep the raw line after the verb and one separating character, blanks and
      // quotes included: "type   hi" keeps "  hi".
      const size_t at = line.find(words[0]) + words[0].size();
      c.text = at < line.size() ? line.substr(at + 1) : "";
    } else if (c.verb == "wait") {
      if (!numbers(1)) return bad("wait needs milliseconds");
    } else if (c.verb == "waitwindow" || c.verb == "waitclosed" || c.verb == "close") {
      if (w >= words.size() || !IsWindowWord(words[w])) return bad(c.verb + " needs class:NAME or caption:TEXT");
      c.window = words[w++];
      // close takes no timeout, while the wait verbs accept an optional one; all three default to
      // 10000 ms.
      if (c.verb != "close" && w < words.size() && !numbers(1)) return bad("bad timeout");
      if (c.numbers.empty()) c.numbers.push_back(10000);
    } else if (c.verb == "save" || c.verb == "saveshown") {
      c.text = rest();
      if (c.text.empty()) return bad(c.verb + " needs a file name");
    } else if (c.verb == "quit") {
    } else {
      return bad("unknown command " + words[0]);
    }
    commands_.push_back(c);
  }
  return true;
}

void TInputScript::Start() {
  // Restarting resets the position and the finished flag.
  next_ = 0;
  finished_ = false;
  Next();
}

void TInputScript::Next(unsigned delayMs) {
  // Through the timer queue even without a delay: what the last command
  // posted (painting, composition) runs first.
  std::shared_ptr<bool> alive = alive_;
  // The timer id is shared with its callback so the callback can kill its own timer and fire once.
  // The step runs only while the shared alive flag is true.
  auto id = std::make_shared<TTimerId>(0);
  *id = MainLoop().SetTimer(std::max(delayMs, 1u), [this, alive, id] {
    MainLoop().KillTimer(*id);
    if (*alive) Step();
  });
}

void TInputScript::Fail(const TCommand& command, const std::string& why) {
  // Finished is set first, so any queued step does nothing.
  finished_ = true;
  const std::string message = "input script, line " + IntToStr(command.line) + ": " + why;
  if (OnFailure) {
    OnFailure(message);
    return;
  }
  std::fprintf(stderr, "%s\n", message.c_str());
  std::fflush(nullptr);
  // _exit skips atexit handlers and static destructors, so every stream is flushed just before.
  _exit(2);
}

void TInputScript::Step() {
  if (finished_) return;
  if (next_ >= commands_.size()) {
    finished_ = true;
    if (OnFinished) OnFinished();
    return;
  }
  const TCommand command = commands_[next_];
  // Waiting verbs run before anything is queued. A retry keeps next_ on the same command and polls
  // again after the delay, while success moves on and clears the deadline for the next wait.
  if (command.verb == "wait" || command.verb == "waitwindow" || command.verb == "waitclosed") {
    unsigned delay = 0;
    bool retry = false;
    // A failed wait has finished the script, so nothing more is queued.
    if (!Run(command, delay, retry)) return;
    if (!retry) {
      ++next_;
      deadline_ = 0;
    }
    Next(delay);
    return;
  }
  // The next step is queued before the command runs: a command that opens a
  // modal window returns only when it closes, and the modal loop runs the
  // rest of the script meanwhile.
  ++next_;
  Next(0);
  unsigned delay = 0;
  bool retry = false;
  // The result is not needed here: a failure has already finished the script.
  Run(command, delay, retry);
}

bool TInputScript::Run(const TCommand& c, unsigned& delayMs, bool& retry) {
  HWND window = 0;
  // The wait verbs look the window up on each poll, since its absence is what they wait on rather
  // than an error.
  if (!c.window.empty() && c.verb != "waitwindow" && c.verb != "waitclosed") {
    window = FindScriptWindow(c.window);
    if (window == 0) {
      Fail(c, "no window " + c.window);
      return false;
    }
  }
  // at(i) takes the numbers at i and i + 1; with a window they are its client coordinates,
  // converted to the desktop.
  auto at = [&](size_t i) {
    TPoint p{c.numbers[i], c.numbers[i + 1]};
    return window != 0 ? ClientPointOnDesktop(window, p) : p;
  };
  if (c.verb == "move") {
    InjectMouseMove(at(0));
  } else if (c.verb == "click") {
    InjectClick(at(0), ButtonNamed(c.text));
  } else if (c.verb == "dblclick") {
    // The double click is injected without the parsed button name.
    InjectDoubleClick(at(0));
  } else if (c.verb == "press" || c.verb == "release") {
    // The pointer moves first so the button event lands at the given point.
    InjectMouseMove(at(0));
    InjectMouseButton(ButtonNamed(c.text), c.verb == "press", at(0));
  } else if (c.verb == "drag") {
    InjectDrag(at(0), at(2));
  } else if (c.verb == "key") {
    for (const std::string& word : Words(c.text)) {
      TKeyStroke key;
      // The results are ignored because Parse already accepted every word.
      ParseKey(word, key);
      PressKey(key);
    }
  } else if (c.verb == "type") {
    InjectText(c.text);
  } else if (c.verb == "wait") {
    // A negative wait becomes 0, and Next then waits 1 ms.
    delayMs = unsigned(std::max(c.numbers[0], 0));
  } else if (c.verb == "waitwindow" || c.verb == "waitclosed") {
    const bool shown = FindScriptWindow(c.window) != 0;
    if (shown != (c.verb == "waitwindow")) {
      // The deadline is fixed on the first poll and cleared by Step on success, so the timeout
      // counts from the first check.
      if (deadline_ == 0) deadline_ = NowMs() + uint64_t(std::max(c.numbers[0], 0));
      if (NowMs() >= deadline_) {
        Fail(c, c.window + (c.verb == "waitwindow" ? " did not come" : " did not close"));
        return false;
      }
      retry = true;
      delayMs = 20;
    }
  } else if (c.verb == "save" || c.verb == "saveshown") {
    TDisplay& display = Display();
    if (!(c.verb == "save" ? display.SaveScreenPng(c.text) : display.SaveShownPng(c.text))) {
      Fail(c, "cannot write " + c.text);
      return false;
    }
  } else if (c.verb == "close") {
    PostMessageA(window, WM_CLOSE, 0, 0);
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
}

// True only while a script started from the environment exists and has not finished.
bool InputScriptActive() { return gEnvironmentScript != nullptr && !gEnvironmentScript->Finished(); }

void StartInputScriptFromEnvironment() {
  // Only the first call reads the environment, even when no script is set.
  static bool started = false;
  if (started) return;
  started = true;
  const char* path = std::getenv("LARKSPUR_INPUT_SCRIPT");
  if (path == nullptr || *path == '\0') return;
  TInputScript* script = gEnvironmentScript = new TInputScript;
  std::string error;
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  // A file that cannot be opened, or a parse error prefixed with the path, is printed and ends the
  // process with status 2 before anything runs.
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
  script->Start();
}
