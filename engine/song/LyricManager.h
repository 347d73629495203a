// The lyrics of a song as the singing screen shows them: one fragment per
// lyric event of the song's lyric track (its clean text, line marks and
// time), and the sentences, runs of fragments shown together as one line,
// cut by pauses, by length and by the line marks the file carries.
//
// Texts are 8-bit in the character set of the fonts (the [Defaults]
// Charset setting); in a double-byte set the cleaning and spacing never
// split a character, whose second byte may look like '\'.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TMidiFile;

// Bits of TLyricBribe::flags.
enum : int {
  lfLineStart = 1,   // a new line begins with the fragment
  lfLineEnd = 2,     // a line ends after the fragment
  lfMarked = 4,      // the raw text began with a line mark
  lfEmptyBreak = 8,  // a CR or LF mark with nothing else in it
};

// The text of a lyric event as it is shown: empty for a text beginning with
// '@' (a file marker), otherwise without NUL, LF, CR, '/', '<', '>' and '\'.
std::string CleanLyricText(std::string_view text, uint8_t charset = 0);
// The text with one space after it, unless it is empty or already ends with
// ' ' or '-' (a syllable that goes on) or with a double-byte character.
std::string AppendWordSpace(std::string_view text, uint8_t charset = 0);

// One lyric fragment.
class TLyricBribe {
 public:
  // time in ms; raw as the event holds it. A first character CR or LF marks
  // a line end, '/', '\', '<' or '>' a line start.
  TLyricBribe(int time, std::string_view raw, uint8_t charset = 0);

  std::string text;
  int flags = 0;
  int time = 0;
};

// One line of lyrics: fragments first..last (inclusive).
class TLyricSentence {
 public:
  int first = 0;
  int last = 0;
  int start = 0;  // ms, time of the first fragment
  int end = 0;    // ms, time of the last fragment
  std::string text;
};

class TLyricManager {
 public:
  enum TMode { lmNormal = 0, lmWord = 2 };

  // charset is the [Defaults] Charset setting (ReadCharsetSetting): taken
  // at construction so that no Build can run with a character set the user
  // did not choose, which would split double-byte characters.
  explicit TLyricManager(uint8_t charset) : charset_(charset) {}

  // Rebuilds fragments and sentences from file's lyric track. A file
  // without a lyric track leaves both empty; with fewer than two fragments
  // there is no sentence.
  void Build(const TMidiFile* file);

  std::vector<TLyricBribe> fragments;
  std::vector<TLyricSentence> sentences;
  // lmWord when the events hold one word each without their own spacing.
  int mode = lmNormal;
  // The character set of the texts.
  uint8_t Charset() const { return charset_; }

 private:
  void Collect(const TMidiFile& file);
  void MergeSameTimePairs();
  void PassLineMarksOn();
  void ChooseMode();
  void CutSentences();

  uint8_t charset_;
};
