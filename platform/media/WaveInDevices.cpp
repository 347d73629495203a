/*
 * Keeps the one process-wide list of wave input devices and the streams opened on them, all under
 * one mutex. Device numbers run through the test devices first, then the ALSA devices.
 * DiscoverLocked fills the list on first use and is called on every path that looks a device up.
 * Open makes a capture source under the lock, opens it outside the lock, then files a WaveInStream
 * under a new handle value. Stream finds that stream again, and Close drops it once it has closed.
 */
#include "platform/media/WaveInDevices.h"

#include "platform/media/DeviceFactories.h"

namespace media {

WaveInDevices& WaveInDevices::Instance() {
  static WaveInDevices devices;
  return devices;
}

void WaveInDevices::DiscoverLocked() {
  // Runs once. The environment's file device goes to the front of the test devices, so it becomes
  // device 0. The ALSA devices are looked for only when SystemDevicesLeftOut returns false.
  if (discovered_) return;
  discovered_ = true;
  if (auto fromEnvironment = MakeFileDeviceFromEnvironment())
    tests_.insert(tests_.begin(), std::move(fromEnvironment));
  if (!SystemDevicesLeftOut()) alsa_ = FindAlsaCaptureDevices();
}

unsigned WaveInDevices::Count() {
  std::lock_guard<std::mutex> guard(lock_);
  DiscoverLocked();
  return static_cast<unsigned>(tests_.size() + alsa_.size());
}

bool WaveInDevices::Exists(unsigned device) { return device < Count(); }

std::string WaveInDevices::Name(unsigned device) {
  std::lock_guard<std::mutex> guard(lock_);
  const WaveInDevice* found = DeviceLocked(device);
  return found ? found->Name() : std::string();
}

unsigned WaveInDevices::AddTestDevice(std::unique_ptr<WaveInDevice> device) {
  std::lock_guard<std::mutex> guard(lock_);
  DiscoverLocked();
  tests_.push_back(std::move(device));
  // Test numbers come before ALSA numbers, so each new test device moves every ALSA device up by
  // one.
  return static_cast<unsigned>(tests_.size() - 1);
}

unsigned WaveInDevices::AddAlsaDevice(std::unique_ptr<WaveInDevice> device) {
  std::lock_guard<std::mutex> guard(lock_);
  DiscoverLocked();
  alsa_.push_back(std::move(device));
  // Example: with 1 test device and 2 ALSA devices already listed, the new device is 1 + 3 - 1 =
  // 3.
  return static_cast<unsigned>(tests_.size() + alsa_.size() - 1);
}

void WaveInDevices::RemoveTestDevices() {
  std::lock_guard<std::mutex> guard(lock_);
  // Mixer entries are keyed by device address, so they go with their devices; otherwise a later
  // device that got the same address could be handed the removed device's mixer.
  for (const auto& device : tests_) mixers_.erase(device.get());
  tests_.clear();
}

const WaveInDevice* WaveInDevices::DeviceLocked(unsigned device) {
  DiscoverLocked();
  // The mapper takes the first device: a test device when there is one,
  // else ALSA's "default".
  if (device == WAVE_MAPPER) device = 0;
  // Example: with 1 test device and 3 ALSA devices, number 2 skips the test device and becomes
  // alsa_[1]; numbers 4 and above give null.
  if (device < tests_.size()) return tests_[device].get();
  device -= static_cast<unsigned>(tests_.size());
  return device < alsa_.size() ? alsa_[device].get() : nullptr;
}

std::shared_ptr<MixerElements> WaveInDevices::OpenMixer(unsigned device) {
  std::lock_guard<std::mutex> guard(lock_);
  const WaveInDevice* found = DeviceLocked(device);
  if (!found) return nullptr;
  // The first lookup makes an empty weak_ptr, which lock() turns into null, so the card is read.
  std::weak_ptr<MixerElements>& open = mixers_[found];
  if (auto shared = open.lock()) return shared;
  auto elements = std::make_shared<MixerElements>(found->OpenMixer());
  // Counted only when the card is really read, not when a mixer that is already open is shared.
  ++mixerReads_;
  open = elements;
  return elements;
}

unsigned WaveInDevices::MixerReads() {
  std::lock_guard<std::mutex> guard(lock_);
  return mixerReads_;
}

MMRESULT WaveInDevices::Open(unsigned device, const WAVEFORMATEX& format, uintptr_t target, HWAVEIN* handle) {
  std::unique_ptr<CaptureSource> source;
  {
    std::lock_guard<std::mutex> guard(lock_);
    const WaveInDevice* found = DeviceLocked(device);
    if (!found) return MMSYSERR_BADDEVICEID;
    // Only making the source needs the list; the device pointer is not used once the lock is
    // released.
    source = found->MakeSource();
  }
  // Opening a card may take a moment; the list stays free meanwhile.
  const MMRESULT opened = source->Open(format);
  if (opened != MMSYSERR_NOERROR) return opened;

  std::lock_guard<std::mutex> guard(lock_);
  // Handle values start at 0x1000 and only count up, so a closed handle's value is never handed
  // out again.
  const uintptr_t value = nextHandle_++;
  *handle = reinterpret_cast<HWAVEIN>(value);
  open_[value] = std::make_shared<WaveInStream>(std::move(source), format, target, *handle);
  return MMSYSERR_NOERROR;
}

std::shared_ptr<WaveInStream> WaveInDevices::Stream(HWAVEIN handle) {
  std::lock_guard<std::mutex> guard(lock_);
  auto it = open_.find(reinterpret_cast<uintptr_t>(handle));
  return it == open_.end() ? nullptr : it->second;
}

MMRESULT WaveInDevices::Close(HWAVEIN handle) {
  // The stream is closed without the list lock held, because its Close waits for the capture
  // thread.
  std::shared_ptr<WaveInStream> stream = Stream(handle);
  if (!stream) return MMSYSERR_INVALHANDLE;
  const MMRESULT closed = stream->Close();
  // A stream that refuses to close, for example with buffers still queued, stays open under its
  // handle.
  if (closed != MMSYSERR_NOERROR) return closed;
  std::lock_guard<std::mutex> guard(lock_);
  open_.erase(reinterpret_cast<uintptr_t>(handle));
  return MMSYSERR_NOERROR;
}

}  // namespace media
