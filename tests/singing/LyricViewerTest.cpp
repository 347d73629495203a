// The lyric viewer on a headless form: which sentence it shows when, what
// it paints in which colour, and what it hands the parent to erase.
#include "singing/LyricViewer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/playback/PlayPointer.h"
#include "engine/song/LyricManager.h"
#include "engine/song/MidiFile.h"
#include "platform/core/Clock.h"
#include "platform/gfx/Png.h"
#include "platform/ui/Forms.h"
#include "platform/ui/PaintBox.h"
#include "platform/ui/Panel.h"
#include "tests/engine/MidiBuilder.h"
#include "tests/platform/ui/WindowFixture.h"
#include "tests/support/TestSupport.h"

namespace {

struct Syllable {
  int time;
  std::string text;
};

// Four sentences, 2600 ms apart: "Hello there " 3000-3400, "Sing a song "
// 6000-6400, "Third line " 9000-9200, "Last one " 12000-12200.
const std::vector<Syllable> kSong = {
    {3000, "Hel"},    {3200, "lo "},   {3400, "there "}, {6000, "Sing "}, {6200, "a "},
    {6400, "song "},  {9000, "Third "}, {9200, "line "}, {12000, "Last "}, {12200, "one "},
};

TORMidiEvent LyricEvent(int time, const std::string& text, int track = 0, uint8_t type = kMetaLyric) {
  TORMidiMetaEvent meta;
  meta.Type = type;
  meta.Data.assign(text.begin(), text.end());
  TORMidiEvent event(std::move(meta), track);
  event.Time = time;
  return event;
}

TORMidiEvent ChannelEvent(int time) {
  TORMidiEvent event;
  event.IsChannel = true;
  event.Status = 0x90;
  event.Time = time;
  event.Track = 1;
  return event;
}

TORMidiEvent Heartbeat(int time) {
  TORMidiMetaEvent meta;
  meta.Type = kMetaHeartbeat;
  TORMidiEvent event(std::move(meta), 0);
  event.Time = time;
  return event;
}

class LyricViewerTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    Application->ResetForTests();
    form = new TForm(nullptr);
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 400, 300);
    // As on the singing screen, the box lies on a panel that paints its
    // background in its own paint, so an invalidated row repaints empty.
    panel = new TPanel(form);
    panel->SetBounds(0, 0, 400, 300);
    panel->SetBevelOuter(bvNone);
    panel->SetColor(clWhite);
    panel->SetParent(form);
    box = new TPaintBox(form);
    box->SetBounds(kBoxLeft, kBoxTop, 360, 120);
    box->SetParent(panel);
    box->Font()->SetSize(14);
    box->OnPaint = [this](TObject*) {
      if (viewer) viewer->Paint(true);
    };
    form->Show();
    Pump();
  }
  void TearDown() override {
    viewer.reset();
    delete form;
    Application->ResetForTests();
    WindowFixture::TearDown();
  }

  // Loads the syllables as the lyric track's events and builds the viewer.
  void Load(const std::vector<Syllable>& song, uint8_t charset = 0) {
    file = std::make_unique<TMidiFile>();
    auto track = std::make_unique<TMidiTrack>(0);
    for (const Syllable& s : song) track->Events.push_back(LyricEvent(s.time, s.text));
    file->Tracks.push_back(std::move(track));
    file->LyricTrack = 0;
    file->LyricKind = 1;
    lyrics = std::make_unique<TLyricManager>(charset);
    lyrics->Build(file.get());
    viewer = std::make_unique<TLyricViewer>(box, lyrics.get());
    viewer->Layout();
    Pump();
  }
  // The lyric event of the song at time, as the player hands it over.
  void Sing(int time) {
    for (const TORMidiEvent& e : file->Tracks[0]->Events)
      if (e.Time == time) viewer->OnEvent(e);
  }

  // Pixels of a colour in a row of the viewer, between x0 and x1 (box
  // coordinates), as the screen shows them.
  int Count(const TRect& row, int x0, int x1, TColor color) {
    Pump();
    int n = 0;
    for (int y = row.Top; y < row.Bottom; ++y)
      for (int x = x0; x < x1; ++x) n += ScreenPixel(kBoxLeft + x, kBoxTop + y) == ColorToRGB(color);
    return n;
  }
  int Unsung(const TRect& row) { return Count(row, 0, row.Right, viewer->UnsungColor()); }
  // The same count on the box's canvas as it is now, before the message
  // loop repaints what was invalidated.
  int DrawnNow(const TRect& row, int x0, int x1, TColor color) {
    int n = 0;
    for (int y = row.Top; y < row.Bottom; ++y)
      for (int x = x0; x < x1; ++x) n += ColorToRGB(box->Canvas()->Pixel(x, y)) == ColorToRGB(color);
    return n;
  }
  int Sung(const TRect& row) { return Count(row, 0, row.Right, viewer->SungColor()); }
  // The pixels of the current row once the song's first syllable is sung,
  // the lyrics read and the box's font set in charset; the row is then
  // repainted empty for the next song.
  std::vector<TColor> CurrentRowAfterFirstSyllable(const std::vector<Syllable>& song, uint8_t charset) {
    box->Font()->SetCharset(charset);
    Load(song, charset);
    Sing(song.front().time);
    Pump();
    std::vector<TColor> pixels;
    const TRect row = viewer->CurrentRow();
    for (int y = row.Top; y < row.Bottom; ++y)
      for (int x = row.Left; x < row.Right; ++x) pixels.push_back(box->Canvas()->Pixel(x, y));
    panel->Invalidate();
    Pump();
    return pixels;
  }

  int BoldWidth(const std::string& text) {
    TCanvas* canvas = box->Canvas();
    canvas->SetFont(box->Font());
    canvas->Font()->SetStyle(canvas->Font()->Style() << fsBold);
    return canvas->TextWidth(text);
  }

  // What a row must show, computed here: text in the box's font, bold, on
  // the panel's white, the columns left of the width of its first sungBytes
  // bytes in the sung colour and the others in the unsung colour.
  std::unique_ptr<TBitmap> ExpectedRow(const TRect& row, const std::string& text, size_t sungBytes) {
    auto picture = std::make_unique<TBitmap>();
    picture->SetPixelFormat(pf32bit);
    picture->SetSize(row.Width(), row.Height());
    TCanvas* canvas = picture->Canvas();
    canvas->Brush()->SetColor(clWhite);
    canvas->FillRect(Rect(0, 0, row.Width(), row.Height()));
    canvas->SetFont(box->Font());
    canvas->Font()->SetStyle(canvas->Font()->Style() << fsBold);
    canvas->Brush()->SetStyle(bsClear);
    const int sungRight = canvas->TextWidth(text.substr(0, sungBytes));
    canvas->Font()->SetColor(viewer->SungColor());
    canvas->TextRect(Rect(0, 0, sungRight, row.Height()), 0, 0, text);
    canvas->Font()->SetColor(viewer->UnsungColor());
    canvas->TextRect(Rect(sungRight, 0, row.Width(), row.Height()), 0, 0, text);
    return picture;
  }
  // The row as the screen shows it once everything invalidated repainted.
  std::unique_ptr<TBitmap> ShownRow(const TRect& row) {
    Pump();
    auto picture = std::make_unique<TBitmap>();
    picture->SetPixelFormat(pf32bit);
    picture->SetSize(row.Width(), row.Height());
    for (int y = 0; y < row.Height(); ++y)
      for (int x = 0; x < row.Width(); ++x)
        picture->Canvas()->SetPixel(x, y, ScreenPixel(kBoxLeft + row.Left + x, kBoxTop + row.Top + y));
    return picture;
  }
  // The row shows text with its first sungBytes bytes sung, and nothing
  // else; otherwise both pictures go to the test output as NAME-shown.png
  // and NAME-expected.png.
  ::testing::AssertionResult RowShows(const TRect& row, const std::string& text, size_t sungBytes,
                                      const std::string& name) {
    std::unique_ptr<TBitmap> shown = ShownRow(row);
    std::unique_ptr<TBitmap> expected = ExpectedRow(row, text, sungBytes);
    int differing = 0, firstX = -1;
    for (int y = 0; y < row.Height(); ++y)
      for (int x = 0; x < row.Width(); ++x)
        if (ColorToRGB(shown->Canvas()->Pixel(x, y)) != ColorToRGB(expected->Canvas()->Pixel(x, y))) {
          if (differing++ == 0) firstX = x;
        }
    if (differing == 0) return ::testing::AssertionSuccess();
    const std::string base = testsupport::OutputDir() + "/lyric-" + name;
    SavePngFile(*shown, base + "-shown.png");
    SavePngFile(*expected, base + "-expected.png");
    return ::testing::AssertionFailure() << differing << " pixels differ from \"" << text.substr(0, sungBytes)
                                         << "|" << text.substr(sungBytes) << "\", the first at x " << firstX
                                         << " (pictures " << base << "-*.png)";
  }

  static constexpr int kBoxLeft = 20;
  static constexpr int kBoxTop = 30;
  // The tick count wraps during the tests (600 ms after they start).
  TDrivenClockScope driven{(uint64_t{1} << 32) - 600};
  TForm* form = nullptr;
  TPanel* panel = nullptr;
  TPaintBox* box = nullptr;
  std::unique_ptr<TMidiFile> file;
  std::unique_ptr<TLyricManager> lyrics;
  std::unique_ptr<TLyricViewer> viewer;
};

}  // namespace

