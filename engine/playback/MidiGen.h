// TMidiGen: a non-visual component that plays single notes and short note
// strings (MidiGenNotes.h) on a MIDI output device through a MIDI stream,
// with volume, pan, reverb, chorus, sustain, modulation and a pitch glide.
//
// The stream reports to a hidden message target of the component: open,
// position (the stream has started: "ready"), done (loop again or close) and
// close. Plays wait, running the message loop, for an earlier stream of the
// component to close; every such wait is bounded, after which the stream is
// closed by force.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/playback/MidiGenNotes.h"
#include "engine/playback/MidiGenTypes.h"
#include "platform/core/Component.h"
#include "platform/core/MessageLoop.h"
#include "platform/media/MidiStream.h"

class TMidiGen : public TComponent, private TMessageTarget {
  LARKSPUR_CLASS(TMidiGen, TComponent)

 public:
  explicit TMidiGen(TComponent* owner);
  ~TMidiGen() override;

  // Plays Note in Octave.
  void Play();
  // Plays one note number (clamped to 0-127) for Duration ticks.
  bool PlayNote(int note);
  // Plays a note string; false when it holds no item or cannot play.
  bool PlayString(const std::string& text);
  // Ends looping and stops a stream that has started; its done notification
  // then closes it.
  void Stop();
  // True while a stream is open; else whether the device can be opened.
  bool MidiAvailable();
  // The device becomes n; true when it is one of the devices there are.
  bool SetDevice(int n);
  int Device() const { return device_; }
  // Stops a running stream and lets the message loop run until it has
  // closed; false while a stream has not started yet or no device can be
  // opened, and while another wait of this component is running.
  bool WaitForClose();

  // value when in range, else the nearer limit.
  static int LimitValue(int min, int max, int value);
  static int GetPercentage(int value) { return LimitValue(0, 100, value); }

  // The note list a string makes with the current settings.
  TMGNoteList ExtractNotes(const std::string& text) const;
  // The stream events (12 bytes each) a play of list makes.
  std::vector<uint8_t> BuildStream(const TMGNoteList& list, bool glideAllowed) const;

  // The instance whose stream is open (0 when none), and this one's number.
  static int IDInUse();
  int InstanceNumber() const { return instance_; }

  // Published properties.
  int Volume() const { return volume_; }
  void SetVolume(int value) { volume_ = GetPercentage(value); }
  int Pan() const { return pan_; }
  void SetPan(int value) { pan_ = LimitValue(-100, 100, value); }
  int Reverb() const { return reverb_; }
  void SetReverb(int value) { reverb_ = GetPercentage(value); }
  int Chorus() const { return chorus_; }
  void SetChorus(int value) { chorus_ = GetPercentage(value); }
  bool Sustain() const { return sustain_; }
  void SetSustain(bool value) { sustain_ = value; }
  int Modulation() const { return modulation_; }
  void SetModulation(int value) { modulation_ = GetPercentage(value); }
  int PitchBend() const { return pitchBend_; }
  void SetPitchBend(int value) { pitchBend_ = LimitValue(-120, 120, value); }
  int PBDelay() const { return pbDelay_; }
  void SetPBDelay(int value) { pbDelay_ = GetPercentage(value); }
  int PBDuration() const { return pbDuration_; }
  void SetPBDuration(int value) { pbDuration_ = GetPercentage(value); }
  unsigned Duration() const { return duration_; }
  void SetDuration(unsigned value) { duration_ = value; }
  TMGNote Note() const { return note_; }
  void SetNote(TMGNote value) { note_ = static_cast<TMGNote>(LimitValue(mgC, mgB, value)); }
  int Octave() const { return octave_; }
  void SetOctave(int value) { octave_ = LimitValue(0, 10, value); }
  TMGInstrument Instrument() const { return instrument_; }
  void SetInstrument(TMGInstrument value) {
    instrument_ = static_cast<TMGInstrument>(LimitValue(0, mgOpenTriangle, value));
  }
  TMGChannel Channel() const { return channel_; }
  void SetChannel(TMGChannel value) {
    channel_ = static_cast<TMGChannel>(LimitValue(mgCh01, mgCh16, value));
  }
  unsigned Loops() const { return loops_; }
  void SetLoops(unsigned value) { loops_ = value; }
  bool IsPlaying() const { return open_; }

 protected:
  static void Publish(TPublisher& p);

 private:
  void Dispatch(TMessage& message) override;
  bool PlayData(const TMGNoteList& list, bool glideAllowed);
  bool OpenStream();
  // Runs the message loop until done() holds or timeoutMs has passed.
  bool RunLoopUntil(const std::function<bool()>& done, uint32_t timeoutMs);
  // Waits (refusing nested plays) until closed() holds; past the bound the
  // stream is closed by force.
  void AwaitClosed(const std::function<bool()>& closed);
  void ForceClose();
  void CloseStream();
  bool CanStartPlay();

  int volume_ = 100;
  int pan_ = 0;
  int reverb_ = 0;
  int chorus_ = 0;
  bool sustain_ = false;
  int modulation_ = 0;
  int pitchBend_ = 0;
  int pbDelay_ = 0;
  int pbDuration_ = 100;
  unsigned duration_ = 50;
  TMGNote note_ = mgC;
  int octave_ = 4;
  TMGInstrument instrument_ = mgAcousticGrandPiano;
  TMGChannel channel_ = mgCh01;
  unsigned loops_ = 1;

  int device_ = -1;  // the default output
  int instance_;
  TTargetHandle window_;
  HMIDISTRM stream_ = nullptr;
  std::vector<uint8_t> buffer_;
  MIDIHDR header_{};
  bool open_ = false;
  bool looping_ = false;
  bool ready_ = true;
  bool opened_ = false;  // the open notification has come
  bool waiting_ = false;
  unsigned remainingLoops_ = 0;
};
