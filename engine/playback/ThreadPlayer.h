// Real-time playback of a loaded TMidiFile on two threads.
//
// TMidiThreadPlayer, the sequencer, waits until each event is due and hands
// it to its owner through a synchronised call that runs in the
// user-interface thread (the singing screen advances lyrics, note lane and
// progress from it). During long waits it hands over a heartbeat about once a
// second, and at the end one last call. It runs a TMidiHighPriorityThreadPlayer,
// the output thread: at time-critical priority it walks its own copy of the
// play pointer over the same events and sends the channel messages to the
// device, so slow user-interface work never delays the music.
//
// Both threads sleep until an event's due time on the monotonic clock, in
// slices (1000 ms for the sequencer, 500 ms for the output thread) so that
// stop and pause are noticed within a slice. An event 600000 ms or more ahead,
// or already late, is not waited for.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/playback/PlaybackGate.h"
#include "engine/playback/PlayPointer.h"
#include "platform/core/Thread.h"

class TMidiFile;
class TMidiOutPlayer;

// How late each sent message was against its due time, for the test utility
// and the benchmark. The owner makes room for every event before playing;
// the output thread only writes into that room.
struct TSendTimingLog {
  explicit TSendTimingLog(size_t capacity) : lateMicros(capacity) {}
  std::vector<int64_t> lateMicros;
  std::atomic<size_t> count{0};
};

class TMidiHighPriorityThreadPlayer : public TThread {
 public:
  // Copies pointer (the copy is owned). Created suspended or running.
  TMidiHighPriorityThreadPlayer(TMidiOutPlayer* out, bool createSuspended,
                                const TPlayPointer& pointer, const TMidiFile* file);
  ~TMidiHighPriorityThreadPlayer() override;

  TPlayPointer& PlayPointer() { return *pointer_; }
  // ms of the clock (NowMs) at which the song's time 0 falls.
  std::atomic<uint64_t> StartTick{0};
  // CPU time the thread used, filled in when it ends.
  uint64_t CpuMicros() const { return cpuMicros_.load(); }

 protected:
  void Execute() override;

 private:
  friend class TMidiThreadPlayer;
  // With the gate's lock held on true: the event is due (or is not to be
  // waited for) and the gate is open. False when stop was set.
  bool AwaitDue(int32_t eventTime, std::unique_lock<std::mutex>& lock);
  void Send(const TORMidiEvent& event);

  TMidiOutPlayer* out_;
  const TMidiFile* file_;
  std::unique_ptr<TPlayPointer> pointer_;
  TPlaybackGate* gate_ = nullptr;  // the sequencer's; none when run alone
  TPlaybackGate ownGate_;
  TSendTimingLog* timing_ = nullptr;
  std::atomic<uint64_t> cpuMicros_{0};
  // Run by a sequencer: the thread says it runs, then waits for the start
  // tick, so thread start-up does not make the first events late.
  bool awaitStart_ = false;
  TEvent running_;
};

class TMidiThreadPlayer : public TThread {
 public:
  // out, pointer and file are borrowed; callback may be empty. Creates the
  // output thread over a copy of pointer. Created suspended or running.
  TMidiThreadPlayer(TMidiOutPlayer* out, bool createSuspended, std::function<void()> callback,
                    TPlayPointer* pointer, const TMidiFile* file);
  // Waits until Execute() has returned (serving synchronised calls meanwhile)
  // and frees the output thread.
  ~TMidiThreadPlayer() override;

  // Both threads stop where they next look at the gate; after this returns
  // the output thread sends nothing until ResumePlayback(). Nothing happens
  // once the sequencer's loop has ended.
  void PausePlayback();
  // Returns the pause length in ms (0 when not paused or the loop has ended);
  // both threads' start ticks move on by it.
  uint32_t ResumePlayback();

  // Before starting: where the output thread notes the lateness of each send.
  void SetTimingLog(TSendTimingLog* log) { output_->timing_ = log; }
  TMidiHighPriorityThreadPlayer& OutputThread() { return *output_; }
  uint64_t CpuMicros() const { return cpuMicros_.load(); }

 protected:
  void Execute() override;

 private:
  bool AwaitDue(int32_t eventTime);
  bool DeliverDueEvents();
  void StartOutput();
  void SendHeartbeat(uint32_t slice);
  void ShareFlags();
  bool Stopping() const;

  // The out player is the output thread's alone: the sequencer sends nothing.
  const TMidiFile* file_;
  TPlayPointer* pointer_;
  std::function<void()> callback_;
  std::unique_ptr<TMidiHighPriorityThreadPlayer> output_;
  std::atomic<uint64_t> startTick_{0};
  TPlaybackGate gate_;
  TORMidiEvent heartbeat_;
  uint64_t maxElapsed_ = 0;
  std::atomic<uint64_t> cpuMicros_{0};
};

// Waits of the two threads, in ms.
constexpr uint32_t kSequencerSliceMs = 1000;
constexpr uint32_t kOutputSliceMs = 500;
// An event at least this far ahead is sent at once rather than waited for.
constexpr int64_t kFarEventMs = 600000;
