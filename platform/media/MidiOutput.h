// One MIDI output device as the device list keeps it: the built-in
// synthesizer, an ALSA sequencer port or a recording device. The list
// (MidiOutDevices.h) serialises Open, Close and Send of one device, so an
// implementation needs no lock of its own for them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/media/MidiOut.h"

namespace media {

class MidiOutput {
 public:
  virtual ~MidiOutput() = default;

  virtual std::string Name() const = 0;
  virtual uint16_t Technology() const = 0;
  // False once the device has gone away (an unplugged interface).
  virtual bool Present() const { return true; }

  // On failure, problem says why in words a user can act on.
  virtual MMRESULT Open(std::string& problem) = 0;
  virtual void Close() = 0;
  // Called only between a successful Open and Close.
  virtual MMRESULT Send(uint8_t status, uint8_t data1, uint8_t data2) = 0;

  // Devices with a gain of their own (the synthesizer) take the volume as
  // their gain; the others get note velocities scaled by the list.
  virtual bool HasGain() const { return false; }
  virtual void SetGain(uint32_t /*volume*/) {}
};

}  // namespace media
