/*
 * Keeps the process-wide list of MIDI outputs and the handles open on them. Each device is a
 * shared Entry holding its output, open flag, volume, last problem and a send lock. lock_ guards
 * the list and the handle map, and sendLock guards one entry's output. Calls hold lock_ only while
 * they find the entry and copy its pointer, then hold just sendLock while the output works, so a
 * slow open of one device does not block the others.
 */
#include "platform/media/MidiOutDevices.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/media/DeviceFactories.h"

namespace media {

namespace {

// Handle values start above every device number, so a number cast to a
// handle (as the volume functions allow) never looks like an open handle.
constexpr uintptr_t kFirstHandle = 0x1000;

HMIDIOUT ToHandle(uintptr_t value) { return reinterpret_cast<HMIDIOUT>(value); }
uintptr_t FromHandle(HMIDIOUT handle) { return reinterpret_cast<uintptr_t>(handle); }

}  // namespace

bool SystemDevicesLeftOut() {
  // Only the exact value "1" counts; "true" or "yes" leave system devices in.
  const char* value = std::getenv("LARKSPUR_NO_SYSTEM_DEVICES");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

MidiOutDevices& MidiOutDevices::Instance() {
  // Built on first use; C++ makes the initialization of a function-local static thread-safe.
  static MidiOutDevices devices;
  return devices;
}

// The caller holds lock_. The first call builds the fixed head of the list, and every call looks
// for new sequencer ports. New ports go at the end, so numbers already given out never change.
void MidiOutDevices::DiscoverLocked() {
  if (!discovered_) {
    discovered_ = true;
    auto synth = std::make_shared<Entry>();
    synth->output = MakeSynthOutput();
    // Index 0 is the synthesizer, the device that MIDI_MAPPER maps to.
    entries_.insert(entries_.begin(), synth);
    // A recording device asked for by the environment comes right after the
    // synthesizer, so its number does not depend on the ports present.
    if (auto recorder = MakeRecorderFromEnvironment()) {
      auto entry = std::make_shared<Entry>();
      entry->output = std::move(recorder);
      entries_.insert(entries_.begin() + 1, entry);
    }
  }
  // With system devices left out no port is ever added, so the list is the same on every machine.
  if (SystemDevicesLeftOut()) return;
  for (auto& port : FindNewSequencerPorts()) {
    auto entry = std::make_shared<Entry>();
    entry->output = std::move(port);
    entries_.push_back(entry);
  }
}

unsigned MidiOutDevices::Count() {
  std::lock_guard<std::mutex> guard(lock_);
  // Each count also scans again for new ports, so the count can grow between calls.
  DiscoverLocked();
  return static_cast<unsigned>(entries_.size());
}

unsigned MidiOutDevices::Add(std::unique_ptr<MidiOutput> device) {
  std::lock_guard<std::mutex> guard(lock_);
  // Discovery runs first, so the synthesizer and the recorder keep their numbers ahead of any
  // added device. The result is the new entry's index.
  if (!discovered_) DiscoverLocked();
  auto entry = std::make_shared<Entry>();
  entry->output = std::move(device);
  entries_.push_back(entry);
  return static_cast<unsigned>(entries_.size() - 1);
}

// The pointer copied under lock_ keeps the entry alive while visit runs under sendLock alone.
// Returns false for a number past the end.
bool MidiOutDevices::With(unsigned device, const std::function<void(MidiOutput&)>& visit) {
  std::shared_ptr<Entry> entry;
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (!discovered_) DiscoverLocked();
    if (device >= entries_.size()) return false;
    entry = entries_[device];
  }
  std::lock_guard<std::mutex> sending(entry->sendLock);
  visit(*entry->output);
  return true;
}

MMRESULT MidiOutDevices::Open(unsigned device, HMIDIOUT* handle) {
  if (handle == nullptr) return MMSYSERR_INVALPARAM;
  *handle = nullptr;
  std::shared_ptr<Entry> entry;
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (!discovered_) DiscoverLocked();
    if (device == MIDI_MAPPER) device = 0;
    if (device >= entries_.size()) return MMSYSERR_BADDEVICEID;
    entry = entries_[device];
  }
  std::lock_guard<std::mutex> sending(entry->sendLock);
  // An entry is open through at most one handle at a time.
  if (entry->open) return MMSYSERR_ALLOCATED;
  // Opening may take a moment (the synthesizer loads its sound font); the
  // list stays usable for other devices meanwhile.
  std::string problem;
  // A port that has gone reports MMSYSERR_NODRIVER without being opened.
  MMRESULT result = entry->output->Present() ? entry->output->Open(problem) : MMSYSERR_NODRIVER;
  // A volume set while the device was closed takes effect at open. Outputs without gain get the
  // volume by velocity scaling in Send instead.
  if (result == MMSYSERR_NOERROR && entry->output->HasGain()) entry->output->SetGain(entry->volume);
  // Here lock_ is taken while sendLock is held. Every other path releases lock_ before taking
  // sendLock, so the two locks are never waited on in opposite orders.
  std::lock_guard<std::mutex> guard(lock_);
  entry->problem = result == MMSYSERR_NOERROR ? std::string() : problem;
  if (result != MMSYSERR_NOERROR) {
    // An output that fails without giving a reason gets a generic problem, so Problem is not empty
    // after any failed open.
    if (entry->problem.empty()) entry->problem = entry->output->Name() + " is not available";
    return result;
  }
  entry->open = true;
  // Each open takes the next counter value, so a closed handle's value is not handed out again.
  uintptr_t value = nextHandle_++;
  handles_[value] = device;
  *handle = ToHandle(value);
  return MMSYSERR_NOERROR;
}