TEST_F(LyricViewerTest, TheNextSentenceShowsFromTwoSecondsBeforeItsStart) {
  Load(kSong);
  ASSERT_EQ(lyrics->sentences.size(), 4u);
  ASSERT_EQ(lyrics->sentences[0].start, 3000);
  viewer->OnEvent(Heartbeat(1000));
  EXPECT_EQ(viewer->CurrentSentence(), -1);
  EXPECT_EQ(Unsung(viewer->NextRow()), 0) << "3000 is not before 1000 + 2000";
  viewer->OnEvent(Heartbeat(1001));
  EXPECT_GT(Unsung(viewer->NextRow()), 20) << "the first sentence, ahead of time";
  EXPECT_EQ(Unsung(viewer->CurrentRow()) + Sung(viewer->CurrentRow()), 0) << "no current sentence yet";
  EXPECT_FALSE(viewer->IsInSentence());
}

TEST_F(LyricViewerTest, TheSungPartTakesTheSungColourAndTheRestStaysUnsung) {
  Load(kSong);
  Sing(3000);
  Sing(3200);
  EXPECT_EQ(viewer->CurrentSentence(), 0);
  EXPECT_EQ(viewer->SungText(), "Hello ");
  EXPECT_TRUE(viewer->IsInSentence());
  const TRect row = viewer->CurrentRow();
  const int sungRight = BoldWidth("Hello ");
  EXPECT_GT(Count(row, 0, sungRight, viewer->SungColor()), 20);
  EXPECT_EQ(Count(row, 0, sungRight, viewer->UnsungColor()), 0);
  EXPECT_GT(Count(row, sungRight, row.Right, viewer->UnsungColor()), 20) << "\"there \" still to sing";
  EXPECT_EQ(Count(row, sungRight, row.Right, viewer->SungColor()), 0);
  // The next sentence (6000) is not yet within 2000 ms of 3200.
  EXPECT_EQ(Unsung(viewer->NextRow()), 0);

  // A full repaint of the parent draws the same.
  const int sung = Sung(row);
  panel->Invalidate();
  EXPECT_EQ(Sung(row), sung);
  EXPECT_GT(Count(row, sungRight, row.Right, viewer->UnsungColor()), 20);
}

