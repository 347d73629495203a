// Records PCM sound from one wave input device into a small ring of capture
// buffers. The device reports each filled buffer to a message target of the
// owner; the owner forwards those notifications to HandleMessage, which keeps
// a copy of the buffer, hands the buffer straight back to the device and
// calls the owner's callback. Everything runs in the UI thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/MessageLoop.h"
#include "platform/media/WaveIn.h"

class CSoundInput;

// Statuses given to the callback.
enum : int {
  siOpened = 0,       // the device reports it is open
  siData = 1,         // new samples are in the last-data copy
  siRequeueFailed = -1,  // new samples, but the buffer could not be queued again
  siClosed = 2,       // the device closed, or a buffer came back after the capture stopped
};

using TSoundInputCallback = void (*)(void* owner, int status, CSoundInput* input);

class CSoundInput {
 public:
  // target receives the device's notifications. The format starts as
  // 44100 Hz stereo 16-bit with 2 buffers.
  CSoundInput(TTargetHandle target, int device);
  virtual ~CSoundInput();
  CSoundInput(const CSoundInput&) = delete;
  CSoundInput& operator=(const CSoundInput&) = delete;

  // Sets the format and sizes the buffers: about 100 ms each, rounded down to
  // a power of two of frames. Not while capturing. A format the input cannot
  // decode (other than 1 or 2 channels of 8 or 16 bits, or no rate) gets no
  // buffers, so Start fails.
  void SetFormat(int rate, int channels, int bits, int bufferCount);
  void SetCallback(TSoundInputCallback callback, void* owner);
  // A negative device number means the default device.
  void SetDevice(int device);

  // Opens the device, queues every buffer and starts capturing. On any
  // failure everything is undone and the result is false with capture off.
  virtual bool Start();
  // Stops capturing and closes the device; true when the reset succeeded.
  // The buffers the reset returns and then the close arrive afterwards as
  // notifications with status siClosed.
  virtual bool Stop();

  // Handles one forwarded notification (MM_WIM_OPEN, MM_WIM_DATA with the
  // header in lParam, MM_WIM_CLOSE); other messages are ignored.
  int HandleMessage(const TMessage& message);

  // Splits interleaved PCM into samples per channel (mono goes to both);
  // either output may be null. Whole frames only; returns the byte after
  // the last frame decoded. 16-bit samples are signed, 8-bit ones 0..255.
  const uint8_t* DecodeSamples(const uint8_t* bytes, int length, int* left, int* right, int& frames) const;
  double SamplesToSeconds(int samples) const;
  int GetBufferFrames() const;

  int SampleRate() const { return rate_; }
  int Channels() const { return channels_; }
  int BitsPerSample() const { return bits_; }
  int BufferCount() const { return bufferCount_; }
  int BufferBytes() const { return bufferBytes_; }
  // The effective length of one buffer in ms.
  int BufferTime() const { return bufferTime_; }
  int Device() const { return device_; }
  bool Capturing() const { return capturing_; }
  const std::string& ErrorText() const { return errorText_; }

  // The copy of the last buffer the device returned while capturing.
  const uint8_t* LastData() const { return lastData_.data(); }
  int LastDataBytes() const { return lastDataBytes_; }
  // Counts the captures started (Start that succeeded) and the buffers
  // copied into the last data over the input's life: an owner tells a new
  // capture and a buffer it has not seen from them.
  int CaptureNumber() const { return captures_; }
  uint64_t BuffersReceived() const { return buffersReceived_; }
  // Raised for each buffer received while capturing; the owner lowers it
  // for each notification it handles.
  int dataNotifications = 0;

 private:
  // Keeps the text of a multimedia call's result; true when it succeeded.
  bool Check(MMRESULT result);
  // Takes back every buffer and closes the device after a failed start.
  void Abandon();
  void Notify(int status);

  static constexpr int kRequestedBufferMs = 100;

  int rate_ = 0;
  int channels_ = 0;
  int bits_ = 0;
  int bufferCount_ = 0;
  TSoundInputCallback callback_ = nullptr;
  void* owner_ = nullptr;
  int device_ = -1;
  int bufferTime_ = kRequestedBufferMs;
  int bytesPerSecond_ = 0;
  TTargetHandle target_;
  HWAVEIN handle_ = nullptr;
  std::vector<WAVEHDR> headers_;
  WAVEFORMATEX format_{};
  bool capturing_ = false;
  int bufferBytes_ = 0;
  std::vector<std::vector<uint8_t>> buffers_;
  std::string errorText_;
  std::vector<uint8_t> lastData_;
  int lastDataBytes_ = 0;
  int captures_ = 0;
  uint64_t buffersReceived_ = 0;
};
