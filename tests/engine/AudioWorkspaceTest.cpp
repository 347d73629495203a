#include "engine/voice/AudioWorkspace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/voice/HPSOperator.h"
#include "platform/core/Clock.h"
#include "platform/core/MessageLoop.h"
#include "platform/media/WaveInFileDevice.h"
#include "tests/engine/RampCapture.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

// Interleaved 16-bit PCM of one tone per channel.
std::vector<uint8_t> Pcm16(const std::vector<std::vector<float>>& channels) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i < channels[0].size(); ++i)
    for (const auto& channel : channels) {
      const int v = static_cast<int>(std::lround(channel[i] * 32767));
      out.push_back(static_cast<uint8_t>(v & 0xFF));
      out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    }
  return out;
}

int StrongestBin(const float* spectrum, int n) {
  return static_cast<int>(std::max_element(spectrum, spectrum + n / 2) - spectrum);
}

struct Frame {
  int64_t start;
  int peak;
  float level;
};

// Feeds pcm in capture-buffer sized runs, as the device would, and keeps
// what the consumer saw of every frame.
std::vector<Frame> FeedInBuffers(CAudioWorkspace& workspace, const std::vector<uint8_t>& pcm, int windowKind,
                       bool harmonicProduct = false) {
  std::vector<Frame> frames;
  const int n = workspace.FrameSize();
  CHPSOperator hps(n, 3);
  std::vector<float> product(n);
  const int step = workspace.soundInput->BufferBytes();
  for (size_t at = 0; at < pcm.size(); at += step) {
    const int bytes = static_cast<int>(std::min<size_t>(step, pcm.size() - at));
    workspace.Analyse(pcm.data() + at, bytes, windowKind, [&](const float* spectrum, float level) {
      const float* judged = spectrum;
      if (harmonicProduct) {
        hps.Apply(spectrum, product.data(), true);
        judged = product.data();
      }
      frames.push_back({workspace.FrameStartSample(), StrongestBin(judged, n), level});
    });
  }
  return frames;
}

}  // namespace

TEST(AudioWorkspace, LeftChannelToneShowsAtItsBinInEveryFrame) {
  // The singing screen's chain: 11025 Hz stereo 16-bit, N = 8192, Hamming.
  CAudioWorkspace workspace(0, 11025, 2, 16, 32768, 1, 13, 1, nullptr, nullptr);
  const int frames = 3 * 8192 + 500;
  const auto left = testsupport::ToneSamples(11025, frames, {{440.0, 0.5}});
  const auto right = testsupport::ToneSamples(11025, frames, {{1000.0, 0.9}});
  const std::vector<Frame> seen = FeedInBuffers(workspace, Pcm16({left, right}), swHamming);
  ASSERT_EQ(seen.size(), 3u);
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].peak, 327) << "440 Hz is bin 326.9";  // the right channel's 1000 Hz is not analysed
    EXPECT_EQ(seen[i].start, static_cast<int64_t>(i) * 8192);
    EXPECT_GT(seen[i].level, 0.0f);
  }
}

TEST(AudioWorkspace, HarmonicToneGivesItsFundamentalThroughTheProduct) {
  // The input test's chain: mono, N = 2048, frames N/5 apart, no window.
  CAudioWorkspace workspace(0, 11025, 1, 16, 32768, 1, 11, 5, nullptr, nullptr);
  const int n = 2048;
  const double f0 = 40.0 * 11025 / n;  // exactly bin 40, about 215 Hz
  const auto voice = testsupport::ToneSamples(11025, 4 * n, {{f0, 0.15}, {2 * f0, 0.35}, {3 * f0, 0.3}});
  const std::vector<Frame> plain = FeedInBuffers(workspace, Pcm16({voice}), swNone);
  ASSERT_FALSE(plain.empty());
  EXPECT_EQ(plain[0].peak, 80) << "the plain spectrum peaks at the octave";

  CAudioWorkspace second(0, 11025, 1, 16, 32768, 1, 11, 5, nullptr, nullptr);
  const std::vector<Frame> product = FeedInBuffers(second, Pcm16({voice}), swNone, true);
  // More than N samples: frames start at 0, N/5, 2N/5 ... while one fits.
  ASSERT_EQ(product.size(), 16u);
  for (size_t i = 0; i < product.size(); ++i) {
    EXPECT_EQ(product[i].peak, 40) << i;
    EXPECT_EQ(product[i].start, static_cast<int64_t>(i) * (n / 5)) << i;
  }
}

