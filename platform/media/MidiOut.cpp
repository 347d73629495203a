/*
 * Implements the multimedia layer's MIDI output calls as thin wrappers over the process-wide
 * MidiOutDevices list, which owns numbering, handles, locking and volume. Capability queries visit
 * a device under its send lock and fill in the caller's structure. Open, send, close and volume go
 * straight to the list, and reset first offers the handle to the stream layer. Result codes are
 * turned into fixed English text here.
 */
#include "platform/media/MidiOut.h"

#include <cstring>

#include "platform/media/MidiOutDevices.h"
#include "platform/media/MidiStreamHandles.h"
#include "platform/media/DeviceFactories.h"

using media::MidiOutDevices;

namespace {

void CopyName(const std::string& name, char (&target)[MAXPNAMELEN]) {
  // The whole array is zeroed first, so a name of 31 characters or more is cut to 31 and still
  // ends in a zero.
  std::memset(target, 0, sizeof target);
  std::strncpy(target, name.c_str(), sizeof target - 1);
}

}  // namespace

unsigned midiOutGetNumDevs() { return MidiOutDevices::Instance().Count(); }

MMRESULT midiOutGetDevCapsA(uintptr_t device, MIDIOUTCAPSA* caps, unsigned capsSize) {
  if (caps == nullptr || capsSize < sizeof(MIDIOUTCAPSA)) return MMSYSERR_INVALPARAM;
  // The mapper number gets device 0's capabilities.
  if (device == MIDI_MAPPER) device = 0;
  unsigned number = 0;
  // The number goes through DeviceOf as a handle; values below the first handle value are read as
  // device numbers.
  if (!MidiOutDevices::Instance().DeviceOf(reinterpret_cast<HMIDIOUT>(device), &number)) {
    return MMSYSERR_BADDEVICEID;
  }
  // Filled while the device's send lock is held, so the fields never mix with an open or close in
  // progress.
  MidiOutDevices::Instance().With(number, [caps](media::MidiOutput& output) {
    std::memset(caps, 0, sizeof *caps);
    CopyName(output.Name(), caps->szPname);
    caps->vDriverVersion = 0x0100;
    caps->wTechnology = output.Technology();
    // Hardware ports report no voices or notes; every other kind reports 256 of each.
    caps->wVoices = output.Technology() == MOD_MIDIPORT ? 0 : 256;
    caps->wNotes = output.Technology() == MOD_MIDIPORT ? 0 : 256;
    caps->wChannelMask = 0xFFFF;
    caps->dwSupport = MIDICAPS_VOLUME | MIDICAPS_STREAM;
  });
  return MMSYSERR_NOERROR;
}

MMRESULT midiOutOpen(LPHMIDIOUT handle, unsigned device, DWORD_PTR callback, DWORD_PTR instance,
                     uint32_t flags) {
  // Plain outputs take no callback, so any callback, instance or flag is refused before the list
  // is touched.
  if (flags != CALLBACK_NULL || callback != 0 || instance != 0) return MMSYSERR_INVALFLAG;
  return MidiOutDevices::Instance().Open(device, handle);
}

MMRESULT midiOutShortMsg(HMIDIOUT handle, uint32_t message) {
  return MidiOutDevices::Instance().Send(handle, message);
}

MMRESULT midiOutReset(HMIDIOUT handle) {
  // The stream layer resets a handle that belongs to a stream; only plain outputs get the
  // controller messages below.
  if (media::ResetStream(handle)) return MMSYSERR_NOERROR;
  // Note-offs for every channel, as the multimedia layer's reset sends.
  for (uint32_t channel = 0; channel < 16; ++channel) {
    // The status is 0xB0 ORed with the channel, the controller number goes in the second byte and
    // the value 0 in the third: for channel 3 this gives 0x40B3.
    MMRESULT result = midiOutShortMsg(handle, 0xB0 | channel | (64u << 8));  // sustain off
    // A failure on the first message, such as a stale handle or an absent port, stops the loop
    // with that code.
    if (result != MMSYSERR_NOERROR) return result;
    midiOutShortMsg(handle, 0xB0 | channel | (123u << 8));  // all notes off
  }
  return MMSYSERR_NOERROR;
}

MMRESULT midiOutClose(HMIDIOUT handle) { return MidiOutDevices::Instance().Close(handle); }

MMRESULT midiOutGetVolume(HMIDIOUT handle, uint32_t* volume) {
  unsigned device = 0;
  if (!MidiOutDevices::Instance().DeviceOf(handle, &device)) return MMSYSERR_INVALHANDLE;
  return MidiOutDevices::Instance().GetVolume(device, volume);
}

MMRESULT midiOutSetVolume(HMIDIOUT handle, uint32_t volume) {
  unsigned device = 0;
  if (!MidiOutDevices::Instance().DeviceOf(handle, &device)) return MMSYSERR_INVALHANDLE;
  return MidiOutDevices::Instance().SetVolume(device, volume);
}

MMRESULT midiOutGetErrorTextA(MMRESULT error, char* text, unsigned textSize) {
  if (text == nullptr || textSize == 0) return MMSYSERR_INVALPARAM;
  const char* message = nullptr;
  switch (error) {
    case MMSYSERR_NOERROR: message = "No error."; break;
    case MMSYSERR_ERROR: message = "The MIDI device reported an error."; break;
    case MMSYSERR_BADDEVICEID: message = "There is no MIDI output device with that number."; break;
    case MMSYSERR_ALLOCATED: message = "The MIDI output device is already in use."; break;
    case MMSYSERR_INVALHANDLE: message = "The MIDI output device is not open."; break;
    case MMSYSERR_NODRIVER: message = "The MIDI output device is not available."; break;
    case MMSYSERR_NOMEM: message = "Not enough memory for the MIDI output device."; break;
    case MMSYSERR_INVALFLAG: message = "The MIDI output device was opened with an unknown flag."; break;
    case MMSYSERR_INVALPARAM: message = "A parameter passed to the MIDI device is wrong."; break;
    case MIDIERR_UNPREPARED: message = "The MIDI buffer was not prepared."; break;
    case MIDIERR_STILLPLAYING: message = "The MIDI buffer is still playing."; break;
    case MIDIERR_NOTREADY: message = "The MIDI output device is busy; try again later."; break;
    case MIDIERR_NODEVICE: message = "The MIDI output device has no instruments."; break;
    default:
      // An unknown code leaves an empty string and reports MMSYSERR_BADERRNUM.
      text[0] = '\0';
      return MMSYSERR_BADERRNUM;
  }
  // Copies at most textSize - 1 characters and ends them with a zero, so a small buffer gets a cut
  // message; a textSize of 1 yields an empty string.
  std::strncpy(text, message, textSize - 1);
  text[textSize - 1] = '\0';
  return MMSYSERR_NOERROR;
}

std::string MidiOutDeviceProblem(unsigned device) {
  return MidiOutDevices::Instance().Problem(device);
}

void SetMidiSynthSoundFont(const std::string& path) { media::SetSynthSoundFont(path); }
