// Where the device list gets its devices: the built-in synthesizer, a
// recorder asked for by the environment, and the sequencer ports.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/media/MidiOutput.h"

namespace media {

std::unique_ptr<MidiOutput> MakeSynthOutput();
void SetSynthSoundFont(const std::string& path);

// Null unless LARKSPUR_MIDI_RECORD names a file.
std::unique_ptr<MidiOutput> MakeRecorderFromEnvironment();

// Outputs for the writable sequencer ports not found before; ports found
// before and gone now report themselves not present.
std::vector<std::unique_ptr<MidiOutput>> FindNewSequencerPorts();

// True when LARKSPUR_NO_SYSTEM_DEVICES is set to 1: the device lists then
// leave out what this machine has (sequencer ports, ALSA capture devices)
// and hold only the built-in synthesizer and the test devices, the same on
// every machine.
bool SystemDevicesLeftOut();

}  // namespace media