TEST_F(LyricViewerTest, SentencesPassedMeanwhileAreSteppedOverAtOnce) {
  Load(kSong);
  Sing(3000);
  Sing(3200);
  // Nothing comes until 2 s after the third sentence's start: the song has
  // come past both its syllables, and nothing of the lines before shows.
  viewer->OnEvent(Heartbeat(11000));
  EXPECT_EQ(viewer->CurrentSentence(), 2);
  EXPECT_EQ(viewer->SungText(), "Third line ");
  EXPECT_TRUE(RowShows(viewer->CurrentRow(), "Third line ", 11, "stepped-over"));
  EXPECT_TRUE(RowShows(viewer->NextRow(), "Last one ", 0, "stepped-over-next"));
}

TEST_F(LyricViewerTest, ChannelEventsMoveTheSentenceAtMostEveryHalfSecond) {
  Load(kSong);
  Sing(3000);  // a meta event: the advance is tried now
  Sleep(300);
  viewer->OnEvent(ChannelEvent(6100));
  EXPECT_EQ(viewer->CurrentSentence(), 0) << "300 ms after the last advance";
  viewer->OnEvent(Heartbeat(6150));
  EXPECT_EQ(viewer->CurrentSentence(), 1) << "a meta event moves it at once";

  Sleep(499);
  viewer->OnEvent(ChannelEvent(9100));
  EXPECT_EQ(viewer->CurrentSentence(), 1) << "499 ms";
  Sleep(1);
  viewer->OnEvent(ChannelEvent(9101));
  EXPECT_EQ(viewer->CurrentSentence(), 2) << "500 ms";
}

