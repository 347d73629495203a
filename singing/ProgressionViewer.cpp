/*
 * Maps player event times onto a progress bar from 0 to 100 and the elapsed and total labels as
 * mm:ss. The length is fixed by SetLength at each song start.
 */
#include "singing/ProgressionViewer.h"

#include <algorithm>
#include <cstdio>

#include "engine/song/MidiFile.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"

TProgressionViewer::TProgressionViewer(const TMidiFile* file) : file_(file) {}

void TProgressionViewer::SetControls(TFlatProgressBar* bar, TLabel* total, TLabel* elapsed) {
  bar_ = bar;
  total_ = total;
  elapsed_ = elapsed;
}

std::string TProgressionViewer::FormatTime(int ms) {
  char text[32];
  // Minutes do not wrap into hours: 185000 ms gives "03:05" and 3725000 ms gives "62:05".
  std::snprintf(text, sizeof text, "%02d:%02d", ms / 60000, (ms / 1000) % 60);
  return text;
}

void TProgressionViewer::SetLength(int ms) {
  const int fileLength = file_ != nullptr ? file_->Length : 0;
  const bool known = fileLength > 0;
  // An unknown file length stays 0, so Update does nothing for the whole song.
  length_ = known ? std::max(ms, fileLength) : 0;
  if (total_ != nullptr) total_->SetCaption(known ? FormatTime(length_) : "");
  if (elapsed_ != nullptr) elapsed_->SetCaption(known ? "00:00" : "");
}

void TProgressionViewer::Update(const TORMidiEvent& event) {
  if (length_ <= 0) return;
  const float percent = static_cast<float>(event.Time) * 100.0f / static_cast<float>(length_);
  // An event whose percentage equals the last drawn one changes neither the bar nor the elapsed
  // label.
  if (bar_ == nullptr || percent == lastPercent_) return;
  if (elapsed_ != nullptr) elapsed_->SetCaption(FormatTime(event.Time));
  lastPercent_ = percent;
  bar_->SetPosition(static_cast<int>(percent));
}
