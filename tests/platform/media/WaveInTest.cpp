/*
 * Drives the waveIn capture calls against file devices and an ALSA device; notifications go to a
 * Recorder's handle and are dispatched by the main message loop. Each test follows the order the
 * API expects: open, prepare and add buffers, start, then reset, unprepare and close, after which
 * MM_WIM_CLOSE arrives. The WaveInFile fixture runs on a driven clock, so real-time pacing can be
 * checked to the exact millisecond. It also writes a ramp WAV whose samples can be checked by
 * position, and it removes its file devices on tear-down.
 */
#include "platform/media/WaveIn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/MessageLoop.h"
#include "platform/media/WaveInFileDevice.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

// Holds one notification as it was received. bytes is copied at dispatch because a returned header
// is later requeued and overwritten.
struct Notification {
  uint32_t msg;
  WAVEHDR* header;
  uint32_t bytes;  // recorded, for data
  uint64_t atMs;
};

// A message target that keeps every notification it gets.
class Recorder : public TMessageTarget {
 public:
  // The handle comes from the main loop in the constructor and goes back in the destructor.
  // Messages sent to it reach Dispatch.
  Recorder() : handle(MainLoop().AllocateHandle(this)) {}
  ~Recorder() override { MainLoop().ReleaseHandle(handle); }
  void Dispatch(TMessage& m) override {
    // LParam carries the WAVEHDR. When it is null, bytes is recorded as 0.
    auto* header = reinterpret_cast<WAVEHDR*>(m.LParam);
    seen.push_back({m.Msg, header, header ? header->dwBytesRecorded : 0, NowMs()});
  }
  size_t Count(uint32_t msg) const {
    size_t n = 0;
    for (const Notification& s : seen) n += s.msg == msg;
    return n;
  }
  // Runs the main loop until the total count of msg, including messages from earlier rounds,
  // reaches count.
  void RunUntil(uint32_t msg, size_t count) {
    MainLoop().RunUntil([&] { return Count(msg) >= count; });
  }

  const TTargetHandle handle;
  std::vector<Notification> seen;
};

// Describes one channel of 16-bit PCM: 2-byte blocks and rate * 2 bytes per second.
WAVEFORMATEX Mono16(int rate) {
  return WAVEFORMATEX{WAVE_FORMAT_PCM, 1, static_cast<uint32_t>(rate), static_cast<uint32_t>(rate * 2), 2, 16, 0};
}

struct Buffers {
  // The outer vector is sized once, so each header's lpData keeps pointing into its own inner
  // buffer.
  explicit Buffers(int count, int bytes) : data(count, std::vector<char>(bytes)), headers(count) {
    for (int i = 0; i < count; ++i) {
      headers[i] = WAVEHDR{};
      headers[i].lpData = data[i].data();
      headers[i].dwBufferLength = static_cast<uint32_t>(bytes);
    }
  }
  std::vector<std::vector<char>> data;
  std::vector<WAVEHDR> headers;
};

class WaveInFile : public ::testing::Test {
 protected:
  void TearDown() override { WaveInRemoveFileDevices(); }

  // Sample i of the ramp is i % 1000 as a 16-bit value, so frame 1234 holds 234. It is written at
  // 11025 Hz mono to match Mono16(11025).
  unsigned AddRamp(int frames, TWaveFilePace pace) {
    std::vector<float> ramp(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) ramp[i] = static_cast<float>(i % 1000) / 32768.0f;
    testsupport::WriteFile(dir.file("ramp.wav"), testsupport::WavBytes(ramp, 11025, 1, 16));
    return WaveInAddFileDevice(dir.file("ramp.wav"), pace);
  }

  TDrivenClockScope driven;
  testsupport::TempDir dir;
  Recorder recorder;
};

// Copies the i-th 16-bit sample out byte by byte, so the buffer need not be aligned for int16_t.
int16_t SampleAt(const WAVEHDR& h, int i) {
  int16_t v;
  std::memcpy(&v, h.lpData + 2 * i, 2);
  return v;
}

}  // namespace

