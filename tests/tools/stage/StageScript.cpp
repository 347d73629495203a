/*
 * Builds a fixed three-sentence melody and replays it against a display. Start resets the
 * display's counters, Tick runs once per song time, and Finish closes the last window. Tick keeps
 * shown_ and cleared_ so that each sentence's notes are added once and the empty window is set
 * once. The singer's pitch class comes from the same note table, read kLatency ms late.
 */
#include "tests/tools/stage/StageScript.h"

#include "platform/core/Clock.h"
#include "singing/DisplayMovie.h"

namespace stagepictures {

namespace {

// Three phrases of a tune, MIDI note numbers.
const std::vector<std::vector<int>> kPhrases = {
    {60, 62, 64, 65, 67, 67, 65},
    {64, 64, 62, 60, 59, 60},
    {67, 69, 71, 72, 71, 69, 67, 64},
};

}  // namespace

TStageScript::TStageScript() {
  // Notes last 380 ms with 450 ms between starts, and each sentence is followed by a 900 ms gap.
  // The sentences span 800–3950, 4850–7550 and 8450–12050.
  int t = 800;
  int n = 0;
  for (const auto& phrase : kPhrases) {
    ScriptSentence s;
    s.start = t;
    for (int pitch : phrase) {
      // n counts across sentences, so notes 3, 7, 11, 15 and 19 are sung wrong: 5 of 21.
      s.notes.push_back({t, t + 380, pitch, n % 4 != 3});
      t += 450;
      ++n;
    }
    s.end = t;
    sentences_.push_back(s);
    t += 900;
  }
}

int TStageScript::NoteCount() const {
  int n = 0;
  for (const auto& s : sentences_) n += int(s.notes.size());
  return n;
}

int TStageScript::SongEventCount() const { return NoteCount() * 3; }

void TStageScript::Start(CDisplayMovie& display) const {
  display.Reset();
  display.SetSongEventCount(SongEventCount());
  display.SetLatency(kLatency);
  display.SetStartTick(GetTickCount());
}

const ScriptSentence* TStageScript::SentenceAt(int t) const {
  for (const auto& s : sentences_)
    if (s.start <= t && t <= s.end + 100) return &s;
  return nullptr;
}

int TStageScript::SungClassAt(int t) const {
  for (const auto& s : sentences_)
    for (const auto& n : s.notes)
      if (n.start <= t && t < n.end) return (n.pitch + (n.sungRight ? 0 : 3)) % 12;
  return -1;
}

void TStageScript::Tick(CDisplayMovie& display, int t) {
  const ScriptSentence* s = SentenceAt(t);
  if (s && s != shown_) {
    shown_ = s;
    cleared_ = false;
    display.SetWindow(kLaneLow, kLaneHigh, s->start - 10, s->end + 500);
    for (const auto& n : s->notes) display.AddNote(n.start, n.end, n.pitch);
  } else if (!s && shown_ && !cleared_) {
    // Between sentences the lane keeps its range but holds no notes.
    cleared_ = true;
    display.SetWindow(kLaneLow, kLaneHigh, shown_->start, shown_->end + 100);
  }
  // The voice is read kLatency ms behind song time, matching the latency set in Start.
  display.MatchVoicePitch(SungClassAt(t - kLatency), 4, 12);
}

void TStageScript::Finish(CDisplayMovie& display) const {
  display.SetWindow(kLaneLow, kLaneHigh, 0, 0);
}

}  // namespace stagepictures
