// Wave input devices by number, as the multimedia layer offers them: count
// them, read their capabilities, open one for PCM capture with notifications
// to a message target, queue buffers, start, reset, close.
//
// The devices are the ALSA capture devices: device 0 is ALSA's "default"
// (the sound server or the first card), the capture devices of every card
// follow as "plughw" devices, so any rate, channel count and sample size is
// delivered whatever the card's native format. WAVE_MAPPER (-1) is "default"
// as well. Test devices that play a WAV file (WaveInFileDevice.h) come first
// when there are any, and WAVE_MAPPER then means the first of them.
//
// Notifications go to the message target named by the callback of
// waveInOpen (CALLBACK_WINDOW), through the UI thread's message loop:
// MM_WIM_OPEN once open, MM_WIM_DATA with the buffer's header (lParam) for
// each filled buffer and for each buffer a reset returns, in queue order,
// and MM_WIM_CLOSE after the close. wParam is the device handle.
//
// Functions are called from the UI thread; a capture thread per open device
// fills the buffers.
#pragma once

#include <cstdint>
#include <string>

#include "platform/media/MidiOut.h"

struct HWAVEIN__;
using HWAVEIN = HWAVEIN__*;
using LPHWAVEIN = HWAVEIN*;

constexpr unsigned WAVE_MAPPER = 0xFFFFFFFFu;

constexpr MMRESULT WAVERR_BADFORMAT = 32;
constexpr MMRESULT WAVERR_STILLPLAYING = 33;
constexpr MMRESULT WAVERR_UNPREPARED = 34;
// Failures reported by ALSA: the ALSA error number is added to this base, so
// waveInGetErrorTextA can give ALSA's own text.
constexpr MMRESULT WAVERR_ALSA_BASE = 0x4000;

constexpr uint32_t MM_WIM_OPEN = 0x3BE;
constexpr uint32_t MM_WIM_CLOSE = 0x3BF;
constexpr uint32_t MM_WIM_DATA = 0x3C0;

constexpr uint16_t WAVE_FORMAT_PCM = 1;

// Capability bits of WAVEINCAPSA::dwFormats: rate (1 = 11025, 2 = 22050,
// 4 = 44100, 48 = 48000), mono/stereo, 8/16 bits.
constexpr uint32_t WAVE_FORMAT_1M08 = 0x00000001;
constexpr uint32_t WAVE_FORMAT_1S08 = 0x00000002;
constexpr uint32_t WAVE_FORMAT_1M16 = 0x00000004;
constexpr uint32_t WAVE_FORMAT_1S16 = 0x00000008;
constexpr uint32_t WAVE_FORMAT_2M08 = 0x00000010;
constexpr uint32_t WAVE_FORMAT_2S08 = 0x00000020;
constexpr uint32_t WAVE_FORMAT_2M16 = 0x00000040;
constexpr uint32_t WAVE_FORMAT_2S16 = 0x00000080;
constexpr uint32_t WAVE_FORMAT_4M08 = 0x00000100;
constexpr uint32_t WAVE_FORMAT_4S08 = 0x00000200;
constexpr uint32_t WAVE_FORMAT_4M16 = 0x00000400;
constexpr uint32_t WAVE_FORMAT_4S16 = 0x00000800;

// Header flags.
constexpr uint32_t WHDR_DONE = 0x00000001;
constexpr uint32_t WHDR_PREPARED = 0x00000002;
constexpr uint32_t WHDR_INQUEUE = 0x00000010;

constexpr unsigned MAXERRORLENGTH = 256;

#pragma pack(push, 2)
struct WAVEFORMATEX {
  uint16_t wFormatTag;
  uint16_t nChannels;
  uint32_t nSamplesPerSec;
  uint32_t nAvgBytesPerSec;
  uint16_t nBlockAlign;
  uint16_t wBitsPerSample;
  uint16_t cbSize;
};
#pragma pack(pop)

struct WAVEHDR {
  char* lpData;
  uint32_t dwBufferLength;
  uint32_t dwBytesRecorded;  // set by the device when it hands the buffer back
  DWORD_PTR dwUser;
  uint32_t dwFlags;
  uint32_t dwLoops;
  WAVEHDR* lpNext;
  DWORD_PTR reserved;
};

struct WAVEINCAPSA {
  uint16_t wMid;
  uint16_t wPid;
  uint32_t vDriverVersion;
  char szPname[MAXPNAMELEN];  // the device's name, cut to fit, zero-terminated
  uint32_t dwFormats;
  uint16_t wChannels;
  uint16_t wReserved1;
};

unsigned waveInGetNumDevs();
MMRESULT waveInGetDevCapsA(uintptr_t device, WAVEINCAPSA* caps, unsigned capsSize);
// callback is a message target handle with CALLBACK_WINDOW, or 0 with
// CALLBACK_NULL; instance is kept and not used. Only PCM of 1 or 2 channels
// and 8 or 16 bits is taken (WAVERR_BADFORMAT otherwise).
MMRESULT waveInOpen(LPHWAVEIN handle, unsigned device, const WAVEFORMATEX* format, DWORD_PTR callback,
                    DWORD_PTR instance, uint32_t flags);
// WAVERR_STILLPLAYING while buffers are queued (reset first).
MMRESULT waveInClose(HWAVEIN handle);
MMRESULT waveInPrepareHeader(HWAVEIN handle, WAVEHDR* header, unsigned headerSize);
// WAVERR_STILLPLAYING while the buffer is queued.
MMRESULT waveInUnprepareHeader(HWAVEIN handle, WAVEHDR* header, unsigned headerSize);
// WAVERR_UNPREPARED for a header that is not prepared, WAVERR_STILLPLAYING
// for one already queued.
MMRESULT waveInAddBuffer(HWAVEIN handle, WAVEHDR* header, unsigned headerSize);
MMRESULT waveInStart(HWAVEIN handle);
// Stops capturing and hands every queued buffer back, each marked done with
// what it had recorded.
MMRESULT waveInReset(HWAVEIN handle);
// The text of a result code, cut to textSize - 1 characters.
MMRESULT waveInGetErrorTextA(MMRESULT error, char* text, unsigned textSize);

// Adds an ALSA PCM by its name (one that ALSA's configuration defines
// without a card of its own, such as "dsnoop" or "null") after the other
// devices, and returns its number.
unsigned WaveInAddAlsaDevice(const std::string& pcmName);
