/*
 * Tests lyric handling at two levels. TLyricBribe and CleanLyricText strip mark characters by
 * charset and keep double-byte characters whole. TLyricManager::Build takes fragments from a
 * file's lyric track, merges same-time empty breaks into neighbours, picks a mode from how many
 * fragments hold spaces, and splits fragments into sentences at pauses and after long runs. Each
 * test builds its file in memory with LyricFile, and ExpectSentencesCoverFragments checks that the
 * sentences tile the fragment list.
 */
#include "engine/song/LyricManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/song/Charsets.h"
#include "engine/song/MidiFile.h"
#include "platform/core/IniFiles.h"
#include "tests/support/TestSupport.h"

namespace {

// Charset code 0, the same value the one-byte cases below use for ansi.
constexpr uint8_t kAnsi = 0;

// One meta event to place on the lyric track; the type defaults to a lyric event.
struct Event {
  int time;
  std::string text;
  uint8_t type = kMetaLyric;
};

// A file whose track 0 holds the given meta events and is the lyric track.
std::unique_ptr<TMidiFile> LyricFile(const std::vector<Event>& events, uint8_t lyricKind = 1) {
  auto file = std::make_unique<TMidiFile>();
  auto track = std::make_unique<TMidiTrack>(0);
  for (const Event& e : events) {
    TORMidiMetaEvent meta;
    meta.Type = e.type;
    meta.Data.assign(e.text.begin(), e.text.end());
    // Each event keeps its own time. A lyricKind of 1 makes Build read lyric events, and 0 makes
    // it read text events, as the test with kind 0 shows.
    TORMidiEvent event(std::move(meta), 0);
    event.Time = e.time;
    track->Events.push_back(std::move(event));
  }
  file->Tracks.push_back(std::move(track));
  file->LyricTrack = 0;
  file->LyricKind = lyricKind;
  return file;
}

// Every fragment in exactly one sentence, in order, with start <= end.
void ExpectSentencesCoverFragments(const TLyricManager& lyrics) {
  // Build makes no sentences from fewer than two fragments, as a single "Hi" fragment shows below.
  if (lyrics.fragments.size() < 2) {
    EXPECT_TRUE(lyrics.sentences.empty());
    return;
  }
  int next = 0;
  // Each sentence must begin right after the previous one's last fragment, so any gap or overlap
  // fails, and the last must end at the final fragment.
  for (const TLyricSentence& s : lyrics.sentences) {
    EXPECT_EQ(s.first, next);
    EXPECT_LE(s.first, s.last);
    EXPECT_LE(s.start, s.end);
    next = s.last + 1;
  }
  EXPECT_EQ(next, static_cast<int>(lyrics.fragments.size()));
}

std::vector<std::string> SentenceTexts(const TLyricManager& lyrics) {
  std::vector<std::string> texts;
  for (const TLyricSentence& s : lyrics.sentences) texts.push_back(s.text);
  return texts;
}

}  // namespace

TEST(LyricText, FragmentsTakeTheirMarkFromTheFirstCharacter) {
  struct Case { std::string raw; std::string text; int flags; };
  // Only the first character decides the flags. Marks inside the text are removed but give flag 0,
  // and an "@" fragment comes out empty with no flags.
  const Case cases[] = {
      {"\\Hello", "Hello", 5}, {"/world", "world", 5},     {"\r", "", 14},       {"\r\nla", "la", 6},
      {"\nla", "la", 6},       {"<x>y", "xy", 5},          {">", "", 5},         {"plain", "plain", 0},
      {"", "", 0},             {"a/b\\c<d>e", "abcde", 0}, {"@marker", "", 0},
  };
  for (const Case& c : cases) {
    TLyricBribe fragment(1234, c.raw);
    EXPECT_EQ(fragment.text, c.text) << c.raw;
    EXPECT_EQ(fragment.flags, c.flags) << c.raw;
    EXPECT_EQ(fragment.time, 1234);
  }
}

