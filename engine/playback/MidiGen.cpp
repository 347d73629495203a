/*
 * Turns the component's settings and a note list into a buffer of stream events and plays it
 * through a Windows multimedia MIDI stream, then follows the stream's notifications to loop or
 * close it. A play goes through CanStartPlay, then PlayData, which builds the buffer with
 * BuildStream, waits out any earlier stream, opens a new one through OpenStream and queues the
 * buffer. Dispatch then takes the open, position, done and close notifications. The flags open_,
 * ready_, looping_ and waiting_ and the file-wide instanceInUse are shared between the play
 * methods and Dispatch, and every wait runs the main loop so these notifications can arrive. A
 * wait that passes its bound ends in ForceClose, which resets that state at once.
 */
#include "engine/playback/MidiGen.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Clock.h"
#include "platform/core/Properties.h"

namespace {

int instanceCounter = 0;  // class-wide: instances are numbered from 1
int instanceInUse = 0;    // the instance whose stream is open; 0 when none

// How long a wait for a stream notification may take before the stream is
// closed by force.
constexpr uint32_t kNotificationWaitMs = 3000;
// The number of events that fit is this limit divided by sizeof(MIDIEVENT); PutEvent drops any
// beyond it.
constexpr size_t kMaxStreamBytes = 65535;
// Stream ticks per quarter note: 10 ms a tick at the stream's first tempo.
constexpr uint32_t kTicksPerQuarter = 50;
// Notes on this channel are drum keys rather than pitches.
constexpr int kDrumChannel = kMGPercussionChannel;
// Drum key of a percussion sound: its instrument value less this, held to the keys there are.
constexpr int kDrumKeyOffset = 93;
// The drum keys a percussion sound may map to; a value whose difference from kDrumKeyOffset falls
// outside is held to the nearer end.
constexpr int kFirstDrumKey = 35;
constexpr int kLastDrumKey = 81;

// Packs a short message into one 32-bit event word: status in the low byte, first data byte above
// it, second above that, each data byte cut to 7 bits; (0x90, 60, 127) gives 0x007F3C90.
uint32_t ShortMessage(int status, int data1, int data2) {
  return static_cast<uint32_t>(status & 0xFF) | (static_cast<uint32_t>(data1 & 0x7F) << 8) |
         (static_cast<uint32_t>(data2 & 0x7F) << 16);
}

// Appends one short stream event; an event that would take the buffer past
// its limit is dropped.
void PutEvent(std::vector<uint8_t>& out, uint32_t delta, uint32_t event) {
  // Checked before growing, so the buffer never passes kMaxStreamBytes; since every event has the
  // same size, once one is dropped all later ones are too.
  if (out.size() + sizeof(MIDIEVENT) > kMaxStreamBytes) return;
  // The stream id is 0, and the event word already carries any flag bits such as MEVT_F_CALLBACK.
  MIDIEVENT record{delta, 0, event};
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&record);
  out.insert(out.end(), bytes, bytes + sizeof record);
}

}  // namespace

// instance_ comes from the pre-incremented counter, so 0 stays free to mean no instance in
// instanceInUse; window_ is the target the stream's notifications are sent to.
TMidiGen::TMidiGen(TComponent* owner) : TComponent(owner), instance_(++instanceCounter) {
  window_ = MainLoop().AllocateHandle(this);
}

// The stream has to close before window_ is released, as its notifications are addressed there; a
// wait past the bound closes it by force.
TMidiGen::~TMidiGen() {
  Stop();
  if (open_ || stream_ != nullptr) AwaitClosed([this] { return !open_ && stream_ == nullptr; });
  MainLoop().ReleaseHandle(window_);
}

