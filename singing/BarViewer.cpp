#include "singing/BarViewer.h"

#include <algorithm>

#include "engine/song/LyricManager.h"
#include "engine/song/MidiFile.h"
#include "platform/core/Clock.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Panel.h"
#include "singing/StageDisplays.h"
#include "singing/StageWindow.h"

namespace {

// A display with the window it draws into; the display goes first. The
// kind and image set are those the display was opened with.
struct TStage {
  std::unique_ptr<THwndStageWindow> window;
  std::unique_ptr<CDisplayMovie> display;
  int kind = skBlackScreen;
  std::string imageSet;
};

// The stage display of the process.
TStage& CurrentStage() {
  static TStage stage;
  return stage;
}

// The lane starts this far before the sentence, so its first note does not
// sit on the left edge; a sentence that starts sooner starts the lane at 0.
constexpr int kLeadInMs = 10;
// Past the last note that outlasts the sentence, or past the sentence.
constexpr int kTailAfterNoteMs = 100;
constexpr int kTailAfterSentenceMs = 400;
constexpr int kSentenceEndMarginMs = 100;

bool IsMelodyNote(const TMidiFile& file, const TORMidiEvent& e) {
  return e.IsChannel && (e.Status == kNoteOn || e.Status == kNoteOff) &&
         e.Track == file.MelodyTrack && e.Channel == file.MelodyChannel;
}

TStage OpenStage(int kind, TPanel* panel, const std::string& imageSet, std::string& error) {
  TStage stage;
  stage.window = std::make_unique<THwndStageWindow>(panel->Handle());
  stage.display = OpenStageDisplay(kind, stage.window.get(), panel->ClientRect(), imageSet, error);
  stage.kind = kind;
  stage.imageSet = imageSet;
  return stage;
}

}  // namespace

TBarViewer::TBarViewer(TMidiFile* file, TLyricManager* lyrics, TPanel* panel, int kind,
                       const std::string& imageSet)
    : file_(file), lyrics_(lyrics), panel_(panel) {
  TStage& current = CurrentStage();
  if (current.display) return;
  std::string error;
  current = OpenStage(kind, panel_, imageSet, error);
  if (current.display) return;
  // The black stage needs no pictures: the screen always has a stage.
  Application->HandleException(Exception(error));
  current = OpenStage(skBlackScreen, panel_, "", error);
}

TBarViewer::~TBarViewer() { CurrentStage() = TStage{}; }

CDisplayMovie* TBarViewer::Display() const { return CurrentStage().display.get(); }

int TBarViewer::DisplayKind() const { return CurrentStage().kind; }

const std::string& TBarViewer::DisplayImageSet() const { return CurrentStage().imageSet; }

void TBarViewer::SetMarkerImages(TImageList* singing, TImageList* notSinging, TImageList* quiet) {
  singingImages_ = singing;
  notSingingImages_ = notSinging;
  quietImages_ = quiet;
}

void TBarViewer::SetLatency(int ms) {
  if (CDisplayMovie* display = Display()) display->SetLatency(ms);
}

void TBarViewer::CollectEvents() {
  events_.clear();
  laneLow_ = 10000;
  laneHigh_ = -1;
  if (!file_ || file_->MelodyTrack < 0 || file_->MelodyChannel < 0) return;
  for (const TORMidiEvent* e : file_->Events) {
    if (IsMelodyNote(*file_, *e)) {
      events_.push_back(e);
      laneLow_ = std::min(laneLow_, int(e->Data1));
      laneHigh_ = std::max(laneHigh_, int(e->Data1));
    } else if (file_->IsLyricEvent(*e)) {
      events_.push_back(e);
    }
  }
  // Whole octaves, from a C to a C.
  laneLow_ -= laneLow_ % 12;
  laneHigh_ = (laneHigh_ + 11) / 12 * 12;
}

void TBarViewer::Prepare() {
  CDisplayMovie* display = Display();
  if (display) display->Reset();
  CollectEvents();
  firstEvent_ = lastEvent_ = -1;
  // The last song's window would fill the first lane of this one with
  // notes of the same time span, which its first tick would count missed.
  sentenceIndex_ = -2;
  windowStart_ = windowEnd_ = -1;
  currentTime_ = 0;
  if (display) {
    display->SetSongEventCount(int(events_.size()));
    display->SetMarkerImages(singingImages_, notSingingImages_, quietImages_);
    display->LoadMarkerImages();
  }
  SetStartTick(GetTickCount());
}

