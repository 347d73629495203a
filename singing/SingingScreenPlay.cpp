// The singing screen's song: play, stop, pause, the melody guide, the
// sequencer's and the capture's callbacks and the 100 ms timer with the
// after-song step.
#include <algorithm>
#include <cstdio>

#include "engine/playback/MidiOutPlayer.h"
#include "engine/playback/PlayPointer.h"
#include "engine/playback/ThreadPlayer.h"
#include "engine/song/LyricManager.h"
#include "engine/song/MidiFile.h"
#include "engine/voice/AudioWorkspace.h"
#include "engine/voice/SignalWindows.h"
#include "platform/core/Clock.h"
#include "platform/core/Timer.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpeedButton.h"
#include "singing/BackgroundMenu.h"
#include "singing/BarViewer.h"
#include "singing/DisplayMovie.h"
#include "singing/HiScoreDialog.h"
#include "singing/LyricViewer.h"
#include "singing/PlayerSkin.h"
#include "singing/ProgressionViewer.h"
#include "singing/ScoreViewer.h"
#include "singing/SingingScreen.h"
#include "singing/SleepThread.h"
#include "singing/VoiceDisplay.h"

namespace {

constexpr int kChannels = 16;
constexpr uint32_t kWaitSliceMs = 100;
// The timer's first ticks in the process do nothing: the other screens are
// still being made then.
constexpr int kIdleStartTicks = 2;
int startTicks = 0;
// The plugin buttons hide this long after the mouse last came near.
constexpr uint32_t kPluginPanelMs = 1999;

int PositiveScore(int score) { return score < 1 ? 0 : score; }

}  // namespace

void ResetSingingScreenProcessState() {
  startTicks = 0;
  ResetPlayerSkinState();
}

void TfrmMidiLab::SetPlaying(bool playing) {
  playing_ = playing;
  btnPlay->SetCaption(texts_[playing ? txtStop : txtPlay]);
}

void TfrmMidiLab::ForEachChannel(void (*send)(TMidiOutPlayer&, uint8_t)) {
  if (!midiOut_) return;
  for (int channel = 0; channel < kChannels; ++channel) send(*midiOut_, uint8_t(channel));
}

// Play while nothing plays; Stop while a song plays. While an after-song
// step is pending it waits for that step, whose Replay starts the song again.
void TfrmMidiLab::btnPlayClick(TObject*) {
  if (endState_ != seNone) return;
  if (playPointer_) {
    StopSong(true);
    endState_ = seStopped;
    return;
  }
  StartPlaying();
}

void TfrmMidiLab::StopSong(bool soundOff) {
  if (paused_) cbPaused->SetChecked(false);
  playPointer_->Stop = true;
  StopAndWaitPlayPointer();
  if (soundOff) ForEachChannel([](TMidiOutPlayer& out, uint8_t channel) { out.AllSoundOff(channel); });
  scoreViewer_->SetAnimate(false);
  audio_->StopCapture();
  SetPlaying(false);
}

void TfrmMidiLab::StartPlaying() {
  TMidiFile& file = SongFile();
  SetPlaying(true);
  btnPlay->SetEnabled(true);
  scoreViewer_->SetWaiting(true);
  scoreViewer_->SetAnimate(true);
  file.LoadFromFile(edtFileName->Text(), false);
  lyricManager_->Build(&file);
  btnVoiceGuide->SetEnabled(file.MelodyFound);
  StopAndWaitPlayPointer();
  playPointer_.reset(file.CreatePlayPointer());
  playPointer_->MelodyGuide = melodyGuide_;
  progressionViewer_->SetLength(-1);
  barViewer_->Prepare();
  playerThread_ = std::make_unique<TMidiThreadPlayer>(midiOut_, true, [this] { OnPlayerTick(); }, playPointer_.get(), &file);
  lyricViewer_->Reset();
  const uint32_t now = GetTickCount();
  barViewer_->SetStartTick(now);
  lyricViewer_->SetStartTick(now);
  playerThread_->Start();
  capturedSamples_ = 0;
  matchFrom_ = 0;
  audio_->StartCapture(waveInDevice_);
  noteProducer_.Reset();
}

// Waits in short sleeps, each serving the sequencer's synchronised calls,
// until the play pointer has finished; then the thread and pointer go.
void TfrmMidiLab::StopAndWaitPlayPointer() {
  if (!playPointer_) return;
  while (!playPointer_->Finished) {
    if (!playPointer_->Stop) playPointer_->Stop = true;
    TSleepThread sleep(kWaitSliceMs);
    sleep.WaitFor();
  }
  // The thread first: freeing it waits until it has let go of the pointer.
  playerThread_.reset();
  playPointer_.reset();
}

void TfrmMidiLab::OnPlayerTick() {
  if (!playPointer_) return;
  TMidiFile& file = SongFile();
  if (!file.HasMoreEvents(*playPointer_)) {
    SetPlaying(false);
    scoreViewer_->SetAnimate(false);
    endState_ = seEnded;
  }
  if (playPointer_->Stop) return;
  const TORMidiEvent& event = playPointer_->CurrentEvent;
  lyricViewer_->OnEvent(event);
  progressionViewer_->Update(event);
  barViewer_->UpdateSentence(event, lyricViewer_->CurrentSentence());
}

void TfrmMidiLab::OnAudioBuffer(void* owner, int status, CSoundInput* input) {
  auto* self = static_cast<TfrmMidiLab*>(owner);
  if (status == siData && input->Channels() > 0 && input->BitsPerSample() > 0)
    self->capturedSamples_ += input->LastDataBytes() / (input->Channels() * input->BitsPerSample() / 8);
  self->audio_->HandleNotification(status, swHamming,
                                   [self](const float* spectrum, float) { self->AnalyseFrame(spectrum); });
}