TEST_F(LyricViewerTest, TwoSecondsAfterItsEndTheSentenceGoesBlank) {
  Load(kSong);
  Sing(3000);
  Sing(3200);
  Sing(3400);
  ASSERT_EQ(lyrics->sentences[0].end, 3400);
  viewer->OnEvent(ChannelEvent(5399));
  EXPECT_TRUE(viewer->IsInSentence());
  EXPECT_GT(Sung(viewer->CurrentRow()), 20);
  viewer->OnEvent(ChannelEvent(5400));
  EXPECT_EQ(Sung(viewer->CurrentRow()) + Unsung(viewer->CurrentRow()), 0) << "blank from 2000 ms after the end on";
  viewer->OnEvent(ChannelEvent(5401));
  EXPECT_FALSE(viewer->IsInSentence());
  EXPECT_EQ(Sung(viewer->CurrentRow()) + Unsung(viewer->CurrentRow()), 0) << "the parent repainted it empty";
  EXPECT_GT(Unsung(viewer->NextRow()), 20) << "the next sentence is due at 6000";
}

TEST_F(LyricViewerTest, TheParentIsToldWhatToErase) {
  Load(kSong);
  Sing(3000);
  Pump();
  HWND parent = panel->Handle();
  TRect update{};
  // A syllable: the current row up to the sung text's width.
  Sing(3200);
  ASSERT_TRUE(GetUpdateRect(parent, &update, false));
  EXPECT_EQ(update, Rect(kBoxLeft, kBoxTop + 10, kBoxLeft + BoldWidth("Hello "), kBoxTop + 60));
  Pump();
  // The next sentence shows from 4000 on.
  viewer->OnEvent(Heartbeat(4500));
  Pump();
  // A step: the rows up to the widths of the texts they showed, with a margin.
  viewer->OnEvent(Heartbeat(6000));
  ASSERT_EQ(viewer->CurrentSentence(), 1);
  ASSERT_TRUE(GetUpdateRect(parent, &update, false));
  const int widest = std::max(BoldWidth("Hello there 2"), BoldWidth("Sing a song 2"));
  EXPECT_EQ(update, Rect(kBoxLeft, kBoxTop + 10, kBoxLeft + widest, kBoxTop + 110));
}