// IsPlaying has no setter and so is read-only; the trailing names give the published type of the
// unsigned and enum properties.
void TMidiGen::Publish(TPublisher& p) {
  p.Integer("Volume", &TMidiGen::Volume, &TMidiGen::SetVolume);
  p.Integer("Pan", &TMidiGen::Pan, &TMidiGen::SetPan);
  p.Integer("Reverb", &TMidiGen::Reverb, &TMidiGen::SetReverb);
  p.Integer("Chorus", &TMidiGen::Chorus, &TMidiGen::SetChorus);
  p.Bool("Sustain", &TMidiGen::Sustain, &TMidiGen::SetSustain);
  p.Integer("Modulation", &TMidiGen::Modulation, &TMidiGen::SetModulation);
  p.Integer("PitchBend", &TMidiGen::PitchBend, &TMidiGen::SetPitchBend);
  p.Integer("PBDelay", &TMidiGen::PBDelay, &TMidiGen::SetPBDelay);
  p.Integer("PBDuration", &TMidiGen::PBDuration, &TMidiGen::SetPBDuration);
  p.Integer("Duration", &TMidiGen::Duration, &TMidiGen::SetDuration, "Cardinal");
  p.Enum("Note", &TMidiGen::Note, &TMidiGen::SetNote, "TMGNote");
  p.Integer("Octave", &TMidiGen::Octave, &TMidiGen::SetOctave);
  p.Enum("Instrument", &TMidiGen::Instrument, &TMidiGen::SetInstrument, "TMGInstrument");
  p.Enum("Channel", &TMidiGen::Channel, &TMidiGen::SetChannel, "TMGChannel");
  p.Integer("Loops", &TMidiGen::Loops, &TMidiGen::SetLoops, "Cardinal");
  p.Bool("IsPlaying", &TMidiGen::IsPlaying, nullptr);
}

// max is tested first: LimitValue(0, 100, 150) gives 100 and LimitValue(0, 100, -5) gives 0.
int TMidiGen::LimitValue(int min, int max, int value) {
  if (value > max) return max;
  if (value < min) return min;
  return value;
}

int TMidiGen::IDInUse() { return instanceInUse; }

// Twelve note numbers per octave are added to the note's value; PlayNote clamps the sum to 0-127.
void TMidiGen::Play() { PlayNote(static_cast<int>(note_) + octave_ * 12); }

bool TMidiGen::CanStartPlay() {
  // A play from inside one of this component's waits (a message handler
  // run by the loop) would open a second stream under the first: refused.
  if (waiting_) return false;
  // Only one instance may hold a stream: OpenStream sets instanceInUse and closing clears it.
  if (instanceInUse != 0 && instanceInUse != instance_) return false;
  return WaitForClose();
}

bool TMidiGen::PlayNote(int note) {
  if (!CanStartPlay()) return false;
  note = LimitValue(0, 127, note);
  // A percussion instrument always plays on the drum channel, whatever Channel holds.
  bool percussion = instrument_ >= kMGFirstPercussion;
  int channel = channel_ == kDrumChannel || percussion ? kDrumChannel : channel_;
  TMGNoteList list;
  // When Channel is not the drum channel, the program change goes on the channel the note uses;
  // BuildStream drops it when the value is percussion.
  if (channel_ != kDrumChannel) {
    list.events.push_back({0, TMGEventKind::ProgramChange, static_cast<uint8_t>(channel),
                           static_cast<uint8_t>(instrument_)});
  }
  list.events.push_back({0, TMGEventKind::NoteOn, static_cast<uint8_t>(channel),
                         static_cast<uint8_t>(note)});
  // At 50 ticks per quarter note, the default duration of 50 is one quarter note.
  list.events.push_back({duration_, TMGEventKind::NoteOff, static_cast<uint8_t>(channel),
                         static_cast<uint8_t>(note)});
  return PlayData(list, true);
}

bool TMidiGen::PlayString(const std::string& text) {
  if (!CanStartPlay()) return false;
  TMGNoteList list = ExtractNotes(text);
  // A string yielding no event plays nothing; only a one-chord list may glide.
  if (list.events.empty()) return false;
  return PlayData(list, list.oneChord);
}

TMGNoteList TMidiGen::ExtractNotes(const std::string& text) const {
  // The current properties become the parser's octave and duration for items that give none, and
  // the channel and instrument notes start with.
  TMGNoteDefaults defaults;
  defaults.duration = duration_;
  defaults.octave = octave_;
  defaults.instrument = instrument_;
  defaults.channel = channel_;
  return ParseNoteString(text, defaults);
}

