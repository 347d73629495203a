// The process-wide list of MIDI output devices behind the midiOut functions:
// device numbers, open handles and per-device volumes.
//
// Devices are found on first use; later counts look again for new sequencer
// ports and append them, so a number once given always means the same device.
#pragma once

#include <cstdint>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/media/MidiOutput.h"

namespace media {

class MidiOutDevices {
 public:
  static MidiOutDevices& Instance();

  unsigned Count();
  // Appends a device and returns its number.
  unsigned Add(std::unique_ptr<MidiOutput> device);
  // Calls visit with the device under the list's lock; false for a bad number.
  bool With(unsigned device, const std::function<void(MidiOutput&)>& visit);

  MMRESULT Open(unsigned device, HMIDIOUT* handle);
  MMRESULT Close(HMIDIOUT handle);
  MMRESULT Send(HMIDIOUT handle, uint32_t message);
  // The device number behind an open handle, or behind a number cast to a
  // handle; false when it is neither.
  bool DeviceOf(HMIDIOUT handle, unsigned* device);

  MMRESULT GetVolume(unsigned device, uint32_t* volume);
  MMRESULT SetVolume(unsigned device, uint32_t volume);
  std::string Problem(unsigned device);

 private:
  struct Entry {
    std::unique_ptr<MidiOutput> output;
    std::atomic<uint32_t> volume{0xFFFFFFFFu};
    std::string problem;
    bool open = false;
    std::mutex sendLock;  // one send, open or close of this device at a time
  };

  MidiOutDevices() = default;
  void DiscoverLocked();
  std::shared_ptr<Entry> EntryOf(HMIDIOUT handle, unsigned* device);

  std::mutex lock_;
  bool discovered_ = false;
  std::vector<std::shared_ptr<Entry>> entries_;
  // Open handle value -> device number; values count up and are never reused.
  std::unordered_map<uintptr_t, unsigned> handles_;
  uintptr_t nextHandle_ = 0x1000;
};

// Scales the velocity of a note-on by a device volume (the mean of its two
// channels), for devices that have no gain of their own. A note-on keeps a
// velocity of at least 1 unless the volume is 0.
uint32_t ScaleNoteVelocity(uint32_t message, uint32_t volume);

}  // namespace media
