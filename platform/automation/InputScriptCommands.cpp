/*
 * Reads each script line into a TScriptCommand and runs it through a table that pairs every verb
 * with a reader and a runner. TScriptLine splits the trimmed line into words, where double quotes
 * may group blanks, and starts reading after the verb. The readers consume words with Peek, Take,
 * Numbers and Window and fill in window, target, numbers and text. The runners get that command
 * and the target the caller found, call report just before they act, and then inject input, write
 * a file, post a close, print or stop the main loop. Key names are checked when a line is read and
 * parsed again from the saved text when it runs.
 */
#include "platform/automation/InputScriptCommands.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <sstream>

#include "platform/automation/InputInjection.h"
#include "platform/automation/WindowTreeDump.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/SysUtils.h"
#include "platform/display/Display.h"
#include "platform/ui/Window.h"

namespace {

// ---- Words, keys, buttons and states as the script writes them ----

const std::map<std::string, WORD>& KeyNames() {
  // Built on first call and never destroyed, so lookups stay valid even during static shutdown.
  static const auto* names = new std::map<std::string, WORD>{
      {"ENTER", VK_RETURN},   {"RETURN", VK_RETURN}, {"ESCAPE", VK_ESCAPE}, {"ESC", VK_ESCAPE},
      {"TAB", VK_TAB},        {"SPACE", VK_SPACE},   {"BACKSPACE", VK_BACK}, {"DELETE", VK_DELETE},
      {"INSERT", VK_INSERT},  {"HOME", VK_HOME},     {"END", VK_END},       {"PAGEUP", VK_PRIOR},
      {"PAGEDOWN", VK_NEXT},  {"LEFT", VK_LEFT},     {"RIGHT", VK_RIGHT},   {"UP", VK_UP},
      {"DOWN", VK_DOWN},
  };
  return *names;
}

// One key press with the modifiers held around it; text is what the press types, and it stays
// empty for control or alt combinations and for named keys other than space.
struct TKeyStroke {
  bool shift = false, control = false, alt = false;
  WORD vk = 0;
  std::string text;
};

// Every part before the last '+' must be a modifier. "ctrl+shift+a" gives control, shift, vk 'A'
// and no text. "shift+a" gives vk 'A' and text "A". An empty last part, as in "+" or "a++", fails.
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
  // A letter's or digit's virtual key equals its upper-case character code, so "a" and "A" both
  // give 'A'. A lone "F" is also taken here, as a letter.
  if (k.size() == 1 && std::isalnum(static_cast<unsigned char>(k[0]))) {
    key.vk = WORD(static_cast<unsigned char>(upper[0]));
    if (!key.control && !key.alt) key.text = key.shift ? upper : LowerCase(k);
    return true;
  }
  // F1 to F12 only; "F13" falls through to the name table and fails there.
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
  // Space is the only named key that also types text, and only when control and alt are not held.
  if (key.vk == VK_SPACE && !key.control && !key.alt) key.text = " ";
  return true;
}

// Modifiers go down in the order shift, control, alt and come up in reverse, so the key is pressed
// while all of them are held.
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
  // Quotes toggle grouping and are dropped, so `a"b c"d` is the single word "ab cd". An unclosed
  // quote runs to the end of the line. ends records the index just past each word, including any
  // closing quote.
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

bool IsNumber(const std::string& word) {
  int value = 0;
  return TryStrToInt(word, value);
}

bool IsButtonName(const std::string& word) {
  const std::string b = LowerCase(word);
  return b == "left" || b == "right" || b == "middle";
}

// The states a wait accepts; IsState compares them in lower case.
const char* const kStates[] = {"visible", "hidden", "enabled", "disabled", "closed"};

bool IsState(const std::string& word) {
  return std::find(std::begin(kStates), std::end(kStates), LowerCase(word)) != std::end(kStates);
}

