/*
 * Keeps an ini text as a vector of lines, each holding its original text with its kind and its
 * trimmed name and value, so GetLines and Serialize give back untouched lines as they came. Parse
 * and SetLines fill the vector through Classify. Reads go through an index of key lines, sorted by
 * hash and built only when a lookup finds it missing. Changes edit the vector in place, and every
 * change that adds, removes or shifts lines calls LinesMoved to drop that index; rewriting one key
 * line where it stands keeps it.
 */
#include "platform/core/IniDocument.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/StringList.h"
#include "platform/core/SysUtils.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A value or name written with a line break in it would start a line of its
// own, and could add keys or sections nobody wrote.
std::string OnOneLine(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c == '\r' || c == '\n') c = ' ';
  return result;
}

// Collects names once each, ignoring case, in the order they come.
class UniqueNames {
 public:
  // Clearing inside BeginUpdate, with EndUpdate in the destructor, brackets every addition in one
  // update, even when the collecting loop is left by an exception.
  explicit UniqueNames(TStrings& out) : out_(out) {
    out_.BeginUpdate();
    out_.Clear();
  }
  ~UniqueNames() { out_.EndUpdate(); }
  void Add(const std::string& name, std::string line) {
    // The upper-cased name is the set's key, so "Path" then "PATH" adds only the first line, with
    // the first spelling.
    if (seen_.insert(UpperCase(name)).second) out_.Add(std::move(line));
  }

 private:
  TStrings& out_;
  std::unordered_set<std::string> seen_;
};

// FNV-1a over both names as upper case, so that names that differ only in
// case hash alike; a line break, which no name holds, between them.
uint64_t KeyHash(std::string_view section, std::string_view key) {
  uint64_t hash = 14695981039346656037u;
  auto add = [&hash](char c) {
    const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    hash = (hash ^ static_cast<unsigned char>(upper)) * 1099511628211u;
  };
  for (char c : section) add(c);
  add('\n');
  for (char c : key) add(c);
  return hash;
}

}  // namespace

IniDocument::Line IniDocument::Classify(std::string text) {
  Line line;
  // Trim reads text before text is moved into the line; after the move it holds no dependable
  // value.
  std::string trimmed = Trim(text);
  line.text = std::move(text);
  if (trimmed.empty()) {
    line.kind = Kind::kBlank;
  } else if (trimmed[0] == ';' || trimmed[0] == '#') {
    line.kind = Kind::kComment;
  } else if (trimmed[0] == '[') {
    line.kind = Kind::kSection;
    size_t close = trimmed.find(']');
    // A missing ']' takes the rest of the line: "[Main" names "Main", "[Main] x" names "Main", and
    // "[]" names the empty string.
    line.name = Trim(std::string_view(trimmed).substr(1, close == std::string::npos ? std::string::npos : close - 1));
  } else if (size_t equals = trimmed.find('='); equals != std::string::npos && equals > 0) {
    line.kind = Kind::kKey;
    line.name = Trim(std::string_view(trimmed).substr(0, equals));
    line.value = Trim(std::string_view(trimmed).substr(equals + 1));
  }
  return line;
}

void IniDocument::AddLine(std::string text) {
  lines_.push_back(Classify(std::move(text)));
  LinesMoved();
}

// --- whole text --------------------------------------------------------------

void IniDocument::Parse(std::string_view bytes) {
  // Only the first break decides: "a\r\nb\nc" is written back with CR LF after every line. With no
  // break at all, the earlier lineBreak_ (at first LF) stays.
  size_t end = bytes.find_first_of("\r\n");
  if (end != std::string_view::npos) {
    const bool crlf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
    lineBreak_ = crlf ? "\r\n" : std::string(1, bytes[end]);
  }
  TStringList lines;
  lines.SetText(bytes);
  SetLines(lines);
}

void IniDocument::SetLines(const TStrings& lines) {
  lines_.clear();
  lines_.reserve(static_cast<size_t>(lines.Count()));
  LinesMoved();
  byteOrderMark_ = false;
  for (int i = 0; i < lines.Count(); ++i) {
    std::string_view text = lines[i];
    // Only the first line can carry the mark; a later line keeps those bytes in its text.
    if (i == 0 && text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
      byteOrderMark_ = true;
      text.remove_prefix(kByteOrderMark.size());
    }
    AddLine(std::string(text));
  }
}

void IniDocument::GetLines(TStrings& lines) const {
  lines.BeginUpdate();
  lines.Clear();
  for (const Line& line : lines_) lines.Add(line.text);
  lines.EndUpdate();
}

std::string IniDocument::Serialize() const {
  std::string text = byteOrderMark_ ? std::string(kByteOrderMark) : std::string();
  // Every line is followed by the break, the last one included, so a text without a final line end
  // gains one.
  for (const Line& line : lines_) text.append(line.text).append(lineBreak_);
  return text;
}

void IniDocument::Clear() {
  lines_.clear();
  LinesMoved();
}

// --- reading -----------------------------------------------------------------

template <typename Visit>
void IniDocument::ForEachKeyIn(std::string_view section, Visit visit) const {
  bool inSection = false;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (line.kind == Kind::kSection) {
      // Reset at each section line, so a section that appears again is visited as well, and keys
      // before the first section never are.
      inSection = SameText(line.name, section);
    } else if (inSection && line.kind == Kind::kKey && !visit(i, line)) {
      return;
    }
  }
}

