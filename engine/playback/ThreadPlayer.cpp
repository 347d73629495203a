#include "engine/playback/ThreadPlayer.h"

#include <time.h>

#include <algorithm>
#include <utility>

#include "engine/playback/MidiOutPlayer.h"
#include "engine/song/MidiFile.h"

namespace {

uint64_t ThreadCpuMicros() {
  timespec used{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
  return static_cast<uint64_t>(used.tv_sec) * 1000000u + static_cast<uint64_t>(used.tv_nsec) / 1000u;
}

// The monotonic clock in microseconds: NowMs() with its fraction, for the
// lateness of a send.
int64_t MonotonicMicros() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// Whether an event this many ms ahead is waited for at all.
bool IsWaited(int64_t wait) { return wait > 0 && wait < kFarEventMs; }

}  // namespace

// ---- output thread ----

TMidiHighPriorityThreadPlayer::TMidiHighPriorityThreadPlayer(TMidiOutPlayer* out,
                                                             bool createSuspended,
                                                             const TPlayPointer& pointer,
                                                             const TMidiFile* file)
    : out_(out), file_(file), pointer_(std::make_unique<TPlayPointer>(pointer.TrackCount())) {
  pointer_->CopyFrom(pointer);
  gate_ = &ownGate_;
  SetPriority(tpTimeCritical);
  if (!createSuspended) Start();
}

TMidiHighPriorityThreadPlayer::~TMidiHighPriorityThreadPlayer() {
  Terminate();
  {
    std::lock_guard<std::mutex> guard(gate_->Mutex());
    gate_->Wake();
  }
  WaitFor();
}

void TMidiHighPriorityThreadPlayer::Execute() {
  if (awaitStart_) {
    // The sequencer sets the start tick both threads share once this thread runs.
    running_.SetEvent();
    std::unique_lock<std::mutex> lock(gate_->Mutex());
    gate_->WaitFor(lock, kNoDeadline, [this] { return StartTick.load() != 0 || Terminated(); });
  } else {
    StartTick = NowMs();
  }
  TPlayPointer& pointer = *pointer_;
  while (file_->HasMoreEvents(pointer) && !pointer.Stop && !Terminated()) {
    if (!file_->NextEvent(pointer.CurrentEvent, pointer)) continue;
    std::unique_lock<std::mutex> lock(gate_->Mutex(), std::defer_lock);
    if (!AwaitDue(pointer.CurrentEvent.Time, lock)) break;
    if (pointer.CurrentEvent.IsChannel) Send(pointer.CurrentEvent);
  }
  cpuMicros_.store(ThreadCpuMicros());
  pointer.Finished.store(true);
}

bool TMidiHighPriorityThreadPlayer::AwaitDue(int32_t eventTime,
                                             std::unique_lock<std::mutex>& lock) {
  int64_t elapsed = static_cast<int64_t>(NowMs() - StartTick.load());
  bool waited = IsWaited(eventTime - elapsed);
  lock.lock();
  for (;;) {
    if (pointer_->Stop || Terminated()) return false;
    if (gate_->Paused()) {
      gate_->WaitOpen(lock, DeadlineAfter(kOutputSliceMs));
      continue;  // the start tick has moved by the pause
    }
    if (!waited) return true;
    uint64_t due = StartTick.load() + static_cast<uint64_t>(eventTime);
    uint64_t now = NowMs();
    if (now >= due) return true;
    lock.unlock();
    SleepUntil(std::min<uint64_t>(now + kOutputSliceMs, due));
    lock.lock();
  }
}

void TMidiHighPriorityThreadPlayer::Send(const TORMidiEvent& event) {
  uint8_t channel = event.Channel;
  switch (event.Status) {
    case kNoteOn:
      // With the melody guide off the singer carries the melody: its notes
      // are released instead of struck.
      if (!pointer_->MelodyGuide && event.Track == file_->MelodyTrack &&
          channel == file_->MelodyChannel) {
        out_->NoteOff(channel, event.Data1);
      } else {
        out_->NoteOn(channel, event.Data1, event.Data2);
      }
      break;
    case kNoteOff: out_->NoteOff(channel, event.Data1); break;
    case kControlChange: out_->ControlChange(channel, event.Data1, event.Data2); break;
    case kProgramChange: out_->ProgramChange(channel, event.Data1); break;
    case kChannelPressure: out_->ChannelPressure(channel, event.Data1); break;
    case kPitchBend:
      out_->PitchBend(channel, static_cast<uint16_t>(event.Data1 * 128 + event.Data2));
      break;
    default: return;  // polyphonic key pressure is not sent
  }
  if (timing_ != nullptr) {
    size_t slot = timing_->count.fetch_add(1);
    if (slot < timing_->lateMicros.size()) {
      int64_t due = static_cast<int64_t>(StartTick.load() + static_cast<uint64_t>(event.Time));
      timing_->lateMicros[slot] = MonotonicMicros() - due * 1000;
    }
  }
}

// ---- sequencer ----

TMidiThreadPlayer::TMidiThreadPlayer(TMidiOutPlayer* out, bool createSuspended,
                                     std::function<void()> callback, TPlayPointer* pointer,
                                     const TMidiFile* file)
    : file_(file), pointer_(pointer), callback_(std::move(callback)) {
  // The output thread starts with the sequencer's loop, from the same start tick.
  output_ = std::make_unique<TMidiHighPriorityThreadPlayer>(out, true, *pointer, file);
  output_->gate_ = &gate_;
  output_->awaitStart_ = true;
  if (!createSuspended) Start();
}

TMidiThreadPlayer::~TMidiThreadPlayer() {
  Terminate();
  WaitFor();
  output_.reset();
}

void TMidiThreadPlayer::PausePlayback() { gate_.Pause(NowMs()); }

uint32_t TMidiThreadPlayer::ResumePlayback() {
  uint64_t length = gate_.Resume(NowMs(), [this](uint64_t shift) {
    output_->StartTick += shift;
    startTick_ += shift;
  });
  return static_cast<uint32_t>(length);
}

bool TMidiThreadPlayer::Stopping() const { return pointer_->Stop || Terminated(); }

void TMidiThreadPlayer::ShareFlags() {
  TPlayPointer& theirs = output_->PlayPointer();
  theirs.Stop.store(Stopping());
  theirs.MelodyGuide.store(pointer_->MelodyGuide.load());
}

void TMidiThreadPlayer::Execute() {
  heartbeat_ = TORMidiEvent();
  heartbeat_.IsChannel = false;
  heartbeat_.Meta = std::make_unique<TORMidiMetaEvent>();
  heartbeat_.Meta->Type = kMetaHeartbeat;
  heartbeat_.Meta->Complete = true;
  heartbeat_.Track = file_->LyricTrack;
  maxElapsed_ = 0;

  ShareFlags();
  StartOutput();

  // An event read ahead by DeliverDueEvents that was not due yet.
  bool haveNext = false;
  while ((haveNext || file_->HasMoreEvents(*pointer_)) && !Stopping()) {
    if (!haveNext && !file_->NextEvent(pointer_->CurrentEvent, *pointer_)) continue;
    haveNext = false;
    AwaitDue(pointer_->CurrentEvent.Time);
    ShareFlags();
    if (Stopping()) continue;
    // Every event, whatever its kind, reaches the owner once, at its time.
    if (callback_) Synchronize([this, &haveNext] { haveNext = DeliverDueEvents(); });
  }
  // The owner sees that no event is left, or that stop is set.
  if (callback_) Synchronize(callback_);

  ShareFlags();
  gate_.End();
  output_->WaitFor();
  startTick_ = 0;
  cpuMicros_.store(ThreadCpuMicros());
  // The sequencer's last access to the play pointer: the owner may free it.
  pointer_->Finished.store(true);
}

// Runs in the user-interface thread while the sequencer waits: the owner gets
// the current event, then each following event that is already due, one call
// each and in order, so a chord or a bar line costs one visit to the UI thread
// instead of one per event. Stop and pause are looked at after every call.
// True when an event was read that is not due yet: it is the current event and
// the sequencer waits for it.
bool TMidiThreadPlayer::DeliverDueEvents() {
  for (;;) {
    callback_();
    ShareFlags();
    if (Stopping() || gate_.Paused()) return false;
    if (!file_->HasMoreEvents(*pointer_)) return false;
    if (!file_->NextEvent(pointer_->CurrentEvent, *pointer_)) continue;
    uint64_t due = startTick_ + static_cast<uint64_t>(pointer_->CurrentEvent.Time);
    if (NowMs() < due) return true;
  }
}

void TMidiThreadPlayer::StartOutput() {
  constexpr uint32_t kOutputStartWaitMs = 1000;
  output_->Resume();
  output_->running_.WaitFor(kOutputStartWaitMs);
  std::lock_guard<std::mutex> guard(gate_.Mutex());
  uint64_t now = NowMs();
  startTick_ = now;
  output_->StartTick = now;
  gate_.Wake();
}

bool TMidiThreadPlayer::AwaitDue(int32_t eventTime) {
  uint64_t elapsed = NowMs() - startTick_;
  maxElapsed_ = std::max(maxElapsed_, elapsed);
  bool waited = IsWaited(eventTime - static_cast<int64_t>(elapsed));
  for (;;) {
    if (Stopping()) return false;
    if (gate_.Paused()) {
      std::unique_lock<std::mutex> lock(gate_.Mutex());
      gate_.WaitOpen(lock, DeadlineAfter(kSequencerSliceMs));
      lock.unlock();
      ShareFlags();
      continue;
    }
    if (!waited) return true;
    uint64_t due = startTick_ + static_cast<uint64_t>(eventTime);
    uint64_t now = NowMs();
    if (now >= due) return true;
    uint32_t slice = static_cast<uint32_t>(std::min<uint64_t>(due - now, kSequencerSliceMs));
    SleepUntil(now + slice);
    ShareFlags();
    bool timeLeft = NowMs() < startTick_ + static_cast<uint64_t>(eventTime);
    if (timeLeft && !Stopping() && !gate_.Paused() && callback_) SendHeartbeat(slice);
  }
}

void TMidiThreadPlayer::SendHeartbeat(uint32_t slice) {
  maxElapsed_ += slice;
  heartbeat_.Time = static_cast<int32_t>(maxElapsed_);
  // The owner reads the play pointer's current event: lend it the heartbeat.
  std::swap(pointer_->CurrentEvent, heartbeat_);
  Synchronize(callback_);
  std::swap(pointer_->CurrentEvent, heartbeat_);
}
