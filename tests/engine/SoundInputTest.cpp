#include "engine/voice/SoundInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/MessageLoop.h"
#include "platform/media/WaveInFileDevice.h"
#include "tests/engine/RampCapture.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/TestSupport.h"

TEST(SoundInput, BuffersHoldAPowerOfTwoOfFramesNear100Ms) {
  struct Case { int rate, channels, bits, bytes, timeMs, frames; };
  const Case cases[] = {
      {11025, 2, 16, 4056, 92, 1014},   // the singing screen
      {11025, 1, 16, 2028, 92, 1014},   // the input test
      {44100, 2, 16, 16228, 92, 4057},  // the construction default
      {8000, 1, 8, 512, 64, 512},
      {48000, 2, 16, 16320, 85, 4080},
  };
  CSoundInput input(0, -1);
  EXPECT_EQ(input.BufferBytes(), 16228) << "the format at construction";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    input.SetFormat(c.rate, c.channels, c.bits, 4);
    EXPECT_EQ(input.BufferBytes(), c.bytes);
    EXPECT_EQ(input.BufferTime(), c.timeMs);
    EXPECT_EQ(input.GetBufferFrames(), c.frames);
    EXPECT_EQ(input.BufferCount(), 4);
    EXPECT_EQ(input.LastDataBytes(), 0);
  }
  // Formats that cannot be decoded get no buffers.
  for (auto [rate, channels, bits] : {std::tuple{11025, 3, 16}, {11025, 2, 12}, {0, 2, 16}}) {
    input.SetFormat(rate, channels, bits, 4);
    EXPECT_EQ(input.BufferCount(), 0);
    EXPECT_FALSE(input.Start());
  }
}

TEST(SoundInput, DecodesWholeFramesPerChannel) {
  CSoundInput input(0, -1);
  input.SetFormat(11025, 2, 16, 4);
  const uint8_t stereo16[10] = {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F, 0x12, 0x34};
  int left[4] = {}, right[4] = {}, frames = -1;
  const uint8_t* end = input.DecodeSamples(stereo16, 10, left, right, frames);
  EXPECT_EQ(frames, 2) << "the last 2 bytes do not make a frame";
  EXPECT_EQ(end, stereo16 + 8);
  EXPECT_EQ(left[0], 1);
  EXPECT_EQ(right[0], -1);
  EXPECT_EQ(left[1], -32768);
  EXPECT_EQ(right[1], 32767);

  input.SetFormat(11025, 1, 8, 4);
  const uint8_t mono8[3] = {0x80, 0x00, 0xFF};
  input.DecodeSamples(mono8, 3, left, right, frames);
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(left[0], 128) << "8-bit samples keep their 0..255 value";
  EXPECT_EQ(right[0], 128) << "mono goes to both channels";
  EXPECT_EQ(left[2], 255);

  input.DecodeSamples(mono8, 3, nullptr, right, frames);  // either side may be left out
  EXPECT_EQ(right[1], 0);
}

TEST(SoundInput, NegativeDeviceMeansTheDefault) {
  CSoundInput input(0, 3);
  EXPECT_EQ(input.Device(), 3);
  input.SetDevice(-5);
  EXPECT_EQ(input.Device(), -1);
  EXPECT_DOUBLE_EQ(input.SamplesToSeconds(22050), 0.5);
}

namespace {

// A window stand-in: forwards the capture notifications to the input and
// keeps the statuses the callback saw, with the first sample of new data.
class CaptureWindow : public TMessageTarget {
 public:
  CaptureWindow() : handle(MainLoop().AllocateHandle(this)), input(handle, -1) {
    input.SetFormat(11025, 1, 16, 4);
    input.SetCallback(&CaptureWindow::OnBuffer, this);
  }
  ~CaptureWindow() override { MainLoop().ReleaseHandle(handle); }
  void Dispatch(TMessage& m) override { input.HandleMessage(m); }

  static void OnBuffer(void* owner, int status, CSoundInput* from) {
    auto* self = static_cast<CaptureWindow*>(owner);
    self->statuses.push_back(status);
    if (status == siData) {
      int16_t first;
      std::memcpy(&first, from->LastData(), 2);
      self->firstSamples.push_back(first);
      self->bytes.push_back(from->LastDataBytes());
    }
  }
  int Count(int status) const { return static_cast<int>(std::count(statuses.begin(), statuses.end(), status)); }
  void RunUntil(int status, int count) {
    MainLoop().RunUntil([&] { return Count(status) >= count; });
  }