std::vector<uint8_t> TMidiGen::BuildStream(const TMGNoteList& list, bool glideAllowed) const {
  std::vector<uint8_t> out;
  const int ch = channel_;
  auto control = [&out](int channel, int controller, int value) {
    PutEvent(out, 0, ShortMessage(0xB0 | channel, controller, value));
  };
  // Set-up. The first event asks for the position notification that tells
  // the component its stream has started.
  PutEvent(out, 0, ShortMessage(0xB0 | ch, 121, 0) | MEVT_F_CALLBACK);
  // Controller 121 resets all controllers on both channels before the settings below are sent, so
  // drum notes follow volume and pan too.
  control(kDrumChannel, 121, 0);
  // Pitch-bend range 12 semitones, then the parameter number locked again.
  control(ch, 100, 0);
  control(ch, 101, 0);
  control(ch, 6, 12);
  control(ch, 100, 127);
  control(ch, 101, 127);
  // Maps -100..100 onto 1..127 with 0 at 64: pan_ of -100 gives 64 - 63 = 1, and 50 gives 64 + 31
  // = 95.
  int pan = 64 + pan_ * 63 / 100;
  control(ch, 10, pan);
  control(kDrumChannel, 10, pan);
  // Percentages scale to 0-127 by truncation: 100 gives 127, 50 gives 63.
  control(ch, 1, modulation_ * 127 / 100);
  control(ch, 7, volume_ * 127 / 100);
  control(kDrumChannel, 7, volume_ * 127 / 100);
  control(ch, 64, sustain_ ? 127 : 0);
  control(ch, 91, reverb_ * 127 / 100);
  control(ch, 93, chorus_ * 127 / 100);
  // The list's own leading program change takes the place of this one; otherwise Instrument is
  // sent, capped at 127 so a percussion value still fits a data byte.
  if (list.events.empty() || list.events.front().kind != TMGEventKind::ProgramChange) {
    PutEvent(out, 0, ShortMessage(0xC0 | ch, std::min<int>(instrument_, 127), 0));
  }

  // The percussion sound in force, changed by percussion program changes in the list; it picks the
  // drum key for drum notes.
  int percussion = instrument_;
  // The glide applies once, to the first note-off, and only when allowed and PitchBend is
  // non-zero.
  bool glideDone = !glideAllowed || pitchBend_ == 0;
  uint32_t previous = 0;
  uint32_t carried = 0;  // delta of an item that sent nothing
  for (const TMGEvent& item : list.events) {
    // List times are absolute; the stream wants deltas, plus any delta carried from a skipped
    // event so later events keep their times: a skipped item at 40 then a note at 60 gives 20 + 40
    // = 60.
    uint32_t delta = item.time - previous + carried;
    previous = item.time;
    carried = 0;
    if (item.kind == TMGEventKind::ProgramChange) {
      // A percussion sound is chosen by the drum key of each note; as a
      // program number it would not fit a data byte, so it is not sent.
      if (item.value >= kMGFirstPercussion) {
        percussion = item.value;
        carried = delta;
      } else {
        PutEvent(out, delta, ShortMessage(0xC0 | item.channel, item.value, 0));
      }
      continue;
    }
    int note = item.value;
    // When Channel is itself the drum channel, note numbers go out as given; otherwise the key
    // comes from the percussion value, e.g. 130 gives 130 - 93 = 37.
    if (item.channel == kDrumChannel && ch != kDrumChannel) {
      note = std::clamp(percussion - kDrumKeyOffset, kFirstDrumKey, kLastDrumKey);
    }
    if (item.kind == TMGEventKind::NoteOff && !glideDone) {
      glideDone = true;
      // start is the part of the note before the bend begins, steps the part of the rest it lasts,
      // one tick a step: delta 50, PBDelay 20 and PBDuration 100 give start 10 and steps 40.
      uint32_t start = delta * static_cast<uint32_t>(pbDelay_) / 100;
      uint32_t steps = static_cast<uint32_t>(pbDuration_) * (delta - start) / 100;
      // No glide for a zero-length note, a delay of the whole note or no steps; with at most 8191
      // steps a full bend still moves every step.
      if (delta != 0 && pbDelay_ != 100 && steps != 0 && steps <= 8191) {
        // The bend range was set to 12 semitones, so PitchBend 120 reaches the full 8191 above
        // centre; with 40 steps each adds 8191 / 40 = 204 and the last bend is 8192 + 8160.
        int step = pitchBend_ * 8191 / 120 / static_cast<int>(steps);
        for (uint32_t k = 1; k <= steps; ++k) {
          // 8192 is the centre; the 14-bit value goes out low 7 bits first.
          int bend = std::clamp(8192 + step * static_cast<int>(k), 0, 16383);
          // The first bend comes start + 1 ticks after the previous event and each later one a
          // tick after that, so the bends take start + steps ticks in all.
          PutEvent(out, k == 1 ? start + 1 : 1, ShortMessage(0xE0 | ch, bend & 0x7F, bend >> 7));
        }
        // What is left puts the note-off back at its time: 50 - (10 + 40) = 0.
        delta -= start + steps;
      }
    }
    // A note-off goes out as a note-on with velocity 0; note-ons always use 127.
    int velocity = item.kind == TMGEventKind::NoteOn ? 127 : 0;
    PutEvent(out, delta, ShortMessage(0x90 | item.channel, note, velocity));
  }
  return out;
}