TEST_F(LyricViewerTest, WordModeSyllablesGetTheSentencesSpacing) {
  Load({{1000, "la"}, {1200, "la"}, {1400, "land"}, {5000, "sing"}, {5200, "on"}});
  ASSERT_EQ(lyrics->mode, TLyricManager::lmWord);
  Sing(1000);
  EXPECT_EQ(viewer->SungText(), "la ");
  Sing(1200);
  EXPECT_EQ(viewer->SungText(), "la la ");
  EXPECT_EQ(lyrics->sentences[0].text.substr(0, 6), "la la ") << "the sung text begins the sentence";
}

TEST_F(LyricViewerTest, TextsInTheFontsCharacterSet) {
  // CP1252 "café" and a Big5 character whose second byte is '\'.
  struct Case { uint8_t charset; std::string syllable; };
  for (const Case& c : {Case{ANSI_CHARSET, "caf\xE9 "}, Case{CHINESEBIG5_CHARSET, "\xA5\x5C "}}) {
    box->Font()->SetCharset(c.charset);
    Load({{1000, c.syllable}, {1200, c.syllable}, {1400, "end "}}, c.charset);
    Sing(1000);
    EXPECT_EQ(viewer->SungText(), c.syllable) << int(c.charset);
    EXPECT_GT(Sung(viewer->CurrentRow()), 10) << int(c.charset);
    panel->Invalidate();
    Pump();
  }
}

// Lyrics written in Latin-1, in CP1252 and in UTF-8, side by side under the
// Western default: the same words look the same whatever the file held.
TEST_F(LyricViewerTest, LatinCp1252AndUtf8LyricsShowTheSameWords) {
  // The current row after the first syllable is sung.
  const auto shown = [this](const std::string& first, uint8_t charset = DEFAULT_CHARSET) {
    return CurrentRowAfterFirstSyllable({{1000, first}, {1200, "Jacques "}, {4000, "end "}}, charset);
  };
  const std::vector<TColor> latin1 = shown("Fr\xE8re ");
  const std::vector<TColor> cp1252 = shown("\x93" "Fr\xE8re\x94 \x80 ");
  EXPECT_TRUE(shown("Fr\xC3\xA8re ") == latin1) << "Fr\u00E8re reads the same from both files";
  EXPECT_TRUE(shown("\xE2\x80\x9C" "Fr\xC3\xA8re\xE2\x80\x9D \xE2\x82\xAC ") == cp1252)
      << "curly quotes and the euro sign read the same from both files";
  EXPECT_FALSE(latin1 == cp1252) << "the rows differ where the texts do";
  // Under another character set a UTF-8 text reads as that set says: its
  // two bytes are two letters there, not the one they stand for in UTF-8.
  EXPECT_FALSE(shown("Fr\xC3\xA8re ", EASTEUROPE_CHARSET) == latin1);
}

// A syllable far longer than its row, in UTF-8 and in Latin-1: sung, it
// shows the same letters from either file, though only the beginning of the
// UTF-8 text (two bytes a letter, one byte first) is kept for the row.
TEST_F(LyricViewerTest, ALongUtf8SyllableReadsAsTheSameLettersAsInLatin1) {
  std::string utf8 = "a", latin1 = "a";
  for (int i = 0; i < 200; ++i) {
    utf8 += "\xC3\xA8";
    latin1 += '\xE8';
  }
  ASSERT_GT(utf8.size(), size_t(box->ClientWidth())) << "longer than the row could show";
  const auto shown = [this](const std::string& syllable) {
    return CurrentRowAfterFirstSyllable({{1000, syllable + " "}, {4000, "end "}}, DEFAULT_CHARSET);
  };
  const std::vector<TColor> fromLatin1 = shown(latin1);
  EXPECT_TRUE(shown(utf8) == fromLatin1);
  EXPECT_FALSE(shown("a" + std::string(200, 'e')) == fromLatin1) << "the row shows the letters";
}

TEST_F(LyricViewerTest, AnotherTrackOrKindAddsNothing) {
  Load(kSong);
  Sing(3000);
  viewer->OnEvent(LyricEvent(3100, "x", 1));                // another track
  viewer->OnEvent(LyricEvent(3150, "y", 0, kMetaText));     // text events, the file has lyric events
  viewer->OnEvent(LyricEvent(3160, "%comment", 0));         // left out of the sentences too
  EXPECT_EQ(viewer->SungText(), "Hel");
}

