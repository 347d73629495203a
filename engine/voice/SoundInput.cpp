/*
 * Drives a wave input device for capture. SetFormat sizes the buffers; Start opens the device,
 * prepares and queues every buffer and starts recording; Stop resets and closes it. The device
 * posts its notifications to the target as messages, and the owner feeds them to HandleMessage.
 * HandleMessage copies each filled buffer into lastData_, queues it again and reports to the
 * callback. Check keeps the error text of the latest multimedia call, and Abandon preserves that
 * text across its clean-up.
 */
#include "engine/voice/SoundInput.h"

#include <algorithm>
#include <cmath>
#include <cstring>

CSoundInput::CSoundInput(TTargetHandle target, int device) : target_(target) {
  SetDevice(device);
  // No device is open yet, so this sizing always takes effect.
  SetFormat(44100, 2, 16, 2);
}

CSoundInput::~CSoundInput() {
  // The buffers must not stay with the device once they are freed.
  if (capturing_ || handle_ != nullptr) Stop();
}

void CSoundInput::SetFormat(int rate, int channels, int bits, int bufferCount) {
  // The device holds the buffers while it is open: they cannot change then.
  if (handle_ != nullptr) return;
  // Clearing first means every early return below leaves no buffers, so Start refuses that format.
  buffers_.clear();
  headers_.clear();
  lastData_.clear();
  lastDataBytes_ = 0;
  bufferCount_ = 0;
  bufferBytes_ = 0;

  rate_ = rate;
  channels_ = channels;
  bits_ = bits;
  const int blockAlign = channels * bits / 8;
  bytesPerSecond_ = bits / 8 * rate * channels;
  format_ = WAVEFORMATEX{WAVE_FORMAT_PCM, static_cast<uint16_t>(channels), static_cast<uint32_t>(rate),
                         static_cast<uint32_t>(bytesPerSecond_), static_cast<uint16_t>(blockAlign),
                         static_cast<uint16_t>(bits), 0};
  const bool decodable = (channels == 1 || channels == 2) && (bits == 8 || bits == 16) && rate > 0;
  if (!decodable || bufferCount <= 0) {
    bufferTime_ = kRequestedBufferMs;
    return;
  }

  // The requested 100 ms, cut down to a power of two of frames; the
  // effective length in ms follows from that, and the byte size from it.
  const int64_t requestedBytes = static_cast<int64_t>(kRequestedBufferMs) * bytesPerSecond_ / 1000;
  const int64_t requestedFrames = std::max<int64_t>(requestedBytes / blockAlign, 1);
  // At 44100 Hz stereo 16-bit, 100 ms is 17640 bytes, or 4410 frames, which rounds down to 4096
  // frames. That gives 92 ms, and then 92 * 176400 / 1000 = 16228 bytes.
  const int64_t frames = int64_t{1} << static_cast<int>(std::log2(static_cast<double>(requestedFrames)));
  bufferTime_ = static_cast<int>(frames * blockAlign * 1000 / bytesPerSecond_);
  const int64_t bytes = static_cast<int64_t>(bufferTime_) * bytesPerSecond_ / 1000;
  bufferBytes_ = static_cast<int>(bytes - bytes % blockAlign);
  // A zero-byte result keeps bufferCount_ at 0, and Start then refuses.
  if (bufferBytes_ <= 0) return;

  bufferCount_ = bufferCount;
  buffers_.assign(static_cast<size_t>(bufferCount), std::vector<uint8_t>(static_cast<size_t>(bufferBytes_)));
  headers_.assign(static_cast<size_t>(bufferCount), WAVEHDR{});
  lastData_.assign(static_cast<size_t>(bufferBytes_), 0);
}

void CSoundInput::SetCallback(TSoundInputCallback callback, void* owner) {
  callback_ = callback;
  owner_ = owner;
}

void CSoundInput::SetDevice(int device) { device_ = device >= 0 ? device : -1; }

bool CSoundInput::Check(MMRESULT result) {
  if (result == MMSYSERR_NOERROR) {
    errorText_.clear();
    return true;
  }
  char text[MAXERRORLENGTH] = {};
  waveInGetErrorTextA(result, text, sizeof text);
  errorText_ = text;
  return false;
}

bool CSoundInput::Start() {
  // Without buffers there is nothing to queue, so it fails before opening the device.
  if (capturing_ || bufferCount_ == 0) return false;
  const unsigned device = device_ < 0 ? WAVE_MAPPER : static_cast<unsigned>(device_);
  // Notifications go to target_ as window messages, which is why the owner must forward them to
  // HandleMessage.
  if (!Check(waveInOpen(&handle_, device, &format_, target_, reinterpret_cast<DWORD_PTR>(this), CALLBACK_WINDOW))) {
    handle_ = nullptr;
    return false;
  }
  for (int i = 0; i < bufferCount_; ++i) {
    WAVEHDR& header = headers_[i];
    // Each header starts cleared, so nothing from an earlier capture carries over into the prepare
    // call.
    header = WAVEHDR{};
    header.lpData = reinterpret_cast<char*>(buffers_[i].data());
    header.dwBufferLength = static_cast<uint32_t>(bufferBytes_);
    if (!Check(waveInPrepareHeader(handle_, &header, sizeof header)) ||
        !Check(waveInAddBuffer(handle_, &header, sizeof header))) {
      Abandon();
      return false;
    }
  }
  capturing_ = true;
  if (!Check(waveInStart(handle_))) {
    capturing_ = false;
    Abandon();
    return false;
  }
  // Counted only on success, so CaptureNumber rises once per running capture.
  ++captures_;
  return true;
}

