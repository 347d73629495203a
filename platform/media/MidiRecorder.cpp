/*
 * Keeps every MIDI short message sent to a recording output device, in memory and, when a path is
 * given, also in a text file. RecordingOutput is the device kept by the process-wide list.
 * AddMidiRecordingDevice and MakeRecorderFromEnvironment create it. MidiRecording and
 * SetMidiRecorderPresent find an added device by number through MidiOutDevices::With and do
 * nothing to devices of any other kind.
 */
#include "platform/media/MidiRecorder.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/media/MediaClock.h"
#include "platform/media/DeviceFactories.h"
#include "platform/media/MidiOutDevices.h"

namespace media {

namespace {

class RecordingOutput : public MidiOutput {
 public:
  RecordingOutput(std::string name, std::string path)
      : name_(std::move(name)), path_(std::move(path)) {}
  // Closing here releases the file when the list drops a device that is still open.
  ~RecordingOutput() override { Close(); }

  std::string Name() const override { return name_; }
  uint16_t Technology() const override { return MOD_MIDIPORT; }
  bool Present() const override { return present_; }

  MMRESULT Open(std::string& problem) override {
    // Clearing on each open starts a fresh recording, while Close leaves the messages for
    // MidiRecording to read afterwards.
    messages_.clear();
    // Room for a long dense song, so recording does not allocate while a
    // benchmark measures the sender.
    messages_.reserve(1 << 16);
    // With no path only memory is kept; a file that cannot be opened fails the open with a message
    // the user can act on.
    if (!path_.empty()) {
      file_ = std::fopen(path_.c_str(), "w");
      if (file_ == nullptr) {
        problem = "cannot write the MIDI recording file " + path_;
        return MMSYSERR_NODRIVER;
      }
    }
    // Send times count from this tick: opened at tick 2000 and sent at 3500 gives timeMs 1500.
    openTick_ = TickCount();
    return MMSYSERR_NOERROR;
  }

  void Close() override {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
  }

  MMRESULT Send(uint8_t status, uint8_t data1, uint8_t data2) override {
    // Both clocks are read on arrival: ticks since open for the recording and the file, monotonic
    // microseconds for lateness figures.
    TRecordedMidiMessage message{TickCount() - openTick_, status, data1, data2, MonotonicMicros()};
    messages_.push_back(message);
    if (file_ != nullptr) {
      std::fprintf(file_, "%u %02X %u %u\n", message.timeMs, status, data1, data2);
    }
    return MMSYSERR_NOERROR;
  }

  const std::vector<TRecordedMidiMessage>& Messages() const { return messages_; }
  // Changes only what Present reports; Send does not look at the flag.
  void SetPresent(bool present) { present_ = present; }

 private:
  std::string name_;
  std::string path_;
  std::FILE* file_ = nullptr;
  uint32_t openTick_ = 0;
  std::vector<TRecordedMidiMessage> messages_;
  // Atomic, so one thread can set it while another reads Present.
  std::atomic<bool> present_{true};
};

}  // namespace

std::unique_ptr<MidiOutput> MakeRecorderFromEnvironment() {
  const char* path = std::getenv("LARKSPUR_MIDI_RECORD");
  // An unset or empty variable means no recorder at all.
  if (path == nullptr || *path == '\0') return nullptr;
  return std::make_unique<RecordingOutput>("Recording device", path);
}

}  // namespace media

using media::MidiOutDevices;
using media::RecordingOutput;

unsigned AddMidiRecordingDevice(const std::string& name, const std::string& path) {
  return MidiOutDevices::Instance().Add(std::make_unique<RecordingOutput>(name, path));
}

std::vector<TRecordedMidiMessage> MidiRecording(unsigned device) {
  std::vector<TRecordedMidiMessage> copy;
  // The copy is made while With holds the list's lock; for a bad number or a device that is not a
  // recorder it stays empty.
  MidiOutDevices::Instance().With(device, [&copy](media::MidiOutput& output) {
    if (auto* recorder = dynamic_cast<RecordingOutput*>(&output)) copy = recorder->Messages();
  });
  return copy;
}

void SetMidiRecorderPresent(unsigned device, bool present) {
  MidiOutDevices::Instance().With(device, [present](media::MidiOutput& output) {
    if (auto* recorder = dynamic_cast<RecordingOutput*>(&output)) recorder->SetPresent(present);
  });
}