TEST_F(WaveInFile, DeliversTheFileAsFastAsBuffersComeBackThenSilence) {
  const unsigned device = AddRamp(1500, TWaveFilePace::AsFastAsTaken);
  HWAVEIN wave = nullptr;
  const WAVEFORMATEX format = Mono16(11025);
  ASSERT_EQ(waveInOpen(&wave, device, &format, recorder.handle, 0, CALLBACK_WINDOW), MMSYSERR_NOERROR);
  Buffers buffers(2, 1000);  // 500 frames each
  for (WAVEHDR& h : buffers.headers) {
    ASSERT_EQ(waveInPrepareHeader(wave, &h, sizeof h), MMSYSERR_NOERROR);
    ASSERT_EQ(waveInAddBuffer(wave, &h, sizeof h), MMSYSERR_NOERROR);
  }
  // A buffer that is already queued is refused with WAVERR_STILLPLAYING.
  EXPECT_EQ(waveInAddBuffer(wave, &buffers.headers[0], sizeof(WAVEHDR)), WAVERR_STILLPLAYING);
  // Before the start nothing takes the queued buffers, so this check cannot race the device.
  EXPECT_EQ(waveInClose(wave), WAVERR_STILLPLAYING) << "buffers are queued";
  ASSERT_EQ(waveInStart(wave), MMSYSERR_NOERROR);

  std::vector<int16_t> firsts;
  // Each returned buffer is requeued, so the two buffers alternate, and round r waits for r + 1
  // data messages. Every buffer comes back full at 1000 bytes, even after the file is used up.
  for (int round = 0; round < 4; ++round) {
    recorder.RunUntil(MM_WIM_DATA, static_cast<size_t>(round + 1));
    WAVEHDR& h = *recorder.seen.back().header;
    EXPECT_EQ(recorder.seen.back().bytes, 1000u);
    EXPECT_TRUE(h.dwFlags & WHDR_DONE);
    EXPECT_FALSE(h.dwFlags & WHDR_INQUEUE);
    firsts.push_back(SampleAt(h, 0));
    if (round == 0) {
      for (int i = 0; i < 500; ++i) ASSERT_EQ(SampleAt(h, i), i) << i;
    }
    ASSERT_EQ(waveInAddBuffer(wave, &h, sizeof h), MMSYSERR_NOERROR);
  }
  // Frames 0, 500, 1000 of the ramp (which restarts every 1000), then silence.
  EXPECT_EQ(firsts, (std::vector<int16_t>{0, 500, 0, 0}));
  EXPECT_EQ(recorder.seen.front().msg, MM_WIM_OPEN);

  ASSERT_EQ(waveInReset(wave), MMSYSERR_NOERROR);
  for (WAVEHDR& h : buffers.headers) EXPECT_EQ(waveInUnprepareHeader(wave, &h, sizeof h), MMSYSERR_NOERROR);
  ASSERT_EQ(waveInClose(wave), MMSYSERR_NOERROR);
  recorder.RunUntil(MM_WIM_CLOSE, 1);
  EXPECT_EQ(waveInStart(wave), MMSYSERR_INVALHANDLE) << "a closed handle is refused";
}

TEST_F(WaveInFile, RealTimeBuffersArriveOnTimeAndAResetReturnsTheQueuedOnesInOrder) {
  const unsigned device = AddRamp(11025, TWaveFilePace::RealTime);
  HWAVEIN wave = nullptr;
  const WAVEFORMATEX format = Mono16(11025);
  ASSERT_EQ(waveInOpen(&wave, device, &format, recorder.handle, 0, CALLBACK_WINDOW), MMSYSERR_NOERROR);
  Buffers buffers(3, 2028);  // 1014 frames, 92 ms
  for (WAVEHDR& h : buffers.headers) {
    waveInPrepareHeader(wave, &h, sizeof h);
    waveInAddBuffer(wave, &h, sizeof h);
  }
  const uint64_t started = NowMs();
  ASSERT_EQ(waveInStart(wave), MMSYSERR_NOERROR);
  recorder.RunUntil(MM_WIM_DATA, 1);
  // Under the driven clock, the first buffer arrives exactly when its 1014 frames would have been
  // heard: 1014 * 1000 / 11025 truncates to 91 ms.
  EXPECT_EQ(recorder.seen.back().atMs - started, 1014u * 1000 / 11025) << "when its last frame was heard";

  // Buffer 1 is still queued, so it cannot be unprepared until the reset returns it.
  EXPECT_EQ(waveInUnprepareHeader(wave, &buffers.headers[1], sizeof(WAVEHDR)), WAVERR_STILLPLAYING);
  ASSERT_EQ(waveInReset(wave), MMSYSERR_NOERROR);
  for (WAVEHDR& h : buffers.headers) waveInUnprepareHeader(wave, &h, sizeof h);
  ASSERT_EQ(waveInClose(wave), MMSYSERR_NOERROR);
  recorder.RunUntil(MM_WIM_CLOSE, 1);

  // The reset returns the two queued buffers as MM_WIM_DATA in queue order: buffer 1 partly filled
  // and buffer 2 with nothing recorded.
  std::vector<uint32_t> order;
  for (const Notification& n : recorder.seen) order.push_back(n.msg);
  EXPECT_EQ(order, (std::vector<uint32_t>{MM_WIM_OPEN, MM_WIM_DATA, MM_WIM_DATA, MM_WIM_DATA, MM_WIM_CLOSE}));
  EXPECT_EQ(recorder.seen[2].header, &buffers.headers[1]);
  EXPECT_EQ(recorder.seen[3].header, &buffers.headers[2]);
  EXPECT_LT(recorder.seen[2].bytes, 2028u) << "returned before it was full";
  EXPECT_EQ(recorder.seen[3].bytes, 0u);
}

