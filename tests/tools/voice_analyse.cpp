// voice_analyse WAV [--ini FILE] [--pitch]
// Runs the voice capture and spectrum analysis on a WAV file, through the
// WAV-file input device and the capture notifications of the message loop,
// set up exactly as the singing screen sets it up: from the [sampling],
// [buffering], [smoothing] and [spectrum] keys of the ini file (defaults
// without one), with the Hamming window. Prints one line per analysed frame:
//   <time ms> <frequency Hz of the strongest bin> <its level>
// the time being where the frame starts in the file. With --pitch the line
// goes on with the sung pitch class (0 = C ... 11 = B, -1 for none) and
// octave the singing screen's pitch detection finds in the frame.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "engine/voice/AudioWorkspace.h"
#include "engine/voice/VoiceSettings.h"
#include "platform/core/Exceptions.h"
#include "platform/core/IniFiles.h"
#include "platform/core/MessageLoop.h"
#include "platform/media/WaveConverter.h"
#include "platform/media/WaveInFileDevice.h"
#include "singing/VoiceDisplay.h"

namespace {

// The singing screen's part: a window that hands the capture notifications
// to the sound input, and the callback that runs the analysis.
class AnalysisWindow : public TMessageTarget {
 public:
  AnalysisWindow(const TVoiceSettings& s, int64_t soundFrames, bool pitch)
      : handle_(MainLoop().AllocateHandle(this)),
        workspace_(handle_, s.rate, s.channels, s.bits, s.bufferSize, s.level, s.order, s.shiftRatio,
                   &AnalysisWindow::OnAudioBuffer, this),
        rate_(s.rate),
        soundFrames_(soundFrames) {
    if (pitch) voice_ = std::make_unique<CVoiceDisplay>(workspace_.FrameSize(), s.rate);
  }
  ~AnalysisWindow() override { MainLoop().ReleaseHandle(handle_); }

  void Dispatch(TMessage& m) override { workspace_.soundInput->HandleMessage(m); }

  bool Start(int device) { return workspace_.StartCapture(device); }
  void Stop() { workspace_.StopCapture(); }
  // Every frame that starts inside the file has been analysed.
  bool Done() const { return captured_ >= soundFrames_ + workspace_.FrameSize(); }
  const std::string& Error() const { return workspace_.soundInput->ErrorText(); }

 private:
  static void OnAudioBuffer(void* owner, int status, CSoundInput* input) {
    auto* self = static_cast<AnalysisWindow*>(owner);
    if (status == siData) self->captured_ += input->LastDataBytes() / (input->Channels() * input->BitsPerSample() / 8);
    self->workspace_.HandleNotification(status, swHamming, [self](const float* spectrum, float) { self->Print(spectrum); });
  }

  void Print(const float* spectrum) {
    const int64_t start = workspace_.FrameStartSample();
    if (start >= soundFrames_) return;
    const int n = workspace_.FrameSize();
    int best = 1;
    for (int k = 2; k < n / 2; ++k)
      if (spectrum[k] > spectrum[best]) best = k;
    std::printf("%lld %.2f %.6f", static_cast<long long>(start * 1000 / rate_), static_cast<double>(best) * rate_ / n,
                static_cast<double>(spectrum[best]));
    if (voice_) {
      voice_->Detect(spectrum);
      std::printf(" %d %d", voice_->PitchClass(), voice_->Octave());
    }
    std::printf("\n");
  }

  TTargetHandle handle_;
  CAudioWorkspace workspace_;
  int rate_;
  int64_t soundFrames_;
  int64_t captured_ = 0;
  std::unique_ptr<CVoiceDisplay> voice_;
};

int Usage() {
  std::fprintf(stderr, "usage: voice_analyse WAV [--ini FILE] [--pitch]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string wav = argv[1];
  TVoiceSettings settings;
  bool pitch = false;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--pitch") == 0) {
      pitch = true;
    } else if (std::strcmp(argv[i], "--ini") == 0 && i + 1 < argc) {
      TMemIniFile ini(argv[++i]);
      settings.Read(ini);
    } else {
      return Usage();
    }
  }
  int64_t soundFrames = 0;
  try {
    TWavFile file(wav);
    soundFrames = TWaveConverter(file.reader.get(), settings.rate, 1, 16).SoundFrames();
  } catch (const Exception& e) {
    std::fprintf(stderr, "voice_analyse: %s: %s\n", wav.c_str(), e.Message().c_str());
    return 1;
  }

  const unsigned device = WaveInAddFileDevice(wav, TWaveFilePace::AsFastAsTaken);
  AnalysisWindow window(settings, soundFrames, pitch);
  if (!window.Start(static_cast<int>(device))) {
    std::fprintf(stderr, "voice_analyse: cannot capture: %s\n", window.Error().c_str());
    return 1;
  }
  MainLoop().RunUntil([&] { return window.Done(); });
  window.Stop();
  // Let the stopped capture hand its buffers back before the window goes.
  MainLoop().ProcessMessages();
  return 0;
}