// Any other text, including the empty text of a command written without a button, means the left
// button.
TPointerButton ButtonNamed(const std::string& name) {
  const std::string n = LowerCase(name);
  if (n == "right") return TPointerButton::Right;
  if (n == "middle") return TPointerButton::Middle;
  return TPointerButton::Left;
}

// The command's point number i (its X, then Y) in the target's client area,
// or on the desktop without a target; the target's centre without one.
TPoint PointOf(const TScriptCommand& c, const TScriptTarget& target, size_t i) {
  // Reads numbers i and i+1, so drag's second point uses i = 2. With numbers {10, 20} and a found
  // target, client point (10, 20) is turned into a desktop point; without a target the numbers are
  // desktop coordinates already.
  if (c.numbers.size() <= i) return target.Centre();
  TPoint p{c.numbers[i], c.numbers[i + 1]};
  return target.Found() ? target.At(p) : p;
}

// ---- Reading each command's words ----

std::string ReadMove(TScriptLine& in, TScriptCommand& c) {
  return in.Numbers(2, c) ? "" : "move needs X Y";
}

// click, dblclick, press, release: [WINDOW] [X Y] [BUTTON]
std::string ReadPointer(TScriptLine& in, TScriptCommand& c) {
  // A leading word that is not a number is offered as a window; Window leaves it unread when it is
  // not a window word.
  if (in.More() && !IsNumber(in.Peek())) in.Window(c);
  // The && binds before ?:. When a number follows, two numbers are required; otherwise a window
  // must have been given. So "click 10" fails, "click btnPlay" clicks the centre, and "click 5 5
  // right" is fine.
  if (in.More() && IsNumber(in.Peek()) ? !in.Numbers(2, c) : c.window.empty())
    return c.verb + " needs coordinates";
  if (in.More()) {
    // Only a button name may be left over at this point.
    if (!IsButtonName(in.Peek())) return "unknown button " + in.Peek();
    c.text = LowerCase(in.Take());
  }
  return "";
}

std::string ReadDrag(TScriptLine& in, TScriptCommand& c) {
  if (in.More() && !IsNumber(in.Peek())) in.Window(c);
  // "drag A B" with a component path as the second word stores B as the drop window. Anything else
  // needs four numbers, read as desktop or, after a window, as client coordinates.
  if (!c.window.empty() && in.More() && IsComponentPath(in.Peek())) {
    c.target = in.Take();
    return "";
  }
  return in.Numbers(4, c) ? "" : "drag needs coordinates or two windows";
}

std::string ReadHold(TScriptLine& in, TScriptCommand& c) {
  // numbers[0] becomes the milliseconds, and any X Y follow as numbers[1] and numbers[2].
  if (!in.Window(c) || !in.Numbers(1, c)) return "hold needs a window and milliseconds";
  if (in.More() && !in.Numbers(2, c)) return "hold needs coordinates";
  return "";
}

std::string ReadPick(TScriptLine& in, TScriptCommand& c) {
  if (!in.Window(c)) return "pick needs a window";
  // The item may hold blanks, and one pair of quotes around it is dropped.
  c.text = in.RestOfLine();
  return c.text.empty() ? "pick needs the item" : "";
}

std::string ReadExpect(TScriptLine& in, TScriptCommand& c) {
  // The first word is split at its last "->". "frmMain->edName->Text hello" gives path
  // "frmMain->edName", property "Text" and expected text "hello".
  const std::string word = in.More() ? in.Take() : "";
  const size_t arrow = word.rfind("->");
  if (arrow == std::string::npos || !IsComponentPath(word.substr(0, arrow))) return "expect needs PATH->PROPERTY";
  c.window = word.substr(0, arrow);
  c.target = word.substr(arrow + 2);
  c.text = in.RestOfLine();
  return "";
}