// A karaoke file as they come: its words are text events, lines marked
// with '\\' and '/', and its words track begins with a plain text ("lyric
// track", as a track title often stands there) at time 0, firstTick ticks
// before the first syllable. A quarter note is 960 ticks and 250 ms, the
// syllables a quarter note apart, a melody note under each.
constexpr int kTicksPerSyllable = 960;
constexpr int kMsPerSyllable = 250;
struct KarLine {
  std::vector<std::string> raw;  // as the file holds them
  std::string shown;             // the line as it reads
};
const std::vector<KarLine> kTwinkle = {
    {{"\\Twin", "kle ", "twin", "kle ", "lit", "tle ", "star, "}, "Twinkle twinkle little star, "},
    {{"/How ", "I ", "won", "der ", "what ", "you ", "are! "}, "How I wonder what you are! "},
    {{"\\Up ", "a", "bove ", "the ", "world ", "so ", "high, "}, "Up above the world so high, "},
};

std::string KaraokeFile(uint32_t firstTick) {
  midi_test::TrackBytes tempo, words, melody;
  tempo.Tempo(0, kMsPerSyllable * 1000).End();
  words.Text(0, "lyric track");
  bool first = true;
  for (const KarLine& line : kTwinkle)
    for (const std::string& syllable : line.raw) {
      words.Text(first ? firstTick : kTicksPerSyllable, syllable);
      melody.NoteOn(first ? firstTick : kTicksPerSyllable / 2, 0, 60, 100).NoteOff(kTicksPerSyllable / 2, 0, 60);
      first = false;
    }
  words.End();
  melody.End();
  return midi_test::Song(1, kTicksPerSyllable, {tempo, words, melody});
}

// The lyric line of such a file as the player hands its events over: the
// sung part is always the beginning of the line shown, and a line that
// follows another shows nothing of it. One tick is less than a millisecond:
// the title and the first line are then two sentences that start at once.
TEST_F(LyricViewerTest, AKaraokeFileWithATitleTextShowsItsLinesWhole) {
  for (uint32_t firstTick : {1u, 40u}) {
    SCOPED_TRACE("first syllable at tick " + std::to_string(firstTick));
    testsupport::TempDir dir;
    const std::string path = dir.file("twinkle.kar");
    testsupport::WriteFile(path, KaraokeFile(firstTick));
    file = std::make_unique<TMidiFile>();
    ASSERT_EQ(file->LoadFromFile(path), kMidiLoadOk);
    ASSERT_EQ(file->LyricTrack, 1);
    ASSERT_EQ(file->LyricKind, 0) << "text events";
    lyrics = std::make_unique<TLyricManager>(0);
    lyrics->Build(file.get());
    ASSERT_EQ(lyrics->sentences.size(), 4u) << "the title and three lines";
    if (firstTick == 1) {
      ASSERT_EQ(lyrics->sentences[0].start, lyrics->sentences[1].start);
    }
    viewer = std::make_unique<TLyricViewer>(box, lyrics.get());
    Pump();

    std::vector<TORMidiEvent> events;
    std::unique_ptr<TPlayPointer> pointer(file->CreatePlayPointer());
    for (TORMidiEvent event; file->NextEvent(event, *pointer);) events.push_back(std::move(event));
    size_t played = 0;
    const auto playUntil = [&](int ms) {
      for (; played < events.size() && events[played].Time <= ms; ++played) viewer->OnEvent(events[played]);
    };
    // The time of syllable s of line l, in whole ms.
    const auto at = [&](size_t l, size_t s) {
      return int((firstTick + kTicksPerSyllable * (7 * l + s)) * kMsPerSyllable / kTicksPerSyllable);
    };

    const TRect current = viewer->CurrentRow(), next = viewer->NextRow();
    for (size_t l = 0; l < kTwinkle.size(); ++l) {
      const KarLine& line = kTwinkle[l];
      const std::string nextLine = l + 1 < kTwinkle.size() ? kTwinkle[l + 1].shown : "";
      size_t sung = 0;
      for (size_t s = 0; s < line.raw.size(); ++s) {
        playUntil(at(l, s));
        sung += CleanLyricText(line.raw[s]).size();
        const std::string name = std::to_string(firstTick) + "-" + std::to_string(l) + "-" + std::to_string(s);
        ASSERT_TRUE(RowShows(current, line.shown, sung, name)) << "line " << l << " syllable " << s;
        ASSERT_TRUE(RowShows(next, nextLine, 0, name + "-next")) << "line " << l << " syllable " << s;
      }
    }
    viewer.reset();
    panel->Invalidate();
    Pump();
  }
}

