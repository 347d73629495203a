#include "engine/playback/MidiOutPlayer.h"

TMidiOutPlayer::~TMidiOutPlayer() { Close(); }

bool TMidiOutPlayer::Open(int32_t device) {
  if (device < 0 || static_cast<unsigned>(device) >= midiOutGetNumDevs()) return false;
  // A second open without a close would leave the first device open and
  // unreachable; close it first.
  Close();
  device_ = device;
  HMIDIOUT handle = nullptr;
  if (midiOutOpen(&handle, static_cast<unsigned>(device), 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
    return false;
  }
  handle_.store(handle);
  return true;
}

bool TMidiOutPlayer::Close() {
  HMIDIOUT handle = handle_.exchange(nullptr);
  if (handle != nullptr) midiOutClose(handle);
  return true;
}

MMRESULT TMidiOutPlayer::Send(uint8_t status, uint8_t channel, uint8_t data1, uint8_t data2) {
  // Data bytes are 7 bits wide; a song file may still hold 0x80 or more
  // there (a velocity of 200). Sent as they stand, a synthesizer drops the
  // note and a byte-stream encoder reads the byte as a new status.
  constexpr uint32_t kDataBits = 0x7F;
  uint32_t message = (status | (channel & 0x0Fu)) | ((data1 & kDataBits) << 8) | ((data2 & kDataBits) << 16);
  return midiOutShortMsg(handle_.load(), message);
}

MMRESULT TMidiOutPlayer::NoteOn(uint8_t channel, uint8_t note, uint8_t velocity) {
  return Send(0x90, channel, note, velocity);
}

MMRESULT TMidiOutPlayer::NoteOff(uint8_t channel, uint8_t note) { return Send(0x80, channel, note, 0); }

MMRESULT TMidiOutPlayer::ControlChange(uint8_t channel, uint8_t controller, uint8_t value) {
  return Send(0xB0, channel, controller, value);
}

MMRESULT TMidiOutPlayer::ProgramChange(uint8_t channel, uint8_t program) {
  return Send(0xC0, channel, program, 0);
}

MMRESULT TMidiOutPlayer::ChannelPressure(uint8_t channel, uint8_t pressure) {
  return Send(0xD0, channel, pressure, 0);
}

MMRESULT TMidiOutPlayer::PitchBend(uint8_t channel, uint16_t value) {
  return Send(0xE0, channel, (value >> 7) & 0x7F, value & 0x7F);
}

MMRESULT TMidiOutPlayer::AllNotesOff(uint8_t channel) { return Send(0xB0, channel, 123, 0); }

MMRESULT TMidiOutPlayer::AllSoundOff(uint8_t channel) { return Send(0xB0, channel, 120, 0); }
