// Everything that turns captured voice into magnitude spectra: the sound
// input, the sample pipes, the transform, the analysis windows and the
// smoothers, with the processing loop the owners run for every capture
// notification. The singing screen keeps one for the singer, the audio
// screen one for its input test.
//
// The screens may start the capture through StartCapture or through the
// sound input's own Start, and may hand notifications to HandleNotification
// or data to Analyse: the rules of the loop hold on every one of these ways
// in, because the workspace enforces them itself rather than trusting the
// caller:
// - a capture the workspace has not seen start empties the pipes before its
//   first samples are pushed (the input counts its captures), so nothing of
//   an earlier capture or song is analysed again;
// - HandleNotification analyses each capture buffer once, on new data only
//   (the input numbers its buffers): open, close, after-stop and repeated
//   notifications analyse nothing;
// - Analyse, which every way in goes through, skips a call made while the
//   loop runs (from a nested message loop in the consumer).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/voice/ArraySmoother.h"
#include "engine/voice/DataPipe.h"
#include "engine/voice/FFTHandler.h"
#include "engine/voice/SignalWindows.h"
#include "engine/voice/SoundInput.h"
#include "engine/voice/ZeroCrossHandler.h"

class CAudioWorkspace {
 public:
  // target receives the capture notifications, which the owner hands to
  // soundInput->HandleMessage; callback and owner are the input's callback.
  // order gives frames of N = 2^order samples; a new frame starts every
  // N / shiftRatio samples. The values come checked from TVoiceSettings;
  // the shift ratio is kept within 1..N here too, since outside that range
  // the loop would never move on.
  CAudioWorkspace(TTargetHandle target, int rate, int channels, int bits, int pipeSize, int level, int order,
                  int shiftRatio, TSoundInputCallback callback, void* owner);
  ~CAudioWorkspace();
  CAudioWorkspace(const CAudioWorkspace&) = delete;
  CAudioWorkspace& operator=(const CAudioWorkspace&) = delete;

  // Starts capturing from device (negative: the default device) with empty
  // pipes, so nothing of an earlier capture is analysed again.
  bool StartCapture(int device);
  bool StopCapture() { return soundInput->Stop(); }

  // The processing loop, for the owner's callback. Status < 0 is ignored;
  // every other status counts as a handled notification. Only a capture
  // buffer not analysed before (siData) is analysed, by Analyse over the
  // input's last data. Returns the frames analysed.
  template <class Consumer>
  int HandleNotification(int status, int windowKind, Consumer&& consumer);

  // Pushes the left channel of pcm (the input's format) into the left pipe
  // and, while the pipe holds more than N samples, peeks a frame of N,
  // advances the pipe by N / shiftRatio, scales the frame to -1..1 (8-bit
  // samples, 0..255 around 128, are centred and brought to the 16-bit scale
  // first), shapes it with windowKind, transforms it and calls
  // consumer(spectrum, level) with its N bins. A call made while the loop runs (from a nested message loop
  // in the consumer) does nothing. Returns the frames analysed. Nothing is
  // allocated.
  template <class Consumer>
  int Analyse(const uint8_t* pcm, int bytes, int windowKind, Consumer&& consumer);

  int FrameSize() const { return fft->Size(); }
  int ShiftRatio() const { return shiftRatio_; }
  // Samples of this capture that lie before the frame being analysed: the
  // frame's start, for a consumer that wants to know when it was sung.
  int64_t FrameStartSample() const { return frameStart_; }

  std::unique_ptr<CDataPipe> leftPipe;
  std::unique_ptr<CDataPipe> rightPipe;  // kept for a stereo analysis; nothing fills it
  std::unique_ptr<CSoundInput> soundInput;
  std::unique_ptr<CArraySmoother> spectrumSmoother;  // N values, `level` spectra
  std::unique_ptr<CArraySmoother> levelSmoother;     // 3 values, 2 x `level` entries
  std::unique_ptr<CFFTHandler> fft;
  CZeroCrossHandler zeroCrossing;
  std::unique_ptr<CSignalWindows> windows;

 private:
  void Push(const uint8_t* pcm, int bytes);
  // Empties the pipes for a new capture.
  void ClearPipes();
  // True when the input's last data is a buffer not yet analysed; first
  // empties the pipes when that buffer belongs to a capture not seen before.
  bool TakeNewData();
  // Fills frame_ with the next frame and moves the pipe on; false when the
  // pipe does not hold more than N samples.
  bool NextFrame(int windowKind);

  int shiftRatio_;
  int reentry_ = 0;
  int capture_ = 0;          // the input's capture number the pipes belong to
  uint64_t analysedBuffer_ = 0;  // the input's number of the last buffer analysed
  int64_t pushed_ = 0;  // samples pushed since the capture started
  int64_t frameStart_ = 0;
  std::vector<int> samples_;  // one capture buffer, decoded
  std::vector<int> peeked_;   // one frame of samples
  std::vector<float> frame_;  // the frame, then its spectrum
};

template <class Consumer>
int CAudioWorkspace::HandleNotification(int status, int windowKind, Consumer&& consumer) {
  if (status < 0) return 0;
  --soundInput->dataNotifications;
  if (status != siData || !TakeNewData()) return 0;
  return Analyse(soundInput->LastData(), soundInput->LastDataBytes(), windowKind, consumer);
}

template <class Consumer>
int CAudioWorkspace::Analyse(const uint8_t* pcm, int bytes, int windowKind, Consumer&& consumer) {
  if (reentry_ > 0) return 0;
  ++reentry_;
  Push(pcm, bytes);
  int analysed = 0;
  while (NextFrame(windowKind)) {
    const float level = fft->ComputeSpectrum(frame_.data());
    consumer(static_cast<const float*>(frame_.data()), level);
    ++analysed;
  }
  --reentry_;
  return analysed;
}
