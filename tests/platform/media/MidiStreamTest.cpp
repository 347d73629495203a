/*
 * Tests MIDI streams played on a recorder device. The fixture opens one stream per test, with
 * window notifications delivered to a Window target through the main loop. Queue prepares a header
 * over an event array and sends it to the stream, which starts paused until midiStreamRestart. The
 * tests then run the loop and check event timing in ticks, the order of notifications, header
 * flags after playing or stopping, and the refusal of unprepared headers, busy devices and bad
 * handles.
 */
#include "platform/media/MidiStream.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/MessageLoop.h"
#include "platform/media/MidiRecorder.h"

namespace {

// Keeps every message dispatched to it, so tests can check which notifications arrived and in what
// order.
struct Window : TMessageTarget {
  std::vector<TMessage> got;
  void Dispatch(TMessage& message) override { got.push_back(message); }
  bool Has(uint32_t msg) const {
    for (const TMessage& m : got) {
      if (m.Msg == msg) return true;
    }
    return false;
  }
};

uint32_t Short(uint8_t status, uint8_t data1, uint8_t data2) {
  return status | (data1 << 8) | (data2 << 16);
}

class MidiStreamTest : public ::testing::Test {
 protected:
  // The handle is allocated before the open so that CALLBACK_WINDOW has a target, and the stream
  // uses one new recorder device.
  void SetUp() override {
    handle_ = MainLoop().AllocateHandle(&window_);
    device_ = AddMidiRecordingDevice("stream test");
    unsigned device = device_;
    ASSERT_EQ(midiStreamOpen(&stream_, &device, 1, handle_, 0, CALLBACK_WINDOW), MMSYSERR_NOERROR);
  }
  // Tests that close the stream themselves set stream_ to null. Pending messages are processed
  // before the handle is released, so MOM_CLOSE still finds the window.
  void TearDown() override {
    if (stream_ != nullptr) {
      EXPECT_EQ(midiStreamClose(stream_), MMSYSERR_NOERROR);
    }
    MainLoop().ProcessMessages();
    MainLoop().ReleaseHandle(handle_);
  }
  // The events live in the fixture because the header points at them for as long as the stream
  // plays them. Both lengths cover the whole array, and the header must be prepared before it is
  // queued.
  void Queue(std::vector<MIDIEVENT> events) {
    events_ = std::move(events);
    header_ = MIDIHDR{};
    header_.lpData = reinterpret_cast<char*>(events_.data());
    header_.dwBufferLength = header_.dwBytesRecorded =
        static_cast<uint32_t>(events_.size() * sizeof(MIDIEVENT));
    ASSERT_EQ(midiOutPrepareHeader(Out(), &header_, sizeof header_), MMSYSERR_NOERROR);
    ASSERT_EQ(midiStreamOut(stream_, &header_, sizeof header_), MMSYSERR_NOERROR);
  }
  // The stream handle also serves as an output handle for prepare and unprepare.
  HMIDIOUT Out() { return reinterpret_cast<HMIDIOUT>(stream_); }
  std::string Recorded() {
    std::string out;
    for (const auto& m : MidiRecording(device_)) {
      out += std::to_string(m.timeMs) + ":" + std::to_string(m.status) + " " +
             std::to_string(m.data1) + ",";
    }
    // Walks each dark pixel once, starting from an inverted box so that the first dark pixel sets
    // all four edges. Right and Bottom are one past the last dark column and row, so a single dark
    // pixel at (3, 4) gives {3, 4, 4, 5}.
    return out;
  }

  TDrivenClockScope driven_;
  Window window_;
  TTargetHandle handle_ = 0;
  unsigned device_ = 0;
  HMIDISTRM stream_ = nullptr;
  std::vector<MIDIEVENT> events_;
  MIDIHDR header_{};
};

}  // namespace