std::string ReadKey(TScriptLine& in, TScriptCommand& c) {
  if (!in.More()) return "key needs a key name";
  // Each key name is checked now, so a bad name fails when the line is read rather than partway
  // through pressing keys.
  while (in.More()) {
    TKeyStroke key;
    const std::string& name = in.Take();
    if (!ParseKey(name, key)) return "unknown key " + name;
  }
  // The whole trimmed text is stored, quotes and all; RunKey splits it into words again.
  c.text = in.AfterVerb();
  return "";
}

// type, echo: the rest of the line as written.
std::string ReadText(TScriptLine& in, TScriptCommand& c) {
  // Only the one character after the verb is skipped, so extra leading blanks and any trailing
  // blanks are typed as written.
  c.text = in.TextAfterVerb();
  return "";
}

// wait MS, or wait WINDOW STATE [MS].
std::string ReadWait(TScriptLine& in, TScriptCommand& c) {
  // A leading number, or no words at all, means a plain wait; with no words Numbers fails and the
  // error is returned.
  if (!in.More() || IsNumber(in.Peek())) return in.Numbers(1, c) ? "" : "wait needs milliseconds";
  if (!in.Window(c) || !in.More() || !IsState(in.Peek()))
    return "wait needs a window and visible, hidden, enabled, disabled or closed";
  c.target = LowerCase(in.Take());
  if (in.More() && !in.Numbers(1, c)) return "bad timeout";
  // A default of 10000 ms means numbers[0] always holds the timeout for a state wait.
  if (c.numbers.empty()) c.numbers.push_back(10000);
  return "";
}

// waitwindow, waitclosed: WINDOW [MS].
std::string ReadWaitFor(TScriptLine& in, TScriptCommand& c) {
  if (!in.Window(c)) return c.verb + " needs a window";
  if (in.More() && !in.Numbers(1, c)) return "bad timeout";
  if (c.numbers.empty()) c.numbers.push_back(10000);
  // These verbs become ordinary state waits, so the script can handle them just as it handles
  // wait.
  c.target = c.verb == "waitwindow" ? "visible" : "closed";
  return "";
}

std::string ReadClose(TScriptLine& in, TScriptCommand& c) {
  return in.Window(c) ? "" : "close needs a window";
}

// save, saveshown, dump: a file name.
std::string ReadFileName(TScriptLine& in, TScriptCommand& c) {
  // The name is the trimmed rest of the line, so it may hold blanks; quotes are kept as written.
  c.text = in.AfterVerb();
  return c.text.empty() ? c.verb + " needs a file name" : "";
}

std::string ReadNothing(TScriptLine&, TScriptCommand&) { return ""; }

// ---- Running them ----

using TReport = std::function<void()>;

std::string RunMove(const TScriptCommand& c, const TScriptTarget& target, const TReport& report) {
  report();
  InjectMouseMove(PointOf(c, target, 0));
  return "";
}

std::string RunClick(const TScriptCommand& c, const TScriptTarget& target, const TReport& report) {
  report();
  InjectClick(PointOf(c, target, 0), ButtonNamed(c.text));
  return "";
}

std::string RunDoubleClick(const TScriptCommand& c, const TScriptTarget& target, const TReport& report) {
  report();
  InjectDoubleClick(PointOf(c, target, 0));
  return "";
}

// press, release
std::string RunButton(const TScriptCommand& c, const TScriptTarget& target, const TReport& report) {
  report();
  InjectMouseMove(PointOf(c, target, 0));
  InjectMouseButton(ButtonNamed(c.text), c.verb == "press", PointOf(c, target, 0));
  return "";
}

std::string RunDrag(const TScriptCommand& c, const TScriptTarget& target, const TReport& report) {
  // With no drop window the drag runs between numbers 0-1 and numbers 2-3.
  if (c.target.empty()) {
    report();
    InjectDrag(PointOf(c, target, 0), PointOf(c, target, 2));
    return "";
  }
  // The drop window is looked up only when the drag runs, and it must be shown. report comes after
  // this check, so a failed lookup reports nothing.
  const TScriptTarget dropOn = FindScriptTarget(c.target);
  if (!dropOn.Shown()) return c.target + (dropOn.Found() ? " is not shown" : " is not there");
  report();
  InjectDrag(target.Centre(), dropOn.Centre());
  return "";
}