TEST(LyricText, DoubleByteCharactersKeepTheirSecondByte) {
  // These are the charset codes passed to CleanLyricText, AppendWordSpace and TLyricBribe.
  const uint8_t big5 = 136, shiftJis = 128, ansi = 0;
  // 0xA5 0x5C is one Big5 character whose second byte is '\'.
  const std::string wide = "\xA5\x5C";
  EXPECT_EQ(CleanLyricText("\\" + wide + "\\", big5), wide);
  // Under a one-byte set the second byte of the wide character is an ordinary backslash and is
  // removed as well.
  EXPECT_EQ(CleanLyricText("\\" + wide + "\\", ansi), "\xA5") << "one-byte sets remove every '\\'";
  EXPECT_EQ(CleanLyricText("\x95\x5C/", shiftJis), "\x95\x5C");
  EXPECT_EQ(TLyricBribe(0, "/" + wide, big5).text, wide);

  struct Case { std::string text; uint8_t charset; std::string spaced; };
  // A space is added after a plain final character but not after a hyphen, an existing space,
  // empty text or a whole double-byte character. A lone lead byte gets one under ansi but not
  // under Big5.
  const Case cases[] = {
      {"word", ansi, "word "},   {"Hel-", ansi, "Hel-"},       {"two ", ansi, "two "}, {"", ansi, ""},
      {wide, big5, wide},        {"ab" + wide, big5, "ab" + wide}, {wide + "a", big5, wide + "a "},
      {"\xA5", big5, "\xA5"},    {"\xA5", ansi, "\xA5 "},
  };
  for (const Case& c : cases) EXPECT_EQ(AppendWordSpace(c.text, c.charset), c.spaced) << c.text;
}

TEST(LyricManager, NoLyricTrackOrTooFewFragments) {
  TLyricManager lyrics(kAnsi);
  auto none = LyricFile({{0, "la"}, {500, "la"}});
  // A lyric track of -1 leaves fragments and sentences empty and mode 0.
  none->LyricTrack = -1;
  lyrics.Build(none.get());
  EXPECT_TRUE(lyrics.fragments.empty());
  EXPECT_TRUE(lyrics.sentences.empty());
  EXPECT_EQ(lyrics.mode, 0);

  // Markers and comments are left out, and so are text events when the
  // syllables are lyric events.
  auto one = LyricFile({{0, "@KMIDI KARAOKE FILE", kMetaText}, {0, "%comment"}, {10, "@T title"},
                        {20, "Hi"}, {30, "text", kMetaText}});
  lyrics.Build(one.get());
  ASSERT_EQ(lyrics.fragments.size(), 1u);
  EXPECT_EQ(lyrics.fragments[0].text, "Hi");
  EXPECT_TRUE(lyrics.sentences.empty());

  // Kind 0 reads text events, so the lyric event "one" is skipped and only two fragments remain.
  auto texts = LyricFile({{0, "one"}, {100, "Two ", kMetaText}, {200, "Three ", kMetaText}}, 0);
  lyrics.Build(texts.get());
  ASSERT_EQ(lyrics.fragments.size(), 2u);
  EXPECT_EQ(lyrics.fragments[0].text, "Two ");
}

TEST(LyricManager, SameTimeEmptyBreakEndsTheLineOfItsPartner) {
  TLyricManager lyrics(kAnsi);
  // The empty "\r" shares time 500 with "words ", so it is merged away. Five events give four
  // fragments, and the break flags land on the neighbours.
  auto file = LyricFile({{0, "Some "}, {500, "words "}, {500, "\r"}, {900, "next "}, {1200, "line "}});
  lyrics.Build(file.get());
  ASSERT_EQ(lyrics.fragments.size(), 4u);
  EXPECT_EQ(lyrics.fragments[1].flags & lfLineEnd, lfLineEnd);
  EXPECT_EQ(lyrics.fragments[2].flags & lfLineStart, lfLineStart);
  EXPECT_EQ(lyrics.mode, 0);
  EXPECT_EQ(SentenceTexts(lyrics), (std::vector<std::string>{"Some words ", "next line "}));
  EXPECT_EQ(lyrics.sentences[0].end, 500);
  EXPECT_EQ(lyrics.sentences[1].start, 900);
  ExpectSentencesCoverFragments(lyrics);

  // A line-start mark of an empty fragment passes to the text at its time.
  auto start = LyricFile({{0, "a b "}, {300, "c d "}, {700, "/"}, {700, "e f "}});
  lyrics.Build(start.get());
  ASSERT_EQ(lyrics.fragments.size(), 3u);
  EXPECT_EQ(SentenceTexts(lyrics), (std::vector<std::string>{"a b c d ", "e f "}));
}

TEST(LyricManager, OnlyTheLastOfThreeSameTimeFragmentsIsMergedInOnePass) {
  TLyricManager lyrics(kAnsi);
  // Three fragments share time 400, and the four events leave three fragments.
  auto file = LyricFile({{0, "A b "}, {400, "c d "}, {400, "\r"}, {400, "\n"}});
  lyrics.Build(file.get());
  ASSERT_EQ(lyrics.fragments.size(), 3u);
  EXPECT_EQ(lyrics.fragments[1].text, "c d ");
  EXPECT_EQ(lyrics.fragments[2].flags, lfMarked | lfLineEnd | lfEmptyBreak) << "the middle empty fragment stays";
  ExpectSentencesCoverFragments(lyrics);
}