bool TMidiGen::PlayData(const TMGNoteList& list, bool glideAllowed) {
  // header_ points into buffer_, and Dispatch queues header_ again for each loop, so both must
  // outlive this call.
  buffer_ = BuildStream(list, glideAllowed);
  if (open_ || stream_ != nullptr) AwaitClosed([this] { return !open_ && stream_ == nullptr; });
  if (!OpenStream()) return false;
  header_ = MIDIHDR{};
  header_.lpData = reinterpret_cast<char*>(buffer_.data());
  header_.dwBufferLength = static_cast<uint32_t>(buffer_.size());
  header_.dwBytesRecorded = static_cast<uint32_t>(buffer_.size());
  HMIDIOUT asOutput = reinterpret_cast<HMIDIOUT>(stream_);
  // Stops at the first failing call; ForceClose then undoes the header with the stream.
  bool started = midiOutPrepareHeader(asOutput, &header_, sizeof header_) == MMSYSERR_NOERROR &&
                 midiStreamOut(stream_, &header_, sizeof header_) == MMSYSERR_NOERROR &&
                 midiStreamRestart(stream_) == MMSYSERR_NOERROR;
  if (!started) {
    ForceClose();
    return false;
  }
  // Stop and WaitForClose hold off until the position notification from the first event's callback
  // flag sets ready_ again.
  ready_ = false;  // until the position notification
  return true;
}

bool TMidiGen::OpenStream() {
  // The default -1 becomes the largest unsigned value, the id of the MIDI mapper.
  unsigned device = static_cast<unsigned>(device_);
  HMIDISTRM stream = nullptr;
  // CALLBACK_WINDOW delivers the stream's notifications to window_ as messages, which reach
  // Dispatch.
  if (midiStreamOpen(&stream, &device, 1, window_, 0, CALLBACK_WINDOW) != MMSYSERR_NOERROR) {
    return false;
  }
  stream_ = stream;
  opened_ = false;
  // waiting_ refuses a nested play while the loop runs to deliver the open notification, which
  // sets opened_.
  waiting_ = true;
  bool opened = RunLoopUntil([this] { return opened_; }, kNotificationWaitMs);
  waiting_ = false;
  if (!opened) {
    ForceClose();
    return false;
  }
  // The instance lock is taken only once the device has answered.
  instanceInUse = instance_;
  midiOutReset(reinterpret_cast<HMIDIOUT>(stream_));
  // Set after the reset, giving the 50 ticks per quarter note that BuildStream's deltas assume.
  MIDIPROPTIMEDIV division{sizeof(MIDIPROPTIMEDIV), kTicksPerQuarter};
  midiStreamProperty(stream_, reinterpret_cast<uint8_t*>(&division),
                     MIDIPROP_SET | MIDIPROP_TIMEDIV);
  return true;
}

void TMidiGen::Stop() {
  // Clearing looping_ first makes the done notification that the stop brings close the stream
  // instead of queuing it again.
  looping_ = false;
  // Before the stream has reported its start no stop is sent; with looping_ off it closes at its
  // next done notification.
  if (open_ && ready_ && stream_ != nullptr) midiStreamStop(stream_);
}

