// The process-wide list of wave input devices behind the waveIn functions:
// device numbers and open handles.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/media/CaptureSource.h"
#include "platform/media/WaveInStream.h"

namespace media {

class WaveInDevices {
 public:
  static WaveInDevices& Instance();

  unsigned Count();
  std::string Name(unsigned device);
  bool Exists(unsigned device);
  // Inserts a test device after the other test devices (before the ALSA
  // devices) and returns its number.
  unsigned AddTestDevice(std::unique_ptr<WaveInDevice> device);
  void RemoveTestDevices();
  // Appends a device after the ALSA devices and returns its number.
  unsigned AddAlsaDevice(std::unique_ptr<WaveInDevice> device);

  // The mixer elements of device, null for a bad device number. They are
  // shared while in use: opening the mixer of a device whose mixer is open
  // reads nothing from the card again, so that a screen that holds it open
  // may look at it as often as it likes.
  std::shared_ptr<MixerElements> OpenMixer(unsigned device);
  // How many times a device's mixer was read from its card (tests).
  unsigned MixerReads();

  MMRESULT Open(unsigned device, const WAVEFORMATEX& format, uintptr_t target, HWAVEIN* handle);
  // The open stream of handle, or null for a handle that is not open.
  std::shared_ptr<WaveInStream> Stream(HWAVEIN handle);
  MMRESULT Close(HWAVEIN handle);

 private:
  WaveInDevices() = default;
  void DiscoverLocked();
  // The device behind a number (WAVE_MAPPER: device 0), or null.
  const WaveInDevice* DeviceLocked(unsigned device);

  std::mutex lock_;
  bool discovered_ = false;
  std::vector<std::unique_ptr<WaveInDevice>> tests_;
  std::vector<std::unique_ptr<WaveInDevice>> alsa_;
  // The mixer open of each device, while anyone holds it.
  std::unordered_map<const WaveInDevice*, std::weak_ptr<MixerElements>> mixers_;
  unsigned mixerReads_ = 0;
  // Open handle value -> stream; values count up and are never reused.
  std::unordered_map<uintptr_t, std::shared_ptr<WaveInStream>> open_;
  uintptr_t nextHandle_ = 0x1000;
};

// The ALSA capture devices of this machine ("default" first).
std::vector<std::unique_ptr<WaveInDevice>> FindAlsaCaptureDevices();
// The ALSA PCM pcmName as a device.
std::unique_ptr<WaveInDevice> MakeAlsaDevice(const std::string& pcmName);
// A file device asked for by the environment (LARKSPUR_WAVE_IN), or null.
std::unique_ptr<WaveInDevice> MakeFileDeviceFromEnvironment();

}  // namespace media
