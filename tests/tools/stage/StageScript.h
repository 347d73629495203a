// A scripted song for rendering the note lane: a few sentences of melody
// notes and a singer who hits most of them and misses some, driven the way
// the singing screen drives a stage display (a new lane window per
// sentence, the voice analysed and a frame rendered every 100 ms tick).
#pragma once

#include <vector>

class CDisplayMovie;

namespace stagepictures {

struct ScriptNote {
  int start, end, pitch;
  bool sungRight;  // the singer's class is the note's own, else a third off
};

struct ScriptSentence {
  int start, end;  // song ms
  std::vector<ScriptNote> notes;
};

class TStageScript {
 public:
  static constexpr int kLaneLow = 48;
  static constexpr int kLaneHigh = 72;
  static constexpr int kLatency = 300;

  TStageScript();

  const std::vector<ScriptSentence>& Sentences() const { return sentences_; }
  // Melody note events (on and off) and one lyric event per note.
  int SongEventCount() const;
  int NoteCount() const;

  // Song start: the display's counters, clock and latency.
  void Start(CDisplayMovie& display) const;
  // The tick at song time t (ms): the lane window and the sung class.
  void Tick(CDisplayMovie& display, int t);
  // Song end: the last window's misses are counted.
  void Finish(CDisplayMovie& display) const;

 private:
  const ScriptSentence* SentenceAt(int t) const;
  // The class the singer gives at song time t; -1 for silence.
  int SungClassAt(int t) const;

  std::vector<ScriptSentence> sentences_;
  const ScriptSentence* shown_ = nullptr;
  bool cleared_ = false;
};

}  // namespace stagepictures
