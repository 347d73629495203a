#include "engine/song/LyricManager.h"

#include "engine/song/Charsets.h"
#include "engine/song/MidiFile.h"

namespace {

bool IsRemovedFromLyrics(char c) {
  return c == '\0' || c == '\n' || c == '\r' || c == '/' || c == '<' || c == '>' || c == '\\';
}

// The byte length of the character at text[i]: 2 for a lead byte followed
// by its trail byte, else 1.
size_t CharLength(std::string_view text, size_t i, uint8_t charset) {
  return IsLeadByte(charset, static_cast<uint8_t>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

}  // namespace

std::string CleanLyricText(std::string_view text, uint8_t charset) {
  if (!text.empty() && text[0] == '@') return {};
  std::string clean;
  clean.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t n = CharLength(text, i, charset);
    if (n == 2 || !IsRemovedFromLyrics(text[i])) clean.append(text.substr(i, n));
    i += n;
  }
  return clean;
}

std::string AppendWordSpace(std::string_view text, uint8_t charset) {
  if (text.empty() || text.back() == ' ' || text.back() == '-') return std::string(text);
  // Walk the characters to see whether the last byte is part of a wide one
  // (a trail byte, or a lead byte cut off at the end).
  size_t i = 0;
  size_t lastStart = 0;
  while (i < text.size()) {
    lastStart = i;
    i += CharLength(text, i, charset);
  }
  const bool wide = i - lastStart == 2 || IsLeadByte(charset, static_cast<uint8_t>(text.back()));
  if (wide) return std::string(text);
  return std::string(text) + ' ';
}

TLyricBribe::TLyricBribe(int time, std::string_view raw, uint8_t charset) : time(time) {
  const char first = raw.empty() ? '\0' : raw[0];
  text = CleanLyricText(raw, charset);
  if (first == '\r' || first == '\n') {
    flags = lfMarked | lfLineEnd;
    if (text.empty()) flags |= lfEmptyBreak;
  } else if (first == '/' || first == '\\' || first == '<' || first == '>') {
    flags = lfMarked | lfLineStart;
  }
}

void TLyricManager::Build(const TMidiFile* file) {
  fragments.clear();
  sentences.clear();
  mode = lmNormal;
  if (file == nullptr || file->LyricTrack < 0 || file->LyricTrack >= file->TrackCount()) return;
  Collect(*file);
  MergeSameTimePairs();
  PassLineMarksOn();
  ChooseMode();
  CutSentences();
}

void TLyricManager::Collect(const TMidiFile& file) {
  const uint8_t wanted = file.LyricKind == 1 ? kMetaLyric : kMetaText;
  for (const TORMidiEvent& event : file.Tracks[static_cast<size_t>(file.LyricTrack)]->Events) {
    if (!event.IsMetaOfType(wanted)) continue;
    std::string text;
    event.Meta->GetText(text);
    if (!text.empty() && (text[0] == '@' || text[0] == '%')) continue;
    fragments.emplace_back(event.Time, text, charset_);
  }
}

// Two fragments at the same time, one of them empty, are one: the empty one
// goes and leaves its line mark to the other. Scanned from the end; after a
// removal the survivor is not compared again in this pass.
void TLyricManager::MergeSameTimePairs() {
  for (int p = static_cast<int>(fragments.size()) - 1; p > 0;) {
    TLyricBribe& earlier = fragments[p - 1];
    TLyricBribe& later = fragments[p];
    bool removed = false;
    if (earlier.time == later.time) {
      if (later.text.empty()) {
        if (later.flags & lfLineEnd) earlier.flags |= lfLineEnd;
        fragments.erase(fragments.begin() + p);
        removed = true;
      } else if (earlier.text.empty()) {
        if (earlier.flags & lfLineStart) later.flags |= lfLineStart;
        fragments.erase(fragments.begin() + (p - 1));
        removed = true;
      }
    }
    p -= removed ? 2 : 1;
  }
}

// A line that ends before a fragment starts one with it, and the other way round.
void TLyricManager::PassLineMarksOn() {
  for (size_t p = 1; p < fragments.size(); ++p) {
    if (fragments[p - 1].flags & lfLineEnd) fragments[p].flags |= lfLineStart;
    if (fragments[p].flags & lfLineStart) fragments[p - 1].flags |= lfLineEnd;
  }
}

// Events that rarely carry a space hold one word each: word mode.
void TLyricManager::ChooseMode() {
  int spaced = 0;
  for (const TLyricBribe& f : fragments)
    if (f.text.find(' ') != std::string::npos) ++spaced;
  const double share = (spaced + 1) * 100.0 / (static_cast<double>(fragments.size()) + 1);
  if (share < 30) mode = lmWord;
}

void TLyricManager::CutSentences() {
  const bool words = mode == lmWord;
  if (words)
    for (TLyricBribe& f : fragments) f.text = AppendWordSpace(f.text, charset_);
  const int count = static_cast<int>(fragments.size());
  if (count < 2) return;

  const int gapMs = words ? 1000 : 2000;
  const size_t maxLength = words ? 50 : 40;
  TLyricSentence open;
  open.first = 0;
  // The first sentence's running text leaves out fragment 0, so it may grow
  // one fragment longer than the others before its length breaks it.
  std::string running;
  auto close = [&](int last) {
    open.last = last;
    sentences.push_back(open);
  };
  for (int p = 1; p < count; ++p) {
    const TLyricBribe& f = fragments[p];
    running += f.text;
    const bool gap = f.time - fragments[p - 1].time >= gapMs;
    const bool tooLong = running.size() > maxLength;
    const bool lineStart = !words && (f.flags & lfLineStart);
    if (gap || tooLong || lineStart) {
      close(p - 1);
      open = TLyricSentence{};
      open.first = p;
      running = f.text;
    }
    if (p == count - 1) close(p);
  }
  for (TLyricSentence& s : sentences) {
    s.text.clear();
    for (int i = s.first; i <= s.last; ++i) s.text += fragments[i].text;
    s.start = fragments[s.first].time;
    s.end = fragments[s.last].time;
  }
}