TEST_F(WaveInFile, OpenRefusesBadFormatsDevicesAndFiles) {
  HWAVEIN wave = nullptr;
  WAVEFORMATEX format = Mono16(11025);
  // Id 1000 lies past every listed device.
  EXPECT_EQ(waveInOpen(&wave, 1000, &format, recorder.handle, 0, CALLBACK_WINDOW), MMSYSERR_BADDEVICEID);
  // Adding a device for a missing file succeeds. The failure shows only at open, and the handle
  // stays null.
  const unsigned missing = WaveInAddFileDevice(dir.file("missing.wav"), TWaveFilePace::RealTime);
  EXPECT_EQ(waveInOpen(&wave, missing, &format, recorder.handle, 0, CALLBACK_WINDOW), MMSYSERR_ERROR);
  EXPECT_EQ(wave, nullptr);
  format.wBitsPerSample = 24;
  format.nBlockAlign = 3;
  // With a 24-bit format, the same missing file gives WAVERR_BADFORMAT, so the format is refused
  // before the file is opened.
  EXPECT_EQ(waveInOpen(&wave, missing, &format, recorder.handle, 0, CALLBACK_WINDOW), WAVERR_BADFORMAT);
  MainLoop().ProcessMessages();
  EXPECT_TRUE(recorder.seen.empty()) << "a failed open notifies nothing";

  char text[MAXERRORLENGTH];
  ASSERT_EQ(waveInGetErrorTextA(WAVERR_BADFORMAT, text, sizeof text), MMSYSERR_NOERROR);
  EXPECT_STRNE(text, "");
  // A 12-byte buffer holds 11 characters and the terminator.
  ASSERT_EQ(waveInGetErrorTextA(WAVERR_ALSA_BASE + 2, text, 12), MMSYSERR_NOERROR);
  EXPECT_EQ(std::strlen(text), 11u) << "cut to the buffer";
}

TEST_F(WaveInFile, DevicesAreListedWithTheirNames) {
  const unsigned before = waveInGetNumDevs();
  const unsigned device = AddRamp(10, TWaveFilePace::RealTime);
  EXPECT_EQ(device, 0u) << "file devices come first";
  EXPECT_EQ(waveInGetNumDevs(), before + 1);
  WAVEINCAPSA caps;
  ASSERT_EQ(waveInGetDevCapsA(device, &caps, sizeof caps), MMSYSERR_NOERROR);
  EXPECT_STREQ(caps.szPname, "WAV file ramp.wav");
  // Ids run from 0 to before, so before + 1 is the first id past the end.
  EXPECT_EQ(waveInGetDevCapsA(before + 1, &caps, sizeof caps), MMSYSERR_BADDEVICEID);
}

// ALSA's "null" PCM stands for a card: it opens through the same calls and
// returns silence as fast as it is read.
TEST(WaveInAlsa, CapturesFromAnAlsaPcm) {
  Recorder recorder;
  const unsigned device = WaveInAddAlsaDevice("null");
  HWAVEIN wave = nullptr;
  // Stereo 16-bit uses 4-byte blocks and 11025 * 4 = 44100 bytes per second, so each 4056-byte
  // buffer holds 1014 frames.
  const WAVEFORMATEX format{WAVE_FORMAT_PCM, 2, 11025, 44100, 4, 16, 0};
  ASSERT_EQ(waveInOpen(&wave, device, &format, recorder.handle, 0, CALLBACK_WINDOW), MMSYSERR_NOERROR);
  Buffers buffers(2, 4056);
  for (WAVEHDR& h : buffers.headers) {
    // Filling with 0x55 first shows that the zeros checked below were written by the capture.
    std::fill(h.lpData, h.lpData + h.dwBufferLength, 0x55);
    waveInPrepareHeader(wave, &h, sizeof h);
    waveInAddBuffer(wave, &h, sizeof h);
  }
  ASSERT_EQ(waveInStart(wave), MMSYSERR_NOERROR);
  recorder.RunUntil(MM_WIM_DATA, 2);
  for (WAVEHDR& h : buffers.headers) {
    EXPECT_EQ(h.dwBytesRecorded, 4056u);
    EXPECT_TRUE(std::all_of(h.lpData, h.lpData + 4056, [](char c) { return c == 0; })) << "silence";
  }
  ASSERT_EQ(waveInReset(wave), MMSYSERR_NOERROR);
  for (WAVEHDR& h : buffers.headers) waveInUnprepareHeader(wave, &h, sizeof h);
  ASSERT_EQ(waveInClose(wave), MMSYSERR_NOERROR);
  recorder.RunUntil(MM_WIM_CLOSE, 1);

  // A PCM that ALSA does not know fails with ALSA's own words.
  const unsigned missing = WaveInAddAlsaDevice("no_such_pcm_here");
  const MMRESULT failed = waveInOpen(&wave, missing, &format, recorder.handle, 0, CALLBACK_WINDOW);
  EXPECT_GT(failed, WAVERR_ALSA_BASE);
  char text[MAXERRORLENGTH];
  waveInGetErrorTextA(failed, text, sizeof text);
  // rfind starting at position 0 matches only at the start, so this checks the text begins with
  // the ALSA prefix.
  EXPECT_EQ(std::string(text).rfind("ALSA: ", 0), 0u) << text;
}
