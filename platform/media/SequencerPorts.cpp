// The writable ports of the ALSA sequencer as MIDI output devices: hardware
// synthesizers, external MIDI interfaces and software synthesizers the user
// started. Each open device gets a port of our own, subscribed to the
// destination, and sends go out directly (not queued).

#include <alsa/asoundlib.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <utility>

#include "platform/media/AlsaErrors.h"
#include "platform/media/DeviceFactories.h"

namespace media {

namespace {

// The one sequencer client of the process, opened on first need. ALSA's
// sequencer handle is not safe for concurrent use, so every call on it takes
// the lock.
class SequencerClient {
 public:
  static SequencerClient& Instance() {
    static SequencerClient client;
    return client;
  }

  std::mutex& Lock() { return lock_; }
  // The handle, or null when the machine has no sequencer. Call under Lock().
  snd_seq_t* Handle() {
    if (!tried_) {
      tried_ = true;
      RouteAlsaErrorsToLog();
      // Without the kernel's sequencer device there is nothing to find; ALSA
      // would say so on the terminal of every program run.
      if (access("/dev/snd/seq", F_OK) != 0 ||
          snd_seq_open(&seq_, "default", SND_SEQ_OPEN_OUTPUT, 0) < 0) {
        seq_ = nullptr;
      } else {
        snd_seq_set_client_name(seq_, "Larkspur");
        ownClient_ = snd_seq_client_id(seq_);
      }
    }
    return seq_;
  }
  int OwnClient() const { return ownClient_; }

 private:
  SequencerClient() = default;
  ~SequencerClient() {
    if (seq_ != nullptr) snd_seq_close(seq_);
  }

  std::mutex lock_;
  bool tried_ = false;
  snd_seq_t* seq_ = nullptr;
  int ownClient_ = -1;
};

int MessageLength(uint8_t status) {
  switch (status & 0xF0) {
    case 0xC0:
    case 0xD0: return 2;
    default: return 3;
  }
}

class SequencerPortOutput : public MidiOutput {
 public:
  SequencerPortOutput(int client, int port, std::string name,
                      std::shared_ptr<std::atomic<bool>> present)
      : client_(client), port_(port), name_(std::move(name)), present_(std::move(present)) {}
  ~SequencerPortOutput() override { Close(); }

  std::string Name() const override { return name_; }
  uint16_t Technology() const override { return MOD_MIDIPORT; }
  bool Present() const override { return *present_; }

  MMRESULT Open(std::string& problem) override {
    SequencerClient& sequencer = SequencerClient::Instance();
    std::lock_guard<std::mutex> guard(sequencer.Lock());
    snd_seq_t* seq = sequencer.Handle();
    if (seq == nullptr) {
      problem = "the ALSA sequencer is not available";
      return MMSYSERR_NODRIVER;
    }
    source_ = snd_seq_create_simple_port(seq, ("to " + name_).c_str(),
                                         SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
                                         SND_SEQ_PORT_TYPE_MIDI_GENERIC |
                                             SND_SEQ_PORT_TYPE_APPLICATION);
    if (source_ < 0) {
      problem = "cannot create a sequencer port";
      return MMSYSERR_NOMEM;
    }
    if (snd_seq_connect_to(seq, source_, client_, port_) < 0) {
      snd_seq_delete_simple_port(seq, source_);
      source_ = -1;
      problem = name_ + " refused the connection";
      return MMSYSERR_NODRIVER;
    }
    if (snd_midi_event_new(16, &encoder_) < 0) {
      Disconnect(seq);
      return MMSYSERR_NOMEM;
    }
    return MMSYSERR_NOERROR;
  }

  void Close() override {
    if (source_ < 0) return;
    SequencerClient& sequencer = SequencerClient::Instance();
    std::lock_guard<std::mutex> guard(sequencer.Lock());
    Disconnect(sequencer.Handle());
  }

  MMRESULT Send(uint8_t status, uint8_t data1, uint8_t data2) override {
    unsigned char bytes[3] = {status, data1, data2};
    snd_seq_event_t event;
    snd_seq_ev_clear(&event);
    snd_midi_event_reset_encode(encoder_);
    if (snd_midi_event_encode(encoder_, bytes, MessageLength(status), &event) <= 0 ||
        event.type == SND_SEQ_EVENT_NONE) {
      return MMSYSERR_INVALPARAM;
    }
    snd_seq_ev_set_source(&event, source_);
    snd_seq_ev_set_subs(&event);
    snd_seq_ev_set_direct(&event);
    SequencerClient& sequencer = SequencerClient::Instance();
    std::lock_guard<std::mutex> guard(sequencer.Lock());
    if (snd_seq_event_output_direct(sequencer.Handle(), &event) < 0) return MMSYSERR_NODRIVER;
    return MMSYSERR_NOERROR;
  }

 private:
  void Disconnect(snd_seq_t* seq) {
    if (encoder_ != nullptr) snd_midi_event_free(encoder_);
    encoder_ = nullptr;
    snd_seq_disconnect_to(seq, source_, client_, port_);
    snd_seq_delete_simple_port(seq, source_);
    source_ = -1;
  }

  int client_;
  int port_;
  std::string name_;
  std::shared_ptr<std::atomic<bool>> present_;
  int source_ = -1;
  snd_midi_event_t* encoder_ = nullptr;
};

bool IsWritablePort(snd_seq_port_info_t* port) {
  unsigned caps = snd_seq_port_info_get_capability(port);
  unsigned wanted = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
  return (caps & wanted) == wanted && (caps & SND_SEQ_PORT_CAP_NO_EXPORT) == 0;
}

}  // namespace

std::vector<std::unique_ptr<MidiOutput>> FindNewSequencerPorts() {
  // Ports already given a device number, by (client, port, name); a port
  // that comes back under the same address and name gets its old number.
  static std::map<std::tuple<int, int, std::string>, std::shared_ptr<std::atomic<bool>>> known;

  std::vector<std::unique_ptr<MidiOutput>> found;
  SequencerClient& sequencer = SequencerClient::Instance();
  std::lock_guard<std::mutex> guard(sequencer.Lock());
  snd_seq_t* seq = sequencer.Handle();
  if (seq == nullptr) return found;

  for (auto& entry : known) *entry.second = false;
  snd_seq_client_info_t* client;
  snd_seq_port_info_t* port;
  snd_seq_client_info_alloca(&client);
  snd_seq_port_info_alloca(&port);
  snd_seq_client_info_set_client(client, -1);
  while (snd_seq_query_next_client(seq, client) >= 0) {
    int id = snd_seq_client_info_get_client(client);
    if (id == SND_SEQ_CLIENT_SYSTEM || id == sequencer.OwnClient()) continue;
    snd_seq_port_info_set_client(port, id);
    snd_seq_port_info_set_port(port, -1);
    while (snd_seq_query_next_port(seq, port) >= 0) {
      if (!IsWritablePort(port)) continue;
      auto key = std::make_tuple(id, snd_seq_port_info_get_port(port),
                                 std::string(snd_seq_port_info_get_name(port)));
      auto it = known.find(key);
      if (it != known.end()) {
        *it->second = true;
        continue;
      }
      auto present = std::make_shared<std::atomic<bool>>(true);
      known.emplace(key, present);
      found.push_back(std::make_unique<SequencerPortOutput>(std::get<0>(key), std::get<1>(key),
                                                            std::get<2>(key), present));
    }
  }
  return found;
}

}  // namespace media