std::shared_ptr<MidiOutDevices::Entry> MidiOutDevices::EntryOf(HMIDIOUT handle, unsigned* device) {
  std::lock_guard<std::mutex> guard(lock_);
  auto it = handles_.find(FromHandle(handle));
  if (it == handles_.end()) return nullptr;
  if (device) *device = it->second;
  return entries_[it->second];
}

MMRESULT MidiOutDevices::Close(HMIDIOUT handle) {
  std::shared_ptr<Entry> entry;
  {
    std::lock_guard<std::mutex> guard(lock_);
    auto it = handles_.find(FromHandle(handle));
    if (it == handles_.end()) return MMSYSERR_INVALHANDLE;
    entry = entries_[it->second];
    // The handle is removed before the output closes, so a later Send on it fails with
    // MMSYSERR_INVALHANDLE.
    handles_.erase(it);
  }
  std::lock_guard<std::mutex> sending(entry->sendLock);
  entry->output->Close();
  entry->open = false;
  return MMSYSERR_NOERROR;
}

MMRESULT MidiOutDevices::Send(HMIDIOUT handle, uint32_t message) {
  std::shared_ptr<Entry> entry = EntryOf(handle, nullptr);
  if (!entry) return MMSYSERR_INVALHANDLE;
  std::lock_guard<std::mutex> sending(entry->sendLock);
  // Closed between the look-up and now: the handle is stale.
  if (!entry->open) return MMSYSERR_INVALHANDLE;
  if (!entry->output->Present()) return MMSYSERR_NODRIVER;
  // An output without its own gain gets the volume as a scaled note-on velocity.
  if (!entry->output->HasGain()) message = ScaleNoteVelocity(message, entry->volume);
  // Unpacks the three bytes: 0x007F3C90 sends status 0x90, note 0x3C and velocity 0x7F.
  return entry->output->Send(message & 0xFF, (message >> 8) & 0xFF, (message >> 16) & 0xFF);
}

bool MidiOutDevices::DeviceOf(HMIDIOUT handle, unsigned* device) {
  uintptr_t value = FromHandle(handle);
  std::lock_guard<std::mutex> guard(lock_);
  if (!discovered_) DiscoverLocked();
  // Values below kFirstHandle are device numbers cast to handles: 3 means device 3 when at least
  // four devices exist.
  if (value < kFirstHandle) {
    if (value >= entries_.size()) return false;
    *device = static_cast<unsigned>(value);
    return true;
  }
  auto it = handles_.find(value);
  if (it == handles_.end()) return false;
  *device = it->second;
  return true;
}

MMRESULT MidiOutDevices::GetVolume(unsigned device, uint32_t* volume) {
  if (volume == nullptr) return MMSYSERR_INVALPARAM;
  std::lock_guard<std::mutex> guard(lock_);
  if (device >= entries_.size()) return MMSYSERR_BADDEVICEID;
  *volume = entries_[device]->volume;
  return MMSYSERR_NOERROR;
}

MMRESULT MidiOutDevices::SetVolume(unsigned device, uint32_t volume) {
  std::shared_ptr<Entry> entry;
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (device >= entries_.size()) return MMSYSERR_BADDEVICEID;
    entry = entries_[device];
    // Stored under lock_, so GetVolume, Send and the next Open all see it.
    entry->volume = volume;
  }
  std::lock_guard<std::mutex> sending(entry->sendLock);
  if (entry->open && entry->output->HasGain()) entry->output->SetGain(volume);
  return MMSYSERR_NOERROR;
}

std::string MidiOutDevices::Problem(unsigned device) {
  std::lock_guard<std::mutex> guard(lock_);
  if (device >= entries_.size()) return "no such MIDI output device";
  // Empty after a successful open; otherwise the text of the last failure.
  return entries_[device]->problem;
}

// Averages the two volume words into one level and scales only note-on velocities. Other messages,
// velocity-0 note-ons and full volume pass through unchanged.
uint32_t ScaleNoteVelocity(uint32_t message, uint32_t volume) {
  uint32_t level = ((volume & 0xFFFF) + (volume >> 16)) / 2;
  uint32_t status = message & 0xF0;
  uint32_t velocity = (message >> 16) & 0x7F;
  if (status != 0x90 || velocity == 0 || level >= 0xFFFF) return message;
  // Volume 0x80008000 gives a level of 0x8000, so velocity 100 becomes 100*32768/65535 = 50. Any
  // nonzero level keeps at least velocity 1, so a note-on never turns into a note-off; level 0
  // gives velocity 0.
  uint32_t scaled = level == 0 ? 0 : std::max<uint32_t>(1, velocity * level / 0xFFFF);
  // Keeps the status and note bytes and replaces the velocity; any bits above the third byte are
  // dropped.
  return (message & 0x0000FFFF) | (scaled << 16);
}

}  // namespace media
