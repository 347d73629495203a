#include "engine/voice/AudioWorkspace.h"

#include <algorithm>

CAudioWorkspace::CAudioWorkspace(TTargetHandle target, int rate, int channels, int bits, int pipeSize, int level,
                                 int order, int shiftRatio, TSoundInputCallback callback, void* owner)
    : leftPipe(std::make_unique<CDataPipe>(pipeSize)),
      rightPipe(std::make_unique<CDataPipe>(pipeSize)),
      soundInput(std::make_unique<CSoundInput>(target, -1)),
      fft(std::make_unique<CFFTHandler>(order)),
      shiftRatio_(std::clamp(shiftRatio, 1, fft->Size())) {
  soundInput->SetCallback(callback, owner);
  soundInput->SetFormat(rate, channels, bits, 4);
  const int n = fft->Size();
  spectrumSmoother = std::make_unique<CArraySmoother>(n, level);
  levelSmoother = std::make_unique<CArraySmoother>(3, 2 * level);
  windows = std::make_unique<CSignalWindows>(n);
  samples_.resize(static_cast<size_t>(soundInput->GetBufferFrames()));
  peeked_.resize(static_cast<size_t>(n));
  frame_.resize(static_cast<size_t>(n));
}

CAudioWorkspace::~CAudioWorkspace() = default;

bool CAudioWorkspace::StartCapture(int device) {
  ClearPipes();
  soundInput->SetDevice(device);
  const bool started = soundInput->Start();
  capture_ = soundInput->CaptureNumber();
  return started;
}

void CAudioWorkspace::ClearPipes() {
  leftPipe->Clear();
  rightPipe->Clear();
  pushed_ = 0;
  frameStart_ = 0;
}

bool CAudioWorkspace::TakeNewData() {
  // A nested notification is skipped whole; its capture is looked at again
  // by the next one, once the running loop no longer reads the pipe.
  if (reentry_ > 0) return false;
  if (soundInput->CaptureNumber() != capture_) {
    ClearPipes();
    capture_ = soundInput->CaptureNumber();
  }
  if (soundInput->BuffersReceived() == analysedBuffer_) return false;
  analysedBuffer_ = soundInput->BuffersReceived();
  return true;
}

void CAudioWorkspace::Push(const uint8_t* pcm, int bytes) {
  // A capture buffer fits; only longer runs handed in directly grow this.
  const size_t frames = static_cast<size_t>(bytes / std::max(1, soundInput->Channels() * soundInput->BitsPerSample() / 8));
  if (samples_.size() < frames) samples_.resize(frames);
  int decoded = 0;
  soundInput->DecodeSamples(pcm, bytes, samples_.data(), nullptr, decoded);
  // 8-bit PCM is unsigned around 128; on the 16-bit scale of the frames, or
  // its offset would be the strongest frequency of every spectrum.
  if (soundInput->BitsPerSample() == 8)
    for (int i = 0; i < decoded; ++i) samples_[i] = (samples_[i] - 128) * 256;
  leftPipe->Push(samples_.data(), decoded);
  pushed_ += decoded;
}

bool CAudioWorkspace::NextFrame(int windowKind) {
  const int n = fft->Size();
  if (leftPipe->Available() <= n) return false;
  frameStart_ = pushed_ - leftPipe->Available();
  const int peeked = leftPipe->Peek(peeked_.data(), n);
  leftPipe->Skip(peeked / shiftRatio_);
  constexpr float kFullScale = 1.0f / 32768.0f;
  for (int i = 0; i < n; ++i) frame_[i] = static_cast<float>(peeked_[i]) * kFullScale;
  windows->Apply(frame_.data(), windowKind);
  return true;
}
