/*
 * Plays MIDI streams on top of the midiOut functions, with one StreamPlayer and one thread per
 * stream. midiStreamOpen opens an output device and registers a player under a new stream handle.
 * The player then starts a thread that waits, under the player's mutex, for queued buffers while
 * playing. The thread reads each event from the front buffer, waits until it is due, sends it and
 * hands finished buffers back with MOM_DONE. Stop and Restart bump a generation counter to wake
 * that thread early. A stream must be stopped or drained before midiStreamClose succeeds.
 */
#include "platform/media/MidiStream.h"

#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/core/Clock.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/Sync.h"
#include "platform/media/MidiStreamHandles.h"

namespace media {

namespace {

constexpr uint32_t kDefaultTimeDivision = 96;
constexpr uint32_t kDefaultTempo = 500000;
// Each event header is three 32-bit words, so the read position moves 12 bytes per event plus the
// padded parameters of a long one.
constexpr uint32_t kShortEventSize = sizeof(MIDIEVENT);
// Stream handles live far above the output handles' range.
constexpr uintptr_t kFirstStreamHandle = 0x40000000;

// One open stream and the thread that plays it.
class StreamPlayer {
 public:
  StreamPlayer(HMIDISTRM self, HMIDIOUT out, DWORD_PTR window)
      : self_(self), out_(out), window_(window) {}

  // MOM_OPEN is posted once the thread runs; the stream stays paused until Restart sets playing_.
  void Begin() {
    TClockThreadReservation reservation;
    thread_ = std::thread([this, r = std::move(reservation)]() mutable {
      TClockThreadScope scope(std::move(r), "MIDI stream");
      Run();
    });
    Notify(MOM_OPEN, nullptr);
  }

  MMRESULT Queue(MIDIHDR* header) {
    std::lock_guard<std::mutex> guard(mutex_);
    // Flags are checked and changed under the mutex, so the player thread never sees a half-queued
    // buffer.
    if ((header->dwFlags & MHDR_PREPARED) == 0) return MIDIERR_UNPREPARED;
    if ((header->dwFlags & MHDR_INQUEUE) != 0) return MIDIERR_STILLPLAYING;
    if (header->dwBytesRecorded > header->dwBufferLength) return MMSYSERR_INVALPARAM;
    header->dwFlags = (header->dwFlags & ~MHDR_DONE) | MHDR_INQUEUE | MHDR_ISSTRM;
    header->dwOffset = 0;
    // A stream that ran dry goes on from now, not from its last event, so a
    // late buffer does not rush to catch up.
    if (queue_.empty()) dueMs_ = std::max(dueMs_, static_cast<double>(NowMs()));
    queue_.push_back(header);
    changed_.NotifyAll();
    return MMSYSERR_NOERROR;
  }

  void Restart() {
    std::lock_guard<std::mutex> guard(mutex_);
    // Restarting a stream that already plays keeps its timing; otherwise timing restarts from now,
    // and the generation bump wakes a thread waiting on a deadline so it works out the due time
    // again.
    if (playing_) return;
    playing_ = true;
    dueMs_ = static_cast<double>(NowMs());
    ++generation_;
    changed_.NotifyAll();
  }

  // Stops playing, hands every queued buffer back and silences the device.
  void Stop() {
    {
      std::lock_guard<std::mutex> guard(mutex_);
      playing_ = false;
      // Each dropped buffer is flagged done and posted with MOM_DONE, and the read position goes
      // back to 0 for whatever is queued next.
      for (MIDIHDR* header : queue_) Done(header);
      queue_.clear();
      cursor_ = 0;
      ++generation_;
      changed_.NotifyAll();
    }
    // The device reset runs after the mutex is released.
    midiOutReset(out_);
  }

  MMRESULT Close() {
    {
      std::lock_guard<std::mutex> guard(mutex_);
      // Buffers must be finished or stopped first; the player then stays registered and usable.
      if (!queue_.empty()) return MIDIERR_STILLPLAYING;
      closing_ = true;
      changed_.NotifyAll();
    }
    // The thread sees closing_ and returns, so the join ends before the device is closed and
    // MOM_CLOSE is posted.
    thread_.join();
    midiOutClose(out_);
    Notify(MOM_CLOSE, nullptr);
    return MMSYSERR_NOERROR;
  }