  const TTargetHandle handle;
  CSoundInput input;
  std::vector<int> statuses;
  std::vector<int16_t> firstSamples;
  std::vector<int> bytes;
};

using SoundInputCapture = RampCaptureTest;

}  // namespace

TEST_F(SoundInputCapture, NotificationsFromOpenThroughDataToTheBuffersAStopReturns) {
  CaptureWindow window;
  window.input.SetDevice(device);
  ASSERT_TRUE(window.input.Start()) << window.input.ErrorText();
  EXPECT_TRUE(window.input.Capturing());
  window.RunUntil(siData, 3);
  EXPECT_EQ(window.firstSamples, (std::vector<int16_t>{0, 1014, 2028}));
  EXPECT_EQ(window.bytes, (std::vector<int>{2028, 2028, 2028}));
  EXPECT_EQ(window.input.dataNotifications, 3);

  EXPECT_TRUE(window.input.Stop());
  EXPECT_FALSE(window.input.Capturing());
  window.RunUntil(siClosed, 5);
  // Open, three buffers, then the four queued buffers handed back by the
  // reset (not queued again) and the close.
  EXPECT_EQ(window.statuses, (std::vector<int>{0, 1, 1, 1, 2, 2, 2, 2, 2}));
}

TEST_F(SoundInputCapture, ARestartAtOnceIgnoresTheBuffersOfTheClosedCapture) {
  CaptureWindow window;
  window.input.SetDevice(device);
  ASSERT_TRUE(window.input.Start());
  window.RunUntil(siData, 2);
  // Stop and start again before the loop has delivered what the stop
  // returned, as replaying a song does.
  window.input.Stop();
  ASSERT_TRUE(window.input.Start());
  window.statuses.clear();
  window.firstSamples.clear();
  window.RunUntil(siData, 5);
  EXPECT_EQ(std::count(window.statuses.begin(), window.statuses.end(), siRequeueFailed), 0);
  // The new capture plays the file from its start, on all four buffers.
  EXPECT_EQ(window.firstSamples, (std::vector<int16_t>{0, 1014, 2028, 3042, 4056}));
  window.input.Stop();
  window.RunUntil(siClosed, 10);
}

TEST_F(SoundInputCapture, TheFormatStaysWhileTheDeviceIsOpen) {
  // The device holds the buffers while open: a new format would free them
  // under it. It is refused until the capture has stopped.
  CaptureWindow window;
  window.input.SetDevice(device);
  ASSERT_TRUE(window.input.Start());
  window.RunUntil(siData, 1);
  window.input.SetFormat(44100, 2, 16, 2);
  EXPECT_EQ(window.input.SampleRate(), 11025);
  EXPECT_EQ(window.input.BufferBytes(), 2028);
  EXPECT_EQ(window.input.BufferCount(), 4);
  window.RunUntil(siData, 3);
  EXPECT_EQ(window.firstSamples, (std::vector<int16_t>{0, 1014, 2028})) << "the capture goes on as it was";
  window.input.Stop();
  window.RunUntil(siClosed, 5);
  window.input.SetFormat(44100, 2, 16, 2);
  EXPECT_EQ(window.input.BufferBytes(), 16228) << "taken once the device is closed";
}

TEST_F(SoundInputCapture, AFailedStartLeavesCaptureOffWithTheReason) {
  CaptureWindow window;
  window.input.SetDevice(static_cast<int>(WaveInAddFileDevice(dir.file("missing.wav"), TWaveFilePace::RealTime)));
  EXPECT_FALSE(window.input.Start());
  EXPECT_FALSE(window.input.Capturing());
  EXPECT_FALSE(window.input.ErrorText().empty());
  MainLoop().ProcessMessages();
  EXPECT_TRUE(window.statuses.empty());
  EXPECT_FALSE(window.input.Stop()) << "nothing to stop";
}

TEST_F(SoundInputCapture, DestroyingARunningInputStopsTheCapture) {
  {
    CaptureWindow window;
    window.input.SetDevice(device);
    ASSERT_TRUE(window.input.Start());
    window.RunUntil(siData, 1);
  }
  // The capture thread has ended: the clock has no thread left waiting.
  MainLoop().ProcessMessages();
}