bool TMidiGen::MidiAvailable() {
  // An open stream answers for the device without a second open.
  if (open_) return true;
  HMIDIOUT handle = nullptr;
  // A trial open with no callback, closed at once, tells whether the device can be used.
  if (midiOutOpen(&handle, static_cast<unsigned>(device_), 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
    return false;
  }
  midiOutClose(handle);
  return true;
}

bool TMidiGen::SetDevice(int n) {
  // The number is kept even when out of range, so later opens use it; the default -1 returns false
  // here.
  device_ = n;
  unsigned count = midiOutGetNumDevs();
  return count > 0 && n >= 0 && static_cast<unsigned>(n) < count;
}

bool TMidiGen::WaitForClose() {
  // ready_ false means a stream was queued but has not reported its start.
  if (waiting_ || !ready_ || !MidiAvailable()) return false;
  if (open_) {
    Stop();
    // Waits only for open_ to clear; PlayData also waits for stream_ to go.
    AwaitClosed([this] { return !open_; });
  }
  return true;
}

void TMidiGen::AwaitClosed(const std::function<bool()>& closed) {
  waiting_ = true;
  bool done = RunLoopUntil(closed, kNotificationWaitMs);
  waiting_ = false;
  // On timeout the stream and its state are reset at once, which also frees the instance lock.
  if (!done) ForceClose();
}

bool TMidiGen::RunLoopUntil(const std::function<bool()>& done, uint32_t timeoutMs) {
  // A condition already met returns without a timer or a loop run.
  if (done()) return true;
  bool timedOut = false;
  // The timer only raises the flag RunUntil checks, and is killed before returning because its
  // callback refers to this local; the result is done(), so a condition met at the bound still
  // counts.
  TTimerId timer = MainLoop().SetTimer(timeoutMs, [&timedOut] { timedOut = true; });
  MainLoop().RunUntil([&] { return done() || timedOut; });
  MainLoop().KillTimer(timer);
  return done();
}

void TMidiGen::CloseStream() {
  // Runs from the done notification, when the buffer is back, so the header can be unprepared;
  // stream_ stays set until the close notification clears it.
  HMIDIOUT asOutput = reinterpret_cast<HMIDIOUT>(stream_);
  midiOutUnprepareHeader(asOutput, &header_, sizeof header_);
  midiStreamStop(stream_);
  midiOutReset(asOutput);
  midiStreamClose(stream_);  // the close notification follows
}

void TMidiGen::ForceClose() {
  // Closes without waiting for notifications; state is cleared here, and Dispatch ignores later
  // ones because stream_ no longer matches.
  if (stream_ != nullptr) {
    midiStreamStop(stream_);
    midiOutUnprepareHeader(reinterpret_cast<HMIDIOUT>(stream_), &header_, sizeof header_);
    midiStreamClose(stream_);
  }
  stream_ = nullptr;
  open_ = looping_ = false;
  // ready_ true lets the next WaitForClose proceed.
  ready_ = true;
  if (instanceInUse == instance_) instanceInUse = 0;
}

void TMidiGen::Dispatch(TMessage& message) {
  // Notifications of a stream closed by force come late: they are not ours.
  if (stream_ == nullptr || message.WParam != reinterpret_cast<uintptr_t>(stream_)) return;
  switch (message.Msg) {
    case MOM_OPEN:
      // looping_ starts true until Stop clears it; remainingLoops_ counts plays left, 0 meaning
      // loop until stopped.
      open_ = looping_ = true;
      opened_ = true;
      remainingLoops_ = loops_;
      break;
    case MOM_POSITIONCB: ready_ = true; break;
    case MOM_DONE:
      // Loops 3 plays three times: the first done turns 3 into 2 and requeues, the second 2 into 1
      // and requeues, the third closes; Loops 1 closes after one play, Loops 0 repeats until Stop.
      if (looping_ && (remainingLoops_ == 0 || remainingLoops_ > 1)) {
        if (remainingLoops_ > 1) --remainingLoops_;
        // The header is still prepared from PlayData, so it is queued again as it stands.
        midiStreamOut(stream_, &header_, sizeof header_);
        midiStreamRestart(stream_);
      } else {
        CloseStream();
      }
      break;
    case MOM_CLOSE:
      open_ = looping_ = false;
      stream_ = nullptr;
      // The instance lock goes with the stream, so another instance may play.
      if (instanceInUse == instance_) instanceInUse = 0;
      break;
    default: break;
  }
}