  MMRESULT Property(uint8_t* data, uint32_t property) {
    bool set = (property & MIDIPROP_SET) != 0;
    // Exactly one of MIDIPROP_SET and MIDIPROP_GET must be set; both or neither is rejected.
    if (set == ((property & MIDIPROP_GET) != 0) || data == nullptr) return MMSYSERR_INVALPARAM;
    std::lock_guard<std::mutex> guard(mutex_);
    uint32_t* value = nullptr;
    if ((property & MIDIPROP_TIMEDIV) != 0) value = &timeDivision_;
    else if ((property & MIDIPROP_TEMPO) != 0) value = &tempo_;
    else return MMSYSERR_INVALPARAM;
    // Both property records are a size, then the value.
    uint32_t* field = reinterpret_cast<uint32_t*>(data) + 1;
    if (!set) {
      *field = *value;
    } else {
      // A zero value is refused because MsPerTick divides by the time division and multiplies
      // delays by the tempo.
      if (*field == 0) return MMSYSERR_INVALPARAM;
      *value = *field;
    }
    return MMSYSERR_NOERROR;
  }

 private:
  void Notify(uint32_t message, MIDIHDR* header) {
    if (window_ != 0) {
      PostMessageTo(window_, message, reinterpret_cast<uintptr_t>(self_),
                    reinterpret_cast<intptr_t>(header));
    }
  }

  void Done(MIDIHDR* header) {
    header->dwFlags = (header->dwFlags & ~MHDR_INQUEUE) | MHDR_DONE;
    Notify(MOM_DONE, header);
  }

  double MsPerTick() const {
    // Milliseconds per tick from microseconds per quarter note: tempo 500000 over division 96
    // gives 5.208 ms, so a delta of 96 ticks waits 500 ms.
    return static_cast<double>(tempo_) / static_cast<double>(timeDivision_) / 1000.0;
  }

  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      changed_.WaitUntil(lock, kNoDeadline, [this] { return closing_ || (playing_ && !queue_.empty()); },
                         "MIDI stream: nothing to play");
      if (closing_) return;
      MIDIHDR* header = queue_.front();
      // A buffer is done when less than one whole event header remains after the cursor; it is
      // popped and handed back, and the loop goes on with the next one.
      if (cursor_ + kShortEventSize > header->dwBytesRecorded) {
        queue_.pop_front();
        cursor_ = 0;
        Done(header);
        continue;
      }
      MIDIEVENT event;
      std::memcpy(&event, header->lpData + cursor_, sizeof event);
      // Due times add up from the last event played, not from the clock at wake-up, so late
      // wake-ups do not add drift.
      double due = dueMs_ + event.dwDeltaTime * MsPerTick();
      // The generation is noted before waiting, so a stop or restart during the wait makes it
      // return early; the loop then reads the state again without playing the event.
      uint64_t generation = generation_;
      bool interrupted = changed_.WaitUntil(
          lock, static_cast<uint64_t>(std::ceil(due)),
          [&] { return closing_ || generation_ != generation; }, "MIDI stream: next event");
      if (interrupted) continue;
      // The time and cursor advance only once the event is actually played.
      dueMs_ = due;
      Perform(header, event);
    }
  }

  void Perform(MIDIHDR* header, const MIDIEVENT& event) {
    uint32_t offset = cursor_;
    uint32_t parameters = event.dwEvent & 0x00FFFFFF;
    cursor_ += kShortEventSize;
    if ((event.dwEvent & MEVT_F_LONG) != 0) {
      // Long events are skipped with their parameters padded to whole words: 5 parameter bytes
      // move the cursor 12 + 8 bytes.
      cursor_ += (parameters + 3) & ~3u;  // long events are skipped
    } else {
      // The low six bits of the high byte give the kind; the two top bits are the long and
      // callback flags.
      uint8_t kind = static_cast<uint8_t>((event.dwEvent >> 24) & 0x3F);
      if (kind == MEVT_SHORTMSG) midiOutShortMsg(out_, parameters);
      else if (kind == MEVT_TEMPO && parameters != 0) tempo_ = parameters;
    }
    if ((event.dwEvent & MEVT_F_CALLBACK) != 0) {
      // The position notification carries the offset of this event's header within the buffer, not
      // the advanced cursor.
      header->dwOffset = offset;
      Notify(MOM_POSITIONCB, header);
    }
  }

  HMIDISTRM self_;
  HMIDIOUT out_;
  DWORD_PTR window_;
  std::thread thread_;
  std::mutex mutex_;
  TClockCondition changed_{"MIDI stream"};
  std::deque<MIDIHDR*> queue_;
  uint32_t cursor_ = 0;       // read position in the first queued buffer
  bool playing_ = false;
  bool closing_ = false;
  uint64_t generation_ = 0;   // moves on at every stop and restart
  double dueMs_ = 0;          // clock time of the last event played
  uint32_t timeDivision_ = kDefaultTimeDivision;
  uint32_t tempo_ = kDefaultTempo;
};

// Stream handles come from nextStream, starting at kFirstStreamHandle, and are never reused; the
// table and counter are guarded by tableLock.
std::mutex tableLock;
std::map<uintptr_t, std::shared_ptr<StreamPlayer>> streams;
uintptr_t nextStream = kFirstStreamHandle;