std::string RunPick(const TScriptCommand& c, const TScriptTarget& target, const TReport& report) {
  // class: and caption: targets carry only a handle, and a pick needs a control.
  if (!target.Enabled()) return c.window + " is disabled";
  if (target.control == nullptr) return "pick needs a component path";
  // Reported before it acts: the pick's handlers may open a modal window.
  return PickScriptItem(target.control, c.text, report);
}

std::string RunExpect(const TScriptCommand& c, const TScriptTarget&, const TReport& report) {
  // The target is ignored here; the path is looked up directly, and the component it names may be
  // shown or hidden.
  TComponent* component = FindComponentPath(c.window);
  if (component == nullptr) return "no component " + c.window;
  std::string value, why;
  if (!ReadScriptProperty(component, c.target, value, why)) return why;
  // A leading '~' means "contains": "~abc" holds when the value includes "abc", and "~" alone
  // always holds. Without it the value must match exactly, case included.
  const bool contains = !c.text.empty() && c.text[0] == '~';
  const bool holds = contains ? value.find(c.text.substr(1)) != std::string::npos : value == c.text;
  if (!holds) return c.window + "->" + c.target + " is \"" + value + "\"";
  report();
  return "";
}

std::string RunKey(const TScriptCommand& c, const TScriptTarget&, const TReport& report) {
  report();
  for (const std::string& word : Words(c.text)) {
    TKeyStroke key;
    // The result is ignored because ReadKey has already accepted every word. "ctrl+a tab" presses
    // two strokes in order.
    ParseKey(word, key);
    PressKey(key);
  }
  return "";
}

std::string RunType(const TScriptCommand& c, const TScriptTarget&, const TReport& report) {
  report();
  InjectText(c.text);
  return "";
}

// save, saveshown, dump
std::string RunWriteFile(const TScriptCommand& c, const TScriptTarget&, const TReport& report) {
  TDisplay& display = Display();
  // The verb picks the writer: save for the screen PNG, saveshown for the shown PNG, and anything
  // else, meaning dump, for the window tree listing.
  const bool written = c.verb == "save"        ? display.SaveScreenPng(c.text)
                       : c.verb == "saveshown" ? display.SaveShownPng(c.text)
                                               : WriteWindowTreeListing(c.text);
  if (!written) return "cannot write " + c.text;
  report();
  return "";
}

std::string RunClose(const TScriptCommand& c, const TScriptTarget& target, const TReport& report) {
  HWND closing = target.window;
  // A windowed control's own handle is closed in preference to the target's window; a control
  // without a window of its own gives the error below.
  if (auto* control = dynamic_cast<TWinControl*>(target.control)) closing = control->Handle();
  if (closing == 0) return c.window + " is not a window";
  report();
  // Posted rather than sent, so the window closes when the message loop handles the message, after
  // this call has returned.
  PostMessageA(closing, WM_CLOSE, 0, 0);
  return "";
}

std::string RunEcho(const TScriptCommand& c, const TScriptTarget&, const TReport& report) {
  report();
  std::printf("%s\n", c.text.c_str());
  // Flushed so each echo appears at once, even when stdout is buffered.
  std::fflush(stdout);
  return "";
}

std::string RunQuit(const TScriptCommand&, const TScriptTarget&, const TReport& report) {
  report();
  MainLoop().Terminate();
  return "";
}

using enum TScriptTargetUse;