// The song time of the sound at the middle of the frame being analysed. The
// newest captured sample is the sound of now (its buffer has just come in),
// and the middle lies that many samples before it. The lane's latency is
// the average of this lag; each frame's own lag varies by a capture buffer
// (92 ms), enough to judge a short note by a frame whose sound lies mostly
// in the note before.
int TfrmMidiLab::FrameSongTime() const {
  const int64_t middle = audio_->FrameStartSample() + audio_->FrameSize() / 2;
  const int64_t lagMs = (capturedSamples_ - middle) * 1000 / std::max(settings_.rate, 1);
  return int(int32_t(GetTickCount() - barViewer_->StartTick()) - lagMs);
}

// While paused nothing is matched, and a frame that begins before the last
// resume holds sound of the pause: it is judged but not matched either.
void TfrmMidiLab::AnalyseFrame(const float* spectrum) {
  if (paused_ || !playPointer_ || audio_->FrameStartSample() < matchFrom_) return;
  CDisplayMovie* display = barViewer_->Display();
  voiceDisplay_->Detect(spectrum);
  const int time = FrameSongTime();
  if (!OnVoiceFrame || !display) {
    barViewer_->UpdateVoicePitchAt(time, voiceDisplay_->PitchClass(), voiceDisplay_->Octave(),
                                   CVoiceDisplay::kClassCount);
    return;
  }
  TVoiceFrame frame;
  frame.StartSample = audio_->FrameStartSample();
  frame.Rate = settings_.rate;
  frame.Time = time;
  frame.PitchClass = voiceDisplay_->PitchClass();
  frame.Octave = voiceDisplay_->Octave();
  const TLaneNote* before = display->NoteAt(frame.Time);
  const int hitsBefore = before ? before->Hits : 0;
  barViewer_->UpdateVoicePitchAt(frame.Time, frame.PitchClass, frame.Octave, CVoiceDisplay::kClassCount);
  if (const TLaneNote* under = display->NoteAt(frame.Time)) {
    frame.Note = under->Pitch;
    frame.Hit = under->Hits > hitsBefore;
  }
  OnVoiceFrame(frame);
}

void TfrmMidiLab::btnPauseClick(TObject*) {
  if (!playPointer_ || !playing_) {
    btnPause->SetDown(paused_);
    return;
  }
  cbPaused->SetChecked(!paused_);
}

void TfrmMidiLab::cbPausedClick(TObject*) {
  const bool pause = cbPaused->Checked();
  if (pause == paused_) return;
  paused_ = pause;
  btnPause->SetDown(paused_);
  Timer1->SetEnabled(!paused_);
  if (!playPointer_ || playPointer_->Finished) return;
  if (paused_) {
    playerThread_->PausePlayback();
    ForEachChannel([](TMidiOutPlayer& out, uint8_t channel) { out.AllNotesOff(channel); });
    return;
  }
  const uint32_t pausedMs = playerThread_->ResumePlayback();
  lyricViewer_->SetStartTick(lyricViewer_->StartTick() + pausedMs);
  barViewer_->ShiftStartTick(pausedMs);
  matchFrom_ = capturedSamples_;
}

void TfrmMidiLab::btnVoiceGuideClick(TObject*) {
  melodyGuide_ = !melodyGuide_;
  btnVoiceGuide->SetCaption(texts_[melodyGuide_ ? txtMelodyOn : txtMelodyOff]);
  if (playPointer_) playPointer_->MelodyGuide = melodyGuide_;
}

void TfrmMidiLab::Timer1Timer(TObject*) {
  if (startTicks < kIdleStartTicks) {
    ++startTicks;
    return;
  }
  if (endState_ != seNone && !AwaitingLastNotes()) {
    RunAfterSongStep();
  } else if (barViewer_ && cbViewAnimation->Checked()) {
    RenderStage();
  }
  if (pluginPanelTime != 0 && GetTickCount() - pluginPanelTime > kPluginPanelMs) ShowPluginCommands(this, false);
}

// The sound of a song's last notes reaches the analysis a latency after it
// was sung: a song that ended keeps listening until the analysis has judged
// every note it has not yet hit (a latency at most), so the score handed on
// takes the last notes as they were sung.
bool TfrmMidiLab::AwaitingLastNotes() const {
  return endState_ == seEnded && playPointer_ && barViewer_->AwaitsAnalysis();
}

void TfrmMidiLab::RunAfterSongStep() {
  if (endState_ == seEnded && playPointer_) StopSong(false);
  endState_ = seNone;
  ForEachChannel([](TMidiOutPlayer& out, uint8_t channel) { out.AllNotesOff(channel); });
  barViewer_->EndSong();
  // The song's end counts the last notes never hit: the screen behind the
  // high-score dialog shows the score the dialog is given.
  const int score = PositiveScore(barViewer_->GetScore());
  ShowScore(score);
  if (OnAfterSong) OnAfterSong(score);
  if (FinishSong(entry_, score))
    btnPlayClick(btnPlay);
  else
    Close();
}

void TfrmMidiLab::RenderStage() {
  if (pendingFlag) {
    pendingFlag = false;
    SelectDisplayPlugin(this, pendingKind, pendingParam);
  }
  if (!lyricViewer_->IsInSentence()) barViewer_->ClearWindow();
  barViewer_->Render();
  ShowScore(PositiveScore(barViewer_->GetScore()));
}

void TfrmMidiLab::ShowScore(int score) {
  char text[16];
  std::snprintf(text, sizeof text, "%05d ", score);
  lblScore->SetCaption(text);
  if (score > 0) {
    scoreViewer_->SetWaiting(false);
    scoreViewer_->SetPercent(barViewer_->GetAccuracy());
  }
  scoreViewer_->Render();
}