TEST_F(MidiStreamTest, PlaysBuffersInTicksAndNotifiesTheWindow) {
  // 50 ticks a quarter note at the default 500000 us a quarter gives 10 ms a tick, so the note-off
  // 50 ticks in comes at 500 ms. The tempo event then sets 250000 us, or 5 ms a tick, so the last
  // note comes 250 ms later, at 750 ms.
  MIDIPROPTIMEDIV division{sizeof division, 50};
  ASSERT_EQ(midiStreamProperty(stream_, reinterpret_cast<uint8_t*>(&division),
                               MIDIPROP_SET | MIDIPROP_TIMEDIV), MMSYSERR_NOERROR);
  MIDIPROPTEMPO tempo{sizeof tempo, 0};
  ASSERT_EQ(midiStreamProperty(stream_, reinterpret_cast<uint8_t*>(&tempo),
                               MIDIPROP_GET | MIDIPROP_TEMPO), MMSYSERR_NOERROR);
  EXPECT_EQ(tempo.dwTempo, 500000u);

  // 10 ms a tick; the tempo event halves it.
  Queue({{0, 0, Short(0x90, 60, 100) | MEVT_F_CALLBACK},
         {50, 0, Short(0x80, 60, 0)},
         {0, 0, (uint32_t{MEVT_TEMPO} << 24) | 250000},
         {50, 0, Short(0x90, 62, 100) | MEVT_F_CALLBACK}});
  // While the header is queued, it can be neither unprepared nor queued again, and the stream
  // refuses to close.
  EXPECT_EQ(midiOutUnprepareHeader(Out(), &header_, sizeof header_), MIDIERR_STILLPLAYING);
  EXPECT_EQ(midiStreamClose(stream_), MIDIERR_STILLPLAYING);
  EXPECT_EQ(midiStreamOut(stream_, &header_, sizeof header_), MIDIERR_STILLPLAYING);
  MainLoop().ProcessMessages();
  EXPECT_TRUE(MidiRecording(device_).empty()) << "a stream opens paused";

  uint64_t start = NowMs();
  ASSERT_EQ(midiStreamRestart(stream_), MMSYSERR_NOERROR);
  // Runs the loop until the done notification. MOM_OPEN comes first, then one MOM_POSITIONCB for
  // each event flagged with MEVT_F_CALLBACK.
  MainLoop().RunUntil([this] { return window_.Has(MOM_DONE); });
  EXPECT_EQ(NowMs() - start, 750u);
  EXPECT_EQ(Recorded(), "0:144 60,500:128 60,750:144 62,");

  std::vector<uint32_t> order;
  for (const TMessage& m : window_.got) {
    order.push_back(m.Msg);
    // Every notification carries the stream handle in WParam, and MOM_DONE also carries the header
    // in LParam.
    EXPECT_EQ(m.WParam, reinterpret_cast<uintptr_t>(stream_));
  }
  EXPECT_EQ(order, (std::vector<uint32_t>{MOM_OPEN, MOM_POSITIONCB, MOM_POSITIONCB, MOM_DONE}));
  EXPECT_EQ(window_.got.back().LParam, reinterpret_cast<intptr_t>(&header_));
  EXPECT_EQ(header_.dwOffset, 3 * sizeof(MIDIEVENT)) << "the last event that asked for a notification";
  EXPECT_EQ(header_.dwFlags & (MHDR_DONE | MHDR_INQUEUE), MHDR_DONE);
  EXPECT_EQ(midiOutUnprepareHeader(Out(), &header_, sizeof header_), MMSYSERR_NOERROR);
}

TEST_F(MidiStreamTest, StopHandsBuffersBackAndSilencesTheDevice) {
  Queue({{0, 0, Short(0x90, 60, 100)}, {1000, 0, Short(0x80, 60, 0)}});
  midiStreamRestart(stream_);
  Sleep(100);  // the note-off is 5 s away
  // Stop hands the queued buffer back as done and out of the queue. After the note that had
  // played, it sends the same 32 silencing messages as midiOutReset.
  ASSERT_EQ(midiStreamStop(stream_), MMSYSERR_NOERROR);
  MainLoop().ProcessMessages();
  EXPECT_TRUE(window_.Has(MOM_DONE));
  EXPECT_EQ(header_.dwFlags & (MHDR_DONE | MHDR_INQUEUE), MHDR_DONE);
  auto recorded = MidiRecording(device_);
  ASSERT_EQ(recorded.size(), 33u) << "the note, then sustain off and all notes off on 16 channels: "
                                  << Recorded();
  EXPECT_EQ(recorded.back().status, 0xBF);
  EXPECT_EQ(recorded.back().data1, 123);

  // After the close, the device is free for a plain output open.
  ASSERT_EQ(midiStreamClose(stream_), MMSYSERR_NOERROR);
  stream_ = nullptr;
  MainLoop().ProcessMessages();
  EXPECT_TRUE(window_.Has(MOM_CLOSE));
  HMIDIOUT plain = nullptr;
  EXPECT_EQ(midiOutOpen(&plain, device_, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR)
      << "the device is free again";
  midiOutClose(plain);
}

TEST_F(MidiStreamTest, RefusesWhatIsNotPrepared) {
  std::vector<MIDIEVENT> events = {{0, 0, Short(0x90, 60, 100)}};
  MIDIHDR header{};
  header.lpData = reinterpret_cast<char*>(events.data());
  header.dwBufferLength = header.dwBytesRecorded = sizeof(MIDIEVENT);
  // A header that was never prepared is refused with MIDIERR_UNPREPARED, and a wrong header size
  // with MMSYSERR_INVALPARAM.
  EXPECT_EQ(midiStreamOut(stream_, &header, sizeof header), MIDIERR_UNPREPARED);
  EXPECT_EQ(midiStreamOut(stream_, &header, sizeof header - 1), MMSYSERR_INVALPARAM);
  EXPECT_EQ(midiStreamRestart(nullptr), MMSYSERR_INVALHANDLE);
  HMIDISTRM second = nullptr;
  unsigned device = device_;
  // The fixture's stream already holds the device, and a stream asking for two devices is refused.
  EXPECT_EQ(midiStreamOpen(&second, &device, 1, 0, 0, CALLBACK_NULL), MMSYSERR_ALLOCATED);
  EXPECT_EQ(midiStreamOpen(&second, &device, 2, 0, 0, CALLBACK_NULL), MMSYSERR_INVALPARAM);
}