// Entries with no runner (hold and the waits) are only read here. expect finds its own component,
// and close accepts a hidden window.
const TScriptCommandKind kCommands[] = {
    // name         takes rest  target  read          run
    {"move",        false,      Shown,  ReadMove,     RunMove},
    {"click",       false,      Shown,  ReadPointer,  RunClick},
    {"dblclick",    false,      Shown,  ReadPointer,  RunDoubleClick},
    {"press",       false,      Shown,  ReadPointer,  RunButton},
    {"release",     false,      Shown,  ReadPointer,  RunButton},
    {"hold",        false,      Shown,  ReadHold,     nullptr},
    {"drag",        false,      Shown,  ReadDrag,     RunDrag},
    {"pick",        true,       Shown,  ReadPick,     RunPick},
    {"key",         true,       Shown,  ReadKey,      RunKey},
    {"type",        true,       Shown,  ReadText,     RunType},
    {"wait",        false,      Shown,  ReadWait,     nullptr},
    {"waitwindow",  false,      Shown,  ReadWaitFor,  nullptr},
    {"waitclosed",  false,      Shown,  ReadWaitFor,  nullptr},
    {"expect",      true,       None,   ReadExpect,   RunExpect},
    {"save",        true,       Shown,  ReadFileName, RunWriteFile},
    {"saveshown",   true,       Shown,  ReadFileName, RunWriteFile},
    {"dump",        true,       Shown,  ReadFileName, RunWriteFile},
    {"close",       false,      Any,    ReadClose,    RunClose},
    {"echo",        true,       Shown,  ReadText,     RunEcho},
    {"quit",        false,      Shown,  ReadNothing,  RunQuit},
};

}  // namespace

// words_ is built from trimmed_, which works only because trimmed_ is declared before words_.
// next_ starts at 1 to skip the verb, and the line must hold at least one word.
TScriptLine::TScriptLine(const std::string& line) : line_(line), trimmed_(Trim(line)), words_(Words(trimmed_)) {}

bool TScriptLine::Numbers(size_t count, TScriptCommand& command) {
  // A word is consumed only once it parses. Numbers pushed before a failure stay in
  // command.numbers, and next_ is left on the bad word; for "move 5 x" that leaves 5 pushed and
  // next_ on "x".
  for (size_t i = 0; i < count; ++i, ++next_) {
    int value = 0;
    if (!More() || !TryStrToInt(Peek(), value)) return false;
    command.numbers.push_back(value);
  }
  return true;
}

bool TScriptLine::Window(TScriptCommand& command) {
  if (!More() || !IsScriptWindowWord(Peek())) return false;
  command.window = Take();
  return true;
}

std::string TScriptLine::AfterVerb() const {
  // The split is at the first blank or tab of the trimmed line, so "key  ctrl+a  " gives "ctrl+a",
  // and a verb with nothing after it gives "".
  const size_t at = trimmed_.find_first_of(" \t");
  return at == std::string::npos ? std::string() : Trim(trimmed_.substr(at + 1));
}

std::string TScriptLine::TextAfterVerb() const {
  // The verb is looked for in the untrimmed line and exactly one character after it is dropped.
  // For "  type  hi " the result is " hi ", keeping one leading blank.
  const size_t at = line_.find(Verb()) + Verb().size();
  return at < line_.size() ? line_.substr(at + 1) : "";
}

std::string TScriptLine::RestOfLine() const {
  std::vector<size_t> ends;
  Words(trimmed_, &ends);
  // ends has one entry per word, and next_ is at most that count, so ends[next_ - 1] is where the
  // last word read ends.
  if (next_ > ends.size()) return std::string();
  // For `pick lst "a b"`, the rest after "lst" is `"a b"`, which becomes a b once the quotes are
  // removed.
  std::string rest = Trim(trimmed_.substr(ends[next_ - 1]));
  if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
  return rest;
}

const TScriptCommandKind* FindScriptCommand(const std::string& verb) {
  // A linear, case-sensitive search; the pointer returned refers to the static table and stays
  // valid.
  for (const TScriptCommandKind& kind : kCommands) {
    if (verb == kind.name) return &kind;
  }
  return nullptr;
}