// A line wider than its row: the row shows as much of it as fits, sung as
// far as the song has come, also where the sung part runs past the row's
// end; the next line, shorter, shows nothing of it.
TEST_F(LyricViewerTest, ALineWiderThanItsRowShowsWhatFits) {
  const std::vector<std::string> wide = {"WOM", "BAT ", "MOW ", "WHOM ", "MUM ", "WOW ", "MAW ", "WAM ", "MOW "};
  std::vector<Syllable> song = {{1000, "Short "}, {1250, "one "}};
  std::string line;
  for (size_t i = 0; i < wide.size(); ++i) {
    song.push_back({4000 + 250 * int(i), (i == 0 ? "\\" : "") + wide[i]});
    line += wide[i];
  }
  song.push_back({8000, "\\And "});
  song.push_back({8250, "on "});
  Load(song);
  const TRect row = viewer->CurrentRow();
  ASSERT_GT(BoldWidth(line), row.Width() + BoldWidth("MOW ")) << "the line is wider than its row";
  size_t sung = 0;
  for (size_t i = 0; i < wide.size(); ++i) {
    Sing(4000 + 250 * int(i));
    sung += wide[i].size();
    ASSERT_TRUE(RowShows(row, line, sung, "wide-" + std::to_string(i))) << wide[i];
  }
  Sing(8000);
  EXPECT_TRUE(RowShows(row, "And on ", 4, "wide-after"));
}

// Paint(false) draws what changed at once, on the box itself, without
// waiting for the repaint of what was invalidated: a syllable turns sung as
// it comes, and a line that repeats the one before shows unsung again as
// soon as the song steps to it.
TEST_F(LyricViewerTest, WhatChangedIsDrawnAtOnce) {
  Load({{3000, "Hel"}, {3200, "lo "}, {3400, "there "}, {6000, "Hel"}, {6200, "lo "}, {6400, "there "},
        {9000, "end "}, {9200, "now "}});
  ASSERT_EQ(lyrics->sentences.size(), 3u);
  ASSERT_EQ(lyrics->sentences[1].text, lyrics->sentences[0].text);
  const TRect row = viewer->CurrentRow();
  Sing(3000);
  Pump();
  const int sungAfterHel = DrawnNow(row, 0, row.Right, viewer->SungColor());
  Sing(3200);
  EXPECT_GT(DrawnNow(row, 0, row.Right, viewer->SungColor()), sungAfterHel) << "\"lo \" sung at once";
  Sing(3400);
  Pump();
  EXPECT_EQ(DrawnNow(row, 0, row.Right, viewer->UnsungColor()), 0) << "the whole line sung";
  Sing(6000);  // the same line again, with its first syllable
  const int helRight = BoldWidth("Hel");
  EXPECT_GT(DrawnNow(row, helRight, row.Right, viewer->UnsungColor()), 20) << "the rest unsung at once";
  EXPECT_EQ(DrawnNow(row, helRight, row.Right, viewer->SungColor()), 0);
  // Once repainted, nothing of the line sung before is left.
  EXPECT_TRUE(RowShows(row, "Hello there ", 3, "repeated-line"));
}
