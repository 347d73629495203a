// The text of an ini file as lines, read and changed in place so that a
// rewritten file keeps its comments, blank lines, unknown lines, line ends
// and byte order mark where they were. The ini file classes (IniFiles.h) are
// built on it.
//
// Reading rules: section and key names compare without regard to case;
// names and values are trimmed; a line starting with ';' or '#' is a
// comment; a section line without its ']' names the rest of the line; a line
// with no '=' (or nothing before it) holds no key but is kept; keys before
// the first section belong to no section; a section that appears again adds
// its keys to the first; where a key appears twice, the first one wins.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TStrings;

class IniDocument {
 public:
  // The whole file's bytes: a UTF-8 byte order mark is recognised and kept
  // aside, lines end at CR LF, LF or a lone CR, and the first line end found
  // is the one used when the text is written again.
  void Parse(std::string_view bytes);
  // The file's lines (a byte order mark at the start of the first is kept aside).
  void SetLines(const TStrings& lines);
  void GetLines(TStrings& lines) const;
  // The text to write back: the mark, then every line with the line end.
  std::string Serialize() const;
  void Clear();

  bool Read(std::string_view section, std::string_view key, std::string& value) const;
  // Changes the first occurrence of the key, or adds the key at the end of
  // the section (before its trailing blank and comment lines), or adds the
  // section at the end of the text. Line breaks in the texts become spaces,
  // so a value can never start a line of its own.
  void Write(std::string_view section, std::string_view key, std::string_view value);
  bool HasSection(std::string_view section) const;
  bool HasKey(std::string_view section, std::string_view key) const;
  // Removes every section of that name with all its lines.
  void EraseSection(std::string_view section);
  // Removes every occurrence of the key in the section.
  void DeleteKey(std::string_view section, std::string_view key);

  // Each name once, in the order of first appearance (lists are cleared first).
  void SectionNames(TStrings& names) const;
  void KeyNames(std::string_view section, TStrings& names) const;
  // "name=value" for each key of the section, first occurrences only.
  void KeyValues(std::string_view section, TStrings& lines) const;

 private:
  enum class Kind { kBlank, kComment, kOther, kSection, kKey };
  struct Line {
    std::string text;
    Kind kind = Kind::kOther;
    std::string name;   // of the section or key
    std::string value;  // of a key
  };

  static Line Classify(std::string text);
  void AddLine(std::string text);
  // Calls visit(index, line) for every key line inside sections of that name.
  template <typename Visit>
  void ForEachKeyIn(std::string_view section, Visit visit) const;
  // Index of the line after which a new key of the section goes, or -1.
  int InsertionPointOf(std::string_view section) const;
  // Index of the key's first line in sections of that name, or -1.
  int FirstKeyLine(std::string_view section, std::string_view key) const;
  // Called by every change that adds, removes or moves lines.
  void LinesMoved() { keyIndexBuilt_ = false; }

  // A key line, found by a hash of its section's and its own name.
  struct KeyEntry {
    uint64_t hash;
    size_t line;
    size_t section;  // the line of the section it belongs to
  };
  void BuildKeyIndex() const;

  std::vector<Line> lines_;
  // Every key line in order of hash, then of place, made when a lookup needs
  // it: a read does not walk the whole text, and the index holds no names.
  mutable std::vector<KeyEntry> keyIndex_;
  mutable bool keyIndexBuilt_ = false;
  std::string lineBreak_ = "\n";
  bool byteOrderMark_ = false;
};