TEST(AudioWorkspace, FramesNeedMoreThanNSamplesAndLeaveTheRest) {
  struct Case { int samples; int frames; int left; };
  for (const Case& c : {Case{64, 0, 64}, Case{65, 1, 1}, Case{2 * 64 + 1, 2, 1}, Case{2 * 64, 1, 64}}) {
    CAudioWorkspace workspace(0, 11025, 1, 16, 1024, 1, 6, 1, nullptr, nullptr);
    const std::vector<uint8_t> pcm(static_cast<size_t>(c.samples) * 2, 0);
    int seen = 0;
    EXPECT_EQ(workspace.Analyse(pcm.data(), static_cast<int>(pcm.size()), swNone, [&](const float*, float) { ++seen; }),
              c.frames)
        << c.samples;
    EXPECT_EQ(seen, c.frames);
    EXPECT_EQ(workspace.leftPipe->Available(), c.left) << c.samples;
  }
}

TEST(AudioWorkspace, OnlyNewDataIsAnalysedAndNotWhileTheLoopRuns) {
  CAudioWorkspace workspace(0, 11025, 1, 16, 1024, 1, 6, 1, nullptr, nullptr);
  const std::vector<uint8_t> pcm(200 * 2, 0);
  int nested = -1;
  workspace.Analyse(pcm.data(), static_cast<int>(pcm.size()), swNone, [&](const float*, float) {
    if (nested < 0) nested = workspace.Analyse(pcm.data(), static_cast<int>(pcm.size()), swNone, [](const float*, float) {});
  });
  EXPECT_EQ(nested, 0) << "a nested call is skipped";

  // Open, close and stale notifications are counted but not analysed.
  workspace.soundInput->dataNotifications = 3;
  for (int status : {siOpened, siClosed, siRequeueFailed})
    EXPECT_EQ(workspace.HandleNotification(status, swNone, [](const float*, float) { FAIL(); }), 0);
  EXPECT_EQ(workspace.soundInput->dataNotifications, 1) << "a negative status is not counted";
}

TEST(AudioWorkspace, AShiftRatioAboveTheFrameSizeStillMovesOn) {
  // Frames of 64 samples and a ratio of 1000: a step of 64 / 1000 samples
  // would be none, and the loop would never end.
  CAudioWorkspace workspace(0, 11025, 1, 16, 1024, 1, 6, 1000, nullptr, nullptr);
  ASSERT_EQ(workspace.ShiftRatio(), 64);
  const std::vector<uint8_t> pcm(200 * 2, 0);
  EXPECT_EQ(workspace.Analyse(pcm.data(), static_cast<int>(pcm.size()), swNone, [](const float*, float) {}),
            200 - 64) << "one frame per sample while more than 64 are waiting";
  CAudioWorkspace zero(0, 11025, 1, 16, 1024, 1, 6, 0, nullptr, nullptr);
  EXPECT_EQ(zero.ShiftRatio(), 1);
}

TEST(AudioWorkspace, EightBitSoundIsCentredAndScaledLikeSixteenBit) {
  // The same 440 Hz tone as unsigned 8-bit and as signed 16-bit PCM: the
  // same strongest bin and about the same level, not the 8-bit offset.
  const int frames = 8192 + 1000;
  const auto tone = testsupport::ToneSamples(11025, frames, {{440.0, 0.5}});
  std::vector<uint8_t> pcm8;
  for (float x : tone) pcm8.push_back(static_cast<uint8_t>(std::lround(x * 128) + 128));
  struct Seen { int peak = -1; float level = 0; };
  auto analyse = [](int bits, const std::vector<uint8_t>& pcm) {
    CAudioWorkspace workspace(0, 11025, 1, bits, 32768, 1, 13, 1, nullptr, nullptr);
    Seen seen;
    workspace.Analyse(pcm.data(), static_cast<int>(pcm.size()), swHamming, [&](const float* spectrum, float level) {
      seen = {StrongestBin(spectrum, 8192), level};
    });
    return seen;
  };
  const Seen eight = analyse(8, pcm8);
  const Seen sixteen = analyse(16, Pcm16({tone}));
  EXPECT_EQ(eight.peak, 327) << "440 Hz is bin 326.9";
  EXPECT_EQ(sixteen.peak, 327);
  EXPECT_NEAR(eight.level, sixteen.level, 0.02 * sixteen.level);
}

namespace {

// A screen stand-in: forwards the capture notifications to the workspace's
// input and runs the processing loop in the input's callback, as the singing
// screen and the input test do. Frames are N = 1024 samples, not
// overlapping; capture buffers hold 1014 samples.
class WorkspaceWindow : public TMessageTarget {
 public:
  WorkspaceWindow()
      : handle(MainLoop().AllocateHandle(this)),
        workspace(handle, 11025, 1, 16, 32768, 1, 10, 1, &WorkspaceWindow::OnSound, this) {}
  ~WorkspaceWindow() override { MainLoop().ReleaseHandle(handle); }
  void Dispatch(TMessage& m) override {
    if (m.Msg == MM_WIM_DATA) device = m.WParam;
    workspace.soundInput->HandleMessage(m);
  }

