// MIDI output devices by number, as the multimedia layer offers them: count
// them, read their capabilities, open one, send three-byte short messages,
// read and set its volume, close it.
//
// Device 0 is the built-in software synthesizer; the writable ALSA sequencer
// ports follow, then any recording devices (MidiRecorder.h). Numbers stay the
// same for the life of the process: a port that goes away keeps its number,
// its sends fail quietly and a new open of it fails.
//
// Results are the multimedia layer's codes: MMSYSERR_NOERROR (0) on success.
// Every function may be called from any thread; a handle may be used by one
// thread for sending while another sends or closes it.
#pragma once

#include <cstdint>
#include <string>

using MMRESULT = uint32_t;
using DWORD_PTR = uintptr_t;

// An open device. Handle values are never reused, so a stale one is refused.
struct HMIDIOUT__;
using HMIDIOUT = HMIDIOUT__*;
using LPHMIDIOUT = HMIDIOUT*;

constexpr MMRESULT MMSYSERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_ERROR = 1;
constexpr MMRESULT MMSYSERR_BADDEVICEID = 2;
constexpr MMRESULT MMSYSERR_NOTENABLED = 3;
constexpr MMRESULT MMSYSERR_ALLOCATED = 4;
constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
constexpr MMRESULT MMSYSERR_NODRIVER = 6;
constexpr MMRESULT MMSYSERR_NOMEM = 7;
constexpr MMRESULT MMSYSERR_NOTSUPPORTED = 8;
constexpr MMRESULT MMSYSERR_BADERRNUM = 9;
constexpr MMRESULT MMSYSERR_INVALFLAG = 10;
constexpr MMRESULT MMSYSERR_INVALPARAM = 11;

constexpr MMRESULT MIDIERR_UNPREPARED = 64;
constexpr MMRESULT MIDIERR_STILLPLAYING = 65;
constexpr MMRESULT MIDIERR_NOMAP = 66;
constexpr MMRESULT MIDIERR_NOTREADY = 67;
constexpr MMRESULT MIDIERR_NODEVICE = 68;
constexpr MMRESULT MIDIERR_INVALIDSETUP = 69;
constexpr MMRESULT MIDIERR_BADOPENMODE = 70;

// The device number that means "the default output" (device 0 here).
constexpr unsigned MIDI_MAPPER = 0xFFFFFFFFu;

// Open flags: how the device reports back. Plain outputs take only
// CALLBACK_NULL; streams (MidiStream.h) also take CALLBACK_WINDOW.
constexpr uint32_t CALLBACK_NULL = 0x00000000;
constexpr uint32_t CALLBACK_WINDOW = 0x00010000;

// Kinds of device (MIDIOUTCAPSA::wTechnology).
constexpr uint16_t MOD_MIDIPORT = 1;
constexpr uint16_t MOD_SYNTH = 2;
constexpr uint16_t MOD_SWSYNTH = 7;

// What a device supports (MIDIOUTCAPSA::dwSupport).
constexpr uint32_t MIDICAPS_VOLUME = 0x0001;
constexpr uint32_t MIDICAPS_LRVOLUME = 0x0002;
constexpr uint32_t MIDICAPS_STREAM = 0x0008;

constexpr int MAXPNAMELEN = 32;

struct MIDIOUTCAPSA {
  uint16_t wMid;
  uint16_t wPid;
  uint32_t vDriverVersion;
  char szPname[MAXPNAMELEN];  // the device's name, cut to fit, zero-terminated
  uint16_t wTechnology;
  uint16_t wVoices;
  uint16_t wNotes;
  uint16_t wChannelMask;
  uint32_t dwSupport;
};

unsigned midiOutGetNumDevs();
MMRESULT midiOutGetDevCapsA(uintptr_t device, MIDIOUTCAPSA* caps, unsigned capsSize);
// Opens a device without callback (callback, instance and flags must be 0 /
// CALLBACK_NULL). MMSYSERR_ALLOCATED when the device is already open.
MMRESULT midiOutOpen(LPHMIDIOUT handle, unsigned device, DWORD_PTR callback, DWORD_PTR instance,
                     uint32_t flags);
// message: status in the low byte, then the first and the second data byte.
MMRESULT midiOutShortMsg(HMIDIOUT handle, uint32_t message);
MMRESULT midiOutReset(HMIDIOUT handle);
MMRESULT midiOutClose(HMIDIOUT handle);
// Volume: left channel in the low word, right in the high word, 0-0xFFFF
// each. The handle may also be a device number cast to a handle, as the
// multimedia layer allows.
MMRESULT midiOutGetVolume(HMIDIOUT handle, uint32_t* volume);
MMRESULT midiOutSetVolume(HMIDIOUT handle, uint32_t volume);
MMRESULT midiOutGetErrorTextA(MMRESULT error, char* text, unsigned textSize);

// Why the last open of a device failed, in words a user can act on ("" when
// it did not fail). Not part of the multimedia layer: our devices have more to
// say than a code.
std::string MidiOutDeviceProblem(unsigned device);

// The sound font of the built-in synthesizer; an empty path returns to the
// search of the usual places. Takes effect at the device's next open.
void SetMidiSynthSoundFont(const std::string& path);
