#include "engine/AudioWorkspace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/HPSOperator.h"
#include "tests/support/SoundFixtures.h"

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
