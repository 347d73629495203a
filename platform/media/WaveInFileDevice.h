// Wave input devices that play a WAV file instead of a microphone, for tests
// and headless runs. The file's sound is converted to the format the device
// is opened with and delivered in real time, or as fast as the buffers are
// handed back; after its end comes silence. Each open starts the file afresh.
//
// Added by WaveInAddFileDevice, or by the environment: LARKSPUR_WAVE_IN
// names a WAV file and makes device 0 a file device playing it in real time
// (as fast as taken when LARKSPUR_WAVE_IN_PACE is "fast").
#pragma once

#include <string>

enum class TWaveFilePace { RealTime, AsFastAsTaken };

// Adds a file device after the other file devices, which come before the
// ALSA devices, and returns its number. The file is opened at each open of
// the device; one that cannot be read makes the open fail (MMSYSERR_ERROR).
unsigned WaveInAddFileDevice(const std::string& path, TWaveFilePace pace);
// Removes every file device, the one from the environment too.
void WaveInRemoveFileDevices();
