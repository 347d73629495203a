/*
 * Exposes wave capture through the multimedia call set. Each call checks its arguments and the
 * WAVEHDR and finds the open stream by handle through the WaveInDevices singleton, then hands the
 * work to that stream or to the device list. Result codes become texts here, including ALSA's own
 * messages for codes above WAVERR_ALSA_BASE.
 */
#include "platform/media/WaveIn.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/media/WaveInDevices.h"

using media::WaveInDevices;

namespace {

// Selects the callback kind bits of waveInOpen's flags.
constexpr uint32_t kCallbackTypeMask = 0x00070000;
// All twelve WAVE_FORMAT_ capability bits, 0x001 through 0x800.
constexpr uint32_t kAllFormats = 0x00000FFF;

// Cuts text to size - 1 characters and always terminates it; a null or zero-sized target is left
// untouched.
void CopyText(const std::string& text, char* out, unsigned size) {
  if (out == nullptr || size == 0) return;
  const size_t n = std::min<size_t>(text.size(), size - 1);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

// The block alignment must match the channels and sample size exactly (stereo 16-bit: 4);
// nAvgBytesPerSec is not checked.
bool FormatSupported(const WAVEFORMATEX& f) {
  return f.wFormatTag == WAVE_FORMAT_PCM && (f.nChannels == 1 || f.nChannels == 2) &&
         (f.wBitsPerSample == 8 || f.wBitsPerSample == 16) && f.nSamplesPerSec >= 1000 &&
         f.nSamplesPerSec <= 192000 && f.nBlockAlign == f.nChannels * f.wBitsPerSample / 8;
}

std::string ErrorText(MMRESULT error) {
  switch (error) {
    case MMSYSERR_NOERROR: return "The command completed successfully.";
    case MMSYSERR_ERROR: return "An unknown error occurred in the sound device.";
    case MMSYSERR_BADDEVICEID: return "The device number is out of range.";
    case MMSYSERR_NOTENABLED: return "The sound driver could not be enabled.";
    case MMSYSERR_ALLOCATED: return "The sound device is already in use.";
    case MMSYSERR_INVALHANDLE: return "The device handle is not valid.";
    case MMSYSERR_NODRIVER: return "There is no driver for this device.";
    case MMSYSERR_NOMEM: return "There is not enough memory for the sound device.";
    case MMSYSERR_NOTSUPPORTED: return "The sound device does not support this function.";
    case MMSYSERR_INVALFLAG: return "An invalid flag was given.";
    case MMSYSERR_INVALPARAM: return "An invalid parameter was given.";
    case WAVERR_BADFORMAT: return "The sound device cannot record in this format.";
    case WAVERR_STILLPLAYING: return "Buffers are still queued on the device.";
    case WAVERR_UNPREPARED: return "The buffer header has not been prepared.";
    default: break;
  }
  // An ALSA code k arrives as WAVERR_ALSA_BASE + k, and snd_strerror takes -k; the base itself
  // falls through to the generic text.
  if (error > WAVERR_ALSA_BASE && error < WAVERR_ALSA_BASE + 0x1000)
    return std::string("ALSA: ") + snd_strerror(-static_cast<int>(error - WAVERR_ALSA_BASE));
  return "Unknown sound device error " + std::to_string(error) + ".";
}

// Rejects headers smaller than WAVEHDR and buffers with no data; the flags are not looked at here.
MMRESULT CheckHeader(const WAVEHDR* header, unsigned size) {
  if (header == nullptr || size < sizeof(WAVEHDR) || header->lpData == nullptr) return MMSYSERR_INVALPARAM;
  return MMSYSERR_NOERROR;
}

}  // namespace

unsigned waveInGetNumDevs() { return WaveInDevices::Instance().Count(); }

MMRESULT waveInGetDevCapsA(uintptr_t device, WAVEINCAPSA* caps, unsigned capsSize) {
  if (caps == nullptr || capsSize < sizeof(WAVEINCAPSA)) return MMSYSERR_INVALPARAM;
  WaveInDevices& devices = WaveInDevices::Instance();
  // WAVE_MAPPER is looked up as number 0, and any device value above it is refused.
  unsigned number = device == WAVE_MAPPER ? 0 : static_cast<unsigned>(device);
  if (device > WAVE_MAPPER || !devices.Exists(number)) return MMSYSERR_BADDEVICEID;
  std::memset(caps, 0, sizeof(WAVEINCAPSA));
  caps->vDriverVersion = 0x0100;
  CopyText(devices.Name(number), caps->szPname, MAXPNAMELEN);
  // The plug layer and the file devices convert to every format.
  caps->dwFormats = kAllFormats;
  caps->wChannels = 2;
  return MMSYSERR_NOERROR;
}

MMRESULT waveInOpen(LPHWAVEIN handle, unsigned device, const WAVEFORMATEX* format, DWORD_PTR callback,
                    DWORD_PTR /*instance*/, uint32_t flags) {
  if (handle == nullptr || format == nullptr) return MMSYSERR_INVALPARAM;
  *handle = nullptr;
  const uint32_t kind = flags & kCallbackTypeMask;
  if (kind != CALLBACK_WINDOW && kind != CALLBACK_NULL) return MMSYSERR_INVALFLAG;
  if (!FormatSupported(*format)) return WAVERR_BADFORMAT;
  // A callback given with CALLBACK_NULL is passed on as 0.
  return WaveInDevices::Instance().Open(device, *format, kind == CALLBACK_WINDOW ? callback : 0, handle);
}

MMRESULT waveInClose(HWAVEIN handle) { return WaveInDevices::Instance().Close(handle); }

MMRESULT waveInPrepareHeader(HWAVEIN handle, WAVEHDR* header, unsigned headerSize) {
  // The handle is checked before the header, so an unknown handle is reported even when the header
  // is also bad.
  if (!WaveInDevices::Instance().Stream(handle)) return MMSYSERR_INVALHANDLE;
  if (MMRESULT bad = CheckHeader(header, headerSize)) return bad;
  // Preparing only sets the flag; the buffer itself is not touched.
  header->dwFlags |= WHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

MMRESULT waveInUnprepareHeader(HWAVEIN handle, WAVEHDR* header, unsigned headerSize) {
  auto stream = WaveInDevices::Instance().Stream(handle);
  if (!stream) return MMSYSERR_INVALHANDLE;
  if (MMRESULT bad = CheckHeader(header, headerSize)) return bad;
  if (stream->Queued(header)) return WAVERR_STILLPLAYING;
  header->dwFlags &= ~WHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

MMRESULT waveInAddBuffer(HWAVEIN handle, WAVEHDR* header, unsigned headerSize) {
  auto stream = WaveInDevices::Instance().Stream(handle);
  if (!stream) return MMSYSERR_INVALHANDLE;
  if (MMRESULT bad = CheckHeader(header, headerSize)) return bad;
  // An empty buffer is refused before it reaches the stream.
  if (header->dwBufferLength == 0) return MMSYSERR_INVALPARAM;
  return stream->AddBuffer(header);
}

MMRESULT waveInStart(HWAVEIN handle) {
  auto stream = WaveInDevices::Instance().Stream(handle);
  return stream ? stream->Start() : MMSYSERR_INVALHANDLE;
}

MMRESULT waveInReset(HWAVEIN handle) {
  auto stream = WaveInDevices::Instance().Stream(handle);
  return stream ? stream->Reset() : MMSYSERR_INVALHANDLE;
}

MMRESULT waveInGetErrorTextA(MMRESULT error, char* text, unsigned textSize) {
  if (text == nullptr || textSize == 0) return MMSYSERR_INVALPARAM;
  // The text is cut to at most MAXERRORLENGTH - 1 characters, whatever textSize is.
  CopyText(ErrorText(error), text, std::min(textSize, MAXERRORLENGTH));
  return MMSYSERR_NOERROR;
}

unsigned WaveInAddAlsaDevice(const std::string& pcmName) {
  // The number returned is the one the device list gives the new device.
  return WaveInDevices::Instance().AddAlsaDevice(media::MakeAlsaDevice(pcmName));
}