int TBarViewer::FindWindowEvents() {
  firstEvent_ = lastEvent_ = -1;
  int laneEnd = 0;
  for (int i = 0; i < int(events_.size()); ++i) {
    const TORMidiEvent& e = *events_[size_t(i)];
    if (e.Time < windowStart_ || e.Time > windowEnd_) continue;
    if (firstEvent_ == -1) firstEvent_ = i;
    lastEvent_ = i;
    if (e.IsNoteOn() && e.Time + e.Duration > windowEnd_) laneEnd = e.Time + e.Duration;
  }
  return laneEnd <= 0 ? windowEnd_ + kTailAfterSentenceMs : laneEnd + kTailAfterNoteMs;
}

void TBarViewer::AddWindowNotes() {
  CDisplayMovie* display = Display();
  for (int i = firstEvent_; i <= lastEvent_; ++i) {
    const TORMidiEvent& e = *events_[size_t(i)];
    if (e.IsNoteOn() && e.Duration > 0) display->AddNote(e.Time, e.Time + e.Duration, e.Data1);
  }
}

int TBarViewer::UpdateSentence(const TORMidiEvent& event, int index) {
  if (index != sentenceIndex_) {
    sentenceIndex_ = index;
    // An index outside the sentences (-1 before the first) keeps the window.
    if (lyrics_ && index >= 0 && index < int(lyrics_->sentences.size())) {
      const TLyricSentence& sentence = lyrics_->sentences[size_t(index)];
      windowStart_ = sentence.start;
      windowEnd_ = sentence.end + kSentenceEndMarginMs;
      currentTime_ = sentence.start;
    }
    const int laneEnd = FindWindowEvents();
    if (CDisplayMovie* display = Display()) {
      const int laneStart = windowStart_ <= kLeadInMs ? windowStart_ : windowStart_ - kLeadInMs;
      display->SetWindow(laneLow_, laneHigh_, laneStart, laneEnd);
      // A sentence at time 0 shows no notes.
      if (windowStart_ > 0 && windowEnd_ > 0 && firstEvent_ >= 0 && lastEvent_ >= firstEvent_)
        AddWindowNotes();
    }
  }
  currentTime_ = event.Time;
  return currentTime_;
}

void TBarViewer::ClearWindow() {
  if (CDisplayMovie* display = Display())
    display->SetWindow(laneLow_, laneHigh_, windowStart_, windowEnd_);
}

void TBarViewer::Render() {
  if (CDisplayMovie* display = Display()) display->Render();
}

void TBarViewer::Resize() {
  if (CDisplayMovie* display = Display()) display->Resize(panel_->ClientRect());
}

void TBarViewer::SetStartTick(uint32_t tick) {
  startTick_ = tick;
  if (CDisplayMovie* display = Display()) display->SetStartTick(startTick_);
}

void TBarViewer::ShiftStartTick(uint32_t ms) { SetStartTick(startTick_ + ms); }

void TBarViewer::UpdateVoicePitch(int pitchClass, int octave, int classCount) {
  if (CDisplayMovie* display = Display()) display->MatchVoicePitch(pitchClass, octave, classCount);
}

void TBarViewer::UpdateVoicePitchAt(int songTime, int pitchClass, int octave, int classCount) {
  if (CDisplayMovie* display = Display()) display->MatchVoicePitchAt(songTime, pitchClass, octave, classCount);
}

bool TBarViewer::AwaitsAnalysis() const {
  const CDisplayMovie* display = Display();
  return display && display->AwaitsAnalysis();
}

void TBarViewer::EndSong() {
  if (CDisplayMovie* display = Display()) display->EndSong(currentTime_);
}

int TBarViewer::GetScore() const {
  const CDisplayMovie* display = Display();
  return display ? display->GetScore() : 0;
}

int TBarViewer::GetAccuracy() const {
  const CDisplayMovie* display = Display();
  return display ? display->GetAccuracy() : 0;
}

bool TBarViewer::SetDisplay(int kind, const std::string& imageSet) {
  std::string error;
  TStage next = OpenStage(kind, panel_, imageSet, error);
  if (!next.display) {
    Application->HandleException(Exception(error));
    return false;
  }
  TStage& current = CurrentStage();
  if (current.display) next.display->CopyState(*current.display);
  // The new display is made before the old one goes, so SDL keeps running.
  std::swap(current, next);
  return true;
}
