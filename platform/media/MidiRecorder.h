// Recording MIDI output devices for tests, benchmarks and headless runs: a
// device that keeps every short message it is sent with the time it arrived,
// so a test sees exactly what a real device would get and when.
//
// Added by AddMidiRecordingDevice, or by the environment: LARKSPUR_MIDI_RECORD
// names a file and makes device 1 (right after the synthesizer) a recorder
// writing to it. A file gets one line per message: milliseconds since the
// device was opened, the status byte in hex, then the two data bytes in
// decimal ("1500 90 60 100"); it is started afresh at every open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TRecordedMidiMessage {
  uint32_t timeMs;      // tick count since the device was opened
  uint8_t status;
  uint8_t data1;
  uint8_t data2;
  int64_t sentMicros;   // monotonic clock, microseconds, for lateness figures
};

// Adds a recording device named name and returns its number. With a path,
// every open also starts that file afresh and writes each message to it.
unsigned AddMidiRecordingDevice(const std::string& name, const std::string& path = "");

// The messages the device got since it was last opened (kept after it
// closes); empty for a device that is not a recorder.
std::vector<TRecordedMidiMessage> MidiRecording(unsigned device);

// Makes the device's sends fail (as an unplugged device's do) or work again.
void SetMidiRecorderPresent(unsigned device, bool present);