TEST(LyricManager, OneWordEventsMakeWordModeWithSpacesAdded) {
  std::vector<Event> events;
  const char* words[] = {"Hel-", "lo", "my", "dear", "friend", "how", "are", "you", "to", "day"};
  // Single-word events 300 apart; only "Hel-" ends in a hyphen.
  for (int i = 0; i < 10; ++i) events.push_back({i * 300, words[i]});
  TLyricManager lyrics(kAnsi);
  auto file = LyricFile(events);
  lyrics.Build(file.get());  // (0 + 1) * 100 / 11 = 9.1 % spaced
  EXPECT_EQ(lyrics.mode, 2);
  EXPECT_EQ(lyrics.fragments[0].text, "Hel-");
  EXPECT_EQ(lyrics.fragments[1].text, "lo ");
  // In word mode spaces are added to every fragment except the hyphenated one, and with no long
  // pause the words form one sentence.
  EXPECT_EQ(SentenceTexts(lyrics), (std::vector<std::string>{"Hel-lo my dear friend how are you to day "}));

  // 2 of 9 fragments with a space: 3 * 100 / 10 = 30, which keeps normal mode.
  std::vector<Event> thirty;
  for (int i = 0; i < 9; ++i) thirty.push_back({i * 300, i < 2 ? "a b" : "x"});
  auto normal = LyricFile(thirty);
  lyrics.Build(normal.get());
  EXPECT_EQ(lyrics.mode, 0);
  EXPECT_EQ(lyrics.fragments[8].text, "x");
}

TEST(LyricManager, PausesBreakSentencesAtTheModesGap) {
  struct Case { int gap; bool words; size_t sentences; };
  // The pause splits a sentence at 2000 or more in normal mode and at 1000 or more in word mode;
  // one less keeps a single sentence.
  for (const Case& c : {Case{2000, false, 2}, Case{1999, false, 1}, Case{1000, true, 2}, Case{999, true, 1}}) {
    const std::string a = c.words ? "la" : "la la ";
    auto file = LyricFile({{0, a}, {100, a}, {100 + c.gap, a}, {200 + c.gap, a}});
    TLyricManager lyrics(kAnsi);
    lyrics.Build(file.get());
    EXPECT_EQ(lyrics.mode, c.words ? 2 : 0);
    EXPECT_EQ(lyrics.sentences.size(), c.sentences) << c.gap;
    ExpectSentencesCoverFragments(lyrics);
  }
}

TEST(LyricManager, LongRunsBreakAfterTheModesLength) {
  // Normal mode: ten-character fragments; the first sentence's running text
  // leaves out fragment 0, so it takes five, the next ones four.
  std::vector<Event> events;
  for (int i = 0; i < 12; ++i) events.push_back({i * 100, "abcd efgh "});
  auto file = LyricFile(events);
  TLyricManager lyrics(kAnsi);
  lyrics.Build(file.get());
  ASSERT_EQ(lyrics.mode, 0);
  std::vector<int> sizes;
  for (const TLyricSentence& s : lyrics.sentences) sizes.push_back(s.last - s.first + 1);
  // Twelve fragments split 5 + 4 + 3.
  EXPECT_EQ(sizes, (std::vector<int>{5, 4, 3}));
  ExpectSentencesCoverFragments(lyrics);
}

TEST(LyricManager, TextsFollowTheCharsetOfTheSettings) {
  // 0xA5 0x5C is one Big5 character whose second byte is '\': with the
  // settings' Big5 it stays whole; with the default set the '\' goes.
  const std::string wide = "\xA5\x5C";
  struct Case { const char* settings; uint8_t charset; std::string text; };
  const Case cases[] = {
      {"[Defaults]\nCharset=CHINESEBIG5_CHARSET\n", 136, wide},
      {"[Defaults]\nSkin=default\n", 1, "\xA5"},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    testsupport::WriteFile(dir.file("Larkspur.ini"), c.settings);
    TMemIniFile ini(dir.file("Larkspur.ini"));
    // The charset comes from the settings file: a Big5 Charset key gives 136, and a file without
    // the key gives 1.
    TLyricManager lyrics(ReadCharsetSetting(ini));
    EXPECT_EQ(lyrics.Charset(), c.charset) << c.settings;
    // Each fragment's leading backslash is a mark and is always removed. Whether the wide
    // character's own backslash byte survives depends on the charset read.
    auto file = LyricFile({{0, "\\" + wide + " "}, {100, wide + " la"}, {200, wide}});
    lyrics.Build(file.get());
    ASSERT_EQ(lyrics.fragments.size(), 3u);
    EXPECT_EQ(lyrics.fragments[0].text, c.text + " ") << c.settings;
    EXPECT_EQ(lyrics.fragments[2].text, c.text) << c.settings;
  }
}