  static void OnSound(void* owner, int status, CSoundInput*) {
    auto* self = static_cast<WorkspaceWindow*>(owner);
    self->statuses.push_back(status);
    self->Notify(status);
  }
  int Notify(int status) {
    return workspace.HandleNotification(status, swNone, [this](const float*, float) {
      starts.push_back(workspace.FrameStartSample());
    });
  }
  int Count(int status) const { return static_cast<int>(std::count(statuses.begin(), statuses.end(), status)); }
  void RunUntilData(int more) {
    const int wanted = Count(siData) + more;
    MainLoop().RunUntil([&] { return Count(siData) >= wanted; });
  }
  int FirstWaiting() const {
    int first = -1;
    workspace.leftPipe->Peek(&first, 1);
    return first;
  }
  // Stops and takes the four buffers the reset hands back and the close.
  void StopAndDrain() {
    const int wanted = Count(siClosed) + 5;
    workspace.StopCapture();
    MainLoop().RunUntil([&] { return Count(siClosed) >= wanted; });
  }

  const TTargetHandle handle;
  CAudioWorkspace workspace;
  uintptr_t device = 0;  // the open device's handle, as its notifications carry it
  std::vector<int> statuses;
  std::vector<int64_t> starts;
};

using AudioWorkspaceCapture = RampCaptureTest;

}  // namespace

TEST_F(AudioWorkspaceCapture, ACaptureStartsWithEmptyPipesWhicheverWayItIsStarted) {
  for (bool throughWorkspace : {true, false}) {
    SCOPED_TRACE(throughWorkspace ? "StartCapture" : "the input's Start");
    WorkspaceWindow window;
    ASSERT_TRUE(window.workspace.StartCapture(device));
    window.RunUntilData(3);
    // 3042 samples: frames at 0 and 1024, and 994 samples left over.
    EXPECT_EQ(window.starts, (std::vector<int64_t>{0, 1024}));
    EXPECT_EQ(window.workspace.leftPipe->Available(), 994);
    window.StopAndDrain();

    if (throughWorkspace) {
      ASSERT_TRUE(window.workspace.StartCapture(device));
    } else {
      window.workspace.soundInput->SetDevice(device);
      ASSERT_TRUE(window.workspace.soundInput->Start());
    }
    window.RunUntilData(1);
    EXPECT_EQ(window.workspace.leftPipe->Available(), 1014) << "only the new capture's first buffer";
    EXPECT_EQ(window.FirstWaiting(), 0) << "the file from its start";
    window.RunUntilData(1);
    EXPECT_EQ(window.starts, (std::vector<int64_t>{0, 1024, 0}));
    window.StopAndDrain();
  }
}

TEST_F(AudioWorkspaceCapture, EachBufferIsAnalysedOnce) {
  WorkspaceWindow window;
  ASSERT_TRUE(window.workspace.StartCapture(device));
  window.RunUntilData(2);
  ASSERT_EQ(window.starts.size(), 1u);
  ASSERT_EQ(window.workspace.leftPipe->Available(), 2028 - 1024);
  // The same notification handed on a second time (a screen that forwards
  // it twice) finds no new buffer.
  EXPECT_EQ(window.Notify(siData), 0);
  EXPECT_EQ(window.workspace.leftPipe->Available(), 2028 - 1024);
  EXPECT_EQ(window.starts.size(), 1u);
  window.RunUntilData(1);
  EXPECT_EQ(window.starts, (std::vector<int64_t>{0, 1024}));
  window.StopAndDrain();
}

TEST_F(AudioWorkspaceCapture, ABufferThatCannotBeQueuedAgainIsReportedAndNotAnalysed) {
  WorkspaceWindow window;
  ASSERT_TRUE(window.workspace.StartCapture(device));
  window.RunUntilData(1);
  // A filled buffer whose header the device refuses to take back (never
  // prepared): status -1, its samples in the last data all the same.
  std::vector<uint8_t> samples(2028, 0x11);
  WAVEHDR header{};
  header.lpData = reinterpret_cast<char*>(samples.data());
  header.dwBufferLength = header.dwBytesRecorded = static_cast<uint32_t>(samples.size());
  TMessage message{MM_WIM_DATA, window.device, reinterpret_cast<intptr_t>(&header), 0};
  window.Dispatch(message);
  EXPECT_EQ(window.statuses.back(), siRequeueFailed);
  EXPECT_EQ(window.workspace.soundInput->LastDataBytes(), 2028);
  EXPECT_EQ(window.workspace.soundInput->LastData()[0], 0x11);
  EXPECT_EQ(window.workspace.leftPipe->Available(), 1014) << "not pushed into the pipe";
  EXPECT_TRUE(window.workspace.soundInput->Capturing());
  // The capture goes on with its own buffers.
  window.RunUntilData(1);
  EXPECT_EQ(window.workspace.leftPipe->Available(), 2028 - 1024);
  EXPECT_EQ(window.FirstWaiting(), 1024);
  window.StopAndDrain();
}