// The shared pointer keeps a player alive for a call in progress even if midiStreamClose removes
// it from the table meanwhile.
std::shared_ptr<StreamPlayer> Find(const void* handle) {
  std::lock_guard<std::mutex> guard(tableLock);
  auto it = streams.find(reinterpret_cast<uintptr_t>(handle));
  return it == streams.end() ? nullptr : it->second;
}

}  // namespace

bool ResetStream(HMIDIOUT handle) {
  auto stream = Find(handle);
  if (!stream) return false;
  stream->Stop();
  return true;
}

}  // namespace media

using media::Find;

MMRESULT midiStreamOpen(HMIDISTRM* stream, unsigned* device, uint32_t streams, DWORD_PTR callback,
                        DWORD_PTR instance, uint32_t flags) {
  (void)instance;
  // Only single-stream opens are accepted, and *stream is cleared before any later failure.
  if (stream == nullptr || device == nullptr || streams != 1) return MMSYSERR_INVALPARAM;
  *stream = nullptr;
  if (flags != CALLBACK_NULL && flags != CALLBACK_WINDOW) return MMSYSERR_INVALFLAG;
  HMIDIOUT out = nullptr;
  // The stream owns its own output handle, opened without a callback, to the device the caller
  // named.
  MMRESULT result = midiOutOpen(&out, *device, 0, 0, CALLBACK_NULL);
  if (result != MMSYSERR_NOERROR) return result;
  HMIDISTRM self;
  std::shared_ptr<media::StreamPlayer> player;
  {
    std::lock_guard<std::mutex> guard(media::tableLock);
    // The handle is taken and the player registered under tableLock before its thread starts, so
    // no two streams can get the same handle.
    self = reinterpret_cast<HMIDISTRM>(media::nextStream++);
    player = std::make_shared<media::StreamPlayer>(self, out,
                                                   flags == CALLBACK_WINDOW ? callback : 0);
    media::streams[reinterpret_cast<uintptr_t>(self)] = player;
  }
  player->Begin();
  *stream = self;
  return MMSYSERR_NOERROR;
}

MMRESULT midiStreamClose(HMIDISTRM stream) {
  auto player = Find(stream);
  if (!player) return MMSYSERR_INVALHANDLE;
  MMRESULT result = player->Close();
  // The entry is removed only after a successful close; a failed close leaves the stream open and
  // findable.
  if (result == MMSYSERR_NOERROR) {
    std::lock_guard<std::mutex> guard(media::tableLock);
    media::streams.erase(reinterpret_cast<uintptr_t>(stream));
  }
  return result;
}

MMRESULT midiStreamOut(HMIDISTRM stream, MIDIHDR* header, unsigned headerSize) {
  auto player = Find(stream);
  if (!player) return MMSYSERR_INVALHANDLE;
  if (header == nullptr || headerSize < sizeof(MIDIHDR)) return MMSYSERR_INVALPARAM;
  return player->Queue(header);
}

MMRESULT midiStreamRestart(HMIDISTRM stream) {
  auto player = Find(stream);
  if (!player) return MMSYSERR_INVALHANDLE;
  player->Restart();
  return MMSYSERR_NOERROR;
}

MMRESULT midiStreamStop(HMIDISTRM stream) {
  auto player = Find(stream);
  if (!player) return MMSYSERR_INVALHANDLE;
  player->Stop();
  return MMSYSERR_NOERROR;
}

MMRESULT midiStreamProperty(HMIDISTRM stream, uint8_t* data, uint32_t property) {
  auto player = Find(stream);
  if (!player) return MMSYSERR_INVALHANDLE;
  return player->Property(data, property);
}

MMRESULT midiOutPrepareHeader(HMIDIOUT handle, MIDIHDR* header, unsigned headerSize) {
  // Only stream handles cast to HMIDIOUT are accepted; preparing just sets MHDR_PREPARED, which
  // Queue requires.
  if (!Find(handle)) return MMSYSERR_INVALHANDLE;
  if (header == nullptr || headerSize < sizeof(MIDIHDR) || header->lpData == nullptr) {
    return MMSYSERR_INVALPARAM;
  }
  header->dwFlags |= MHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

MMRESULT midiOutUnprepareHeader(HMIDIOUT handle, MIDIHDR* header, unsigned headerSize) {
  if (!Find(handle)) return MMSYSERR_INVALHANDLE;
  if (header == nullptr || headerSize < sizeof(MIDIHDR)) return MMSYSERR_INVALPARAM;
  // A queued buffer cannot be unprepared until it is done.
  if ((header->dwFlags & MHDR_INQUEUE) != 0) return MIDIERR_STILLPLAYING;
  header->dwFlags &= ~MHDR_PREPARED;
  return MMSYSERR_NOERROR;
}