void IniDocument::BuildKeyIndex() const {
  keyIndex_.clear();
  size_t section = 0;
  bool inSection = false;  // keys before the first section belong to none
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (line.kind == Kind::kSection) {
      section = i;
      inSection = true;
    } else if (inSection && line.kind == Kind::kKey) {
      keyIndex_.push_back({KeyHash(lines_[section].name, line.name), i, section});
    }
  }
  // Equal hashes are ordered by line, so among the entries of one hash a key's first occurrence,
  // in the first section of its name, comes first.
  std::sort(keyIndex_.begin(), keyIndex_.end(),
            [](const KeyEntry& a, const KeyEntry& b) { return a.hash != b.hash ? a.hash < b.hash : a.line < b.line; });
  keyIndexBuilt_ = true;
}

int IniDocument::FirstKeyLine(std::string_view section, std::string_view key) const {
  if (!keyIndexBuilt_) BuildKeyIndex();
  const uint64_t hash = KeyHash(section, key);
  // lower_bound finds the first entry of that hash; the loop below compares the real names,
  // because two different names can hash alike.
  auto entry = std::lower_bound(keyIndex_.begin(), keyIndex_.end(), hash,
                                [](const KeyEntry& e, uint64_t h) { return e.hash < h; });
  // Entries of one hash come in the order of their lines: the first that
  // truly matches is the key's first occurrence.
  for (; entry != keyIndex_.end() && entry->hash == hash; ++entry)
    if (SameText(lines_[entry->line].name, key) && SameText(lines_[entry->section].name, section))
      return static_cast<int>(entry->line);
  return -1;
}

bool IniDocument::Read(std::string_view section, std::string_view key, std::string& value) const {
  const int line = FirstKeyLine(section, key);
  if (line < 0) return false;
  value = lines_[static_cast<size_t>(line)].value;
  return true;
}

bool IniDocument::HasKey(std::string_view section, std::string_view key) const {
  std::string ignored;
  return Read(section, key, ignored);
}

bool IniDocument::HasSection(std::string_view section) const {
  for (const Line& line : lines_)
    if (line.kind == Kind::kSection && SameText(line.name, section)) return true;
  return false;
}

void IniDocument::SectionNames(TStrings& names) const {
  UniqueNames unique(names);
  for (const Line& line : lines_)
    if (line.kind == Kind::kSection) unique.Add(line.name, line.name);
}

void IniDocument::KeyNames(std::string_view section, TStrings& names) const {
  UniqueNames unique(names);
  ForEachKeyIn(section, [&](size_t, const Line& line) {
    unique.Add(line.name, line.name);
    return true;
  });
}

void IniDocument::KeyValues(std::string_view section, TStrings& lines) const {
  UniqueNames unique(lines);
  ForEachKeyIn(section, [&](size_t, const Line& line) {
    // Built from the trimmed name and value, not from the line's text: "  a = 1 " comes out as
    // "a=1".
    unique.Add(line.name, line.name + "=" + line.value);
    return true;
  });
}

// --- changing ----------------------------------------------------------------

int IniDocument::InsertionPointOf(std::string_view section) const {
  // last starts at the first matching section line and moves to each key or other line after it;
  // blank and comment lines don't move it. So [A], x=1, blank, ;c, [B] gives 1, and the new key
  // goes at 2, ahead of the blank.
  int last = -1;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (line.kind == Kind::kSection) {
      if (last >= 0) break;  // the end of the first section of that name
      if (SameText(line.name, section)) last = static_cast<int>(i);
    } else if (last >= 0 && line.kind != Kind::kBlank && line.kind != Kind::kComment) {
      last = static_cast<int>(i);
    }
  }
  return last;
}

void IniDocument::Write(std::string_view section, std::string_view key, std::string_view value) {
  const std::string sectionName = Trim(OnOneLine(section));
  const std::string keyName = Trim(OnOneLine(key));
  const std::string cleanValue = OnOneLine(value);

  if (const int existing = FirstKeyLine(sectionName, keyName); existing >= 0) {
    // The same name in the same place: the index stays right.
    Line& line = lines_[static_cast<size_t>(existing)];
    // Keeps the key's spelling as found in the text and classifies the line again, which trims the
    // value: writing " 5 " to a key found as "Port" stores "Port=5".
    line = Classify(line.name + "=" + cleanValue);
    return;
  }
  int after = InsertionPointOf(sectionName);
  if (after >= 0) {
    // Inserting shifts every later line's index.
    lines_.insert(lines_.begin() + after + 1, Classify(keyName + "=" + cleanValue));
    LinesMoved();
    return;
  }
  // A blank line sets the new section apart, unless the text is empty or already ends in a blank
  // line.
  if (!lines_.empty() && lines_.back().kind != Kind::kBlank) AddLine("");
  AddLine("[" + sectionName + "]");
  AddLine(keyName + "=" + cleanValue);
}

void IniDocument::EraseSection(std::string_view section) {
  std::vector<Line> kept;
  bool erasing = false;
  for (Line& line : lines_) {
    // Set at every section line, so lines before the first section are never erased, and each
    // section of that name goes from its header up to the next other section.
    if (line.kind == Kind::kSection) erasing = SameText(line.name, section);
    if (!erasing) kept.push_back(std::move(line));
  }
  lines_.swap(kept);
  LinesMoved();
}

void IniDocument::DeleteKey(std::string_view section, std::string_view key) {
  std::vector<Line> kept;
  bool inSection = false;
  for (Line& line : lines_) {
    if (line.kind == Kind::kSection) inSection = SameText(line.name, section);
    if (!(inSection && line.kind == Kind::kKey && SameText(line.name, key))) kept.push_back(std::move(line));
  }
  lines_.swap(kept);
  LinesMoved();
}