void CSoundInput::Abandon() {
  // Keep the failing call's text: the clean-up calls would overwrite it.
  const std::string why = errorText_;
  // The reset returns the queued buffers. Only headers flagged as prepared are unprepared, since
  // the loop in Start can fail partway.
  waveInReset(handle_);
  for (WAVEHDR& header : headers_)
    if (header.dwFlags & WHDR_PREPARED) waveInUnprepareHeader(handle_, &header, sizeof header);
  waveInClose(handle_);
  handle_ = nullptr;
  errorText_ = why;
}

bool CSoundInput::Stop() {
  capturing_ = false;
  if (handle_ == nullptr) return false;
  // Only the reset goes through Check, so errorText_ afterwards describes the reset and not the
  // unprepare or close calls.
  const bool reset = Check(waveInReset(handle_));
  for (WAVEHDR& header : headers_) waveInUnprepareHeader(handle_, &header, sizeof header);
  waveInClose(handle_);
  handle_ = nullptr;
  return reset;
}

void CSoundInput::Notify(int status) {
  if (callback_) callback_(owner_, status, this);
}

int CSoundInput::HandleMessage(const TMessage& message) {
  switch (message.Msg) {
    case MM_WIM_OPEN:
      Notify(siOpened);
      return 0;
    case MM_WIM_CLOSE:
      Notify(siClosed);
      return 0;
    case MM_WIM_DATA:
      break;
    default:
      return 0;
  }
  // A buffer handed back by the reset of an earlier capture can arrive after
  // a new capture has started; it belongs to a closed device and must not be
  // queued again.
  const bool current = reinterpret_cast<HWAVEIN>(message.WParam) == handle_;
  // After Stop, capturing_ is false, so buffers the reset hands back are reported as siClosed and
  // never queued again.
  if (!capturing_ || !current) {
    Notify(siClosed);
    return 0;
  }
  auto* header = reinterpret_cast<WAVEHDR*>(message.LParam);
  ++dataNotifications;
  // The capped count keeps the copy within lastData_, which holds bufferBytes_ bytes.
  lastDataBytes_ = static_cast<int>(std::min<uint32_t>(header->dwBytesRecorded, static_cast<uint32_t>(bufferBytes_)));
  if (lastDataBytes_ > 0) std::memcpy(lastData_.data(), header->lpData, static_cast<size_t>(lastDataBytes_));
  ++buffersReceived_;
  // The buffer goes straight back to the device to keep the ring full; if that fails, the copy
  // still holds new data.
  const bool requeued = Check(waveInAddBuffer(handle_, header, sizeof *header));
  Notify(requeued ? siData : siRequeueFailed);
  return 0;
}

const uint8_t* CSoundInput::DecodeSamples(const uint8_t* bytes, int length, int* left, int* right,
                                          int& frames) const {
  frames = 0;
  const int blockAlign = channels_ * bits_ / 8;
  if ((channels_ != 1 && channels_ != 2) || (bits_ != 8 && bits_ != 16)) return bytes;
  const bool wide = bits_ > 15;
  auto sample = [wide](const uint8_t* p) {
    // 16-bit samples are little-endian: bytes 0x34 0x12 give 4660, and 0xFF 0xFF give -1.
    return wide ? static_cast<int>(static_cast<int16_t>(p[0] | p[1] << 8)) : static_cast<int>(p[0]);
  };
  // A trailing partial frame is not decoded; the returned pointer marks where it starts.
  while ((frames + 1) * blockAlign <= length) {
    const int first = sample(bytes);
    // In stereo, the second sample sits half a frame in: 2 bytes at 16 bits, 1 byte at 8 bits.
    const int second = channels_ == 2 ? sample(bytes + blockAlign / 2) : first;
    if (left) left[frames] = first;
    if (right) right[frames] = second;
    bytes += blockAlign;
    ++frames;
  }
  return bytes;
}

// At 44100 Hz, 4096 samples last about 0.093 s; without a rate the result is 0.
double CSoundInput::SamplesToSeconds(int samples) const { return rate_ > 0 ? static_cast<double>(samples) / rate_ : 0.0; }

int CSoundInput::GetBufferFrames() const {
  const int blockAlign = channels_ * bits_ / 8;
  return blockAlign > 0 ? bufferBytes_ / blockAlign : 0;
}
