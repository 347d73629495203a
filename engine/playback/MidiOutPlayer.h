// One opened MIDI output device, with a call for each kind of channel
// message the player sends. The main window owns the program's one player and
// lends it to the singing screen and the audio-device screen.
//
// Sends may come from the output thread while the user-interface thread also
// sends (All Notes Off at a pause) or closes the device: the handle is read
// and written atomically, and the device layer refuses a closed handle.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/media/MidiOut.h"

class TMidiOutPlayer {
 public:
  TMidiOutPlayer() = default;
  ~TMidiOutPlayer();
  TMidiOutPlayer(const TMidiOutPlayer&) = delete;
  TMidiOutPlayer& operator=(const TMidiOutPlayer&) = delete;

  // Refuses (false, nothing changed) a number below 0 or past the last
  // device. Otherwise closes a device still open, remembers the number and
  // opens the device; true when it opened.
  bool Open(int32_t device);
  // Closes the device when open; always true.
  bool Close();

  int32_t Device() const { return device_; }
  bool IsOpen() const { return handle_.load() != nullptr; }

  // Each returns the device's result (MMSYSERR_INVALHANDLE when closed).
  // Data bytes are sent masked to their 7 bits, whatever the caller passes.
  MMRESULT NoteOn(uint8_t channel, uint8_t note, uint8_t velocity);
  MMRESULT NoteOff(uint8_t channel, uint8_t note);
  MMRESULT ControlChange(uint8_t channel, uint8_t controller, uint8_t value);
  MMRESULT ProgramChange(uint8_t channel, uint8_t program);
  MMRESULT ChannelPressure(uint8_t channel, uint8_t pressure);
  // Sends (value >> 7) & 0x7F, then value & 0x7F: a value made as
  // data1 * 128 + data2 reaches the device as the two bytes it was made of.
  MMRESULT PitchBend(uint8_t channel, uint16_t value);
  MMRESULT AllNotesOff(uint8_t channel);
  MMRESULT AllSoundOff(uint8_t channel);

 private:
  MMRESULT Send(uint8_t status, uint8_t channel, uint8_t data1, uint8_t data2);

  int32_t device_ = -1;
  std::atomic<HMIDIOUT> handle_{nullptr};
};
