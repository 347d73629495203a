// How far the song has played: a progress bar from 0 to 100 and two time
// labels, elapsed and total, as minutes and seconds ("03:05").
#pragma once

#include <cstdint>
#include <string>

class TMidiFile;
class TORMidiEvent;
class TFlatProgressBar;
class TLabel;

class TProgressionViewer {
 public:
  // file is borrowed and gives the song's length.
  explicit TProgressionViewer(const TMidiFile* file);

  // The bar (range 0 to 100) and the two labels of the screen, borrowed;
  // any may be null.
  void SetControls(TFlatProgressBar* bar, TLabel* total, TLabel* elapsed);
  // At every song start: the length used is the larger of ms and the
  // file's (the screen passes -1). A file of no length empties both labels.
  void SetLength(int ms);
  // On every player event: the bar and the elapsed time follow its time.
  void Update(const TORMidiEvent& event);

  int Length() const { return length_; }
  float LastPercent() const { return lastPercent_; }

  // "mm:ss" of a time in ms.
  static std::string FormatTime(int ms);

 private:
  const TMidiFile* file_;
  float lastPercent_ = 0.0f;
  int length_ = 0;
  TFlatProgressBar* bar_ = nullptr;
  TLabel* total_ = nullptr;
  TLabel* elapsed_ = nullptr;
};
