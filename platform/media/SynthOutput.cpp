// Device 0, the built-in software synthesizer: a General MIDI sound font
// played by the synthesizer host process (larkspur-synth, SynthProtocol.h)
// to the default audio output.

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/media/DeviceFactories.h"
#include "platform/media/MediaClock.h"
#include "platform/media/SynthProtocol.h"
#include "platform/system/Process.h"

namespace media {

namespace {

// How long the host may take to load the sound font and start the audio
// output, and to end after we hang up.
constexpr int kStartTimeoutMs = 15000;
constexpr int kStopTimeoutMs = 3000;

std::mutex soundFontLock;
std::string chosenSoundFont;

bool IsFile(const std::string& path) {
  struct stat info {};
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string EnvOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::string(value) : fallback;
}

std::string SoundFontFromSettings() {
  std::string path = SettingsFilePath();
  if (!IsFile(path)) return "";
  std::string named;
  try {
    named = TIniFile(path).ReadString("Device", "soundfont", "");
  } catch (const Exception&) {
    return "";
  }
  if (!named.empty() && named[0] != '/') named = GetProgramFolder() + named;
  return named;
}

// The folder of the running binary itself, where its helper program lies
// (the program path that tests may move does not apply here).
std::string ProgramFolder() {
  std::vector<char> buffer(4096);
  ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) return ".";
  std::string path(buffer.data(), static_cast<size_t>(length));
  return path.substr(0, path.rfind('/'));
}

// The sound font: the one chosen by the program, else LARKSPUR_SOUNDFONT,
// else the one named as soundfont in the [Device] section of the program's
// settings (a relative path from the program's folder), else a General MIDI
// font at the usual Debian places. A font named but missing is not replaced
// by another: problem then says which one is missing.
std::string FindSoundFont(std::string& problem) {
  std::string named;
  std::string where;
  {
    std::lock_guard<std::mutex> guard(soundFontLock);
    named = chosenSoundFont;
    where = "the program";
  }
  if (named.empty()) {
    named = EnvOr("LARKSPUR_SOUNDFONT", "");
    where = "LARKSPUR_SOUNDFONT";
  }
  if (named.empty()) {
    named = SoundFontFromSettings();
    where = "the [Device] section of " + SettingsFilePath();
  }
  if (!named.empty()) {
    if (IsFile(named)) return named;
    problem = "The sound font " + named + " named in " + where + " does not exist.";
    return "";
  }
  for (const char* candidate :
       {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
        "/usr/share/soundfonts/default.sf2", "/usr/share/soundfonts/FluidR3_GM.sf2",
        "/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/FluidR3_GS.sf2"}) {
    if (IsFile(candidate)) return candidate;
  }
  problem = "No General MIDI sound font was found. Install fluid-soundfont-gm, or name a .sf2 "
            "file as soundfont in the [Device] section of " +
            SettingsFilePath() + ".";
  return "";
}

// The host program: LARKSPUR_SYNTH_HOST, else beside the running program,
// else in the build tree's bin folder beside the tests' and tools' folders.
std::string FindHost() {
  std::string fromEnvironment = EnvOr("LARKSPUR_SYNTH_HOST", "");
  if (!fromEnvironment.empty()) return fromEnvironment;
  std::string folder = ProgramFolder();
  for (const std::string& candidate :
       {folder + "/larkspur-synth", folder + "/../bin/larkspur-synth"}) {
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

class SynthOutput : public MidiOutput {
 public:
  ~SynthOutput() override { Close(); }

  std::string Name() const override { return "Larkspur Synthesizer"; }
  uint16_t Technology() const override { return MOD_SWSYNTH; }

  MMRESULT Open(std::string& problem) override {
    std::string soundFont = FindSoundFont(problem);
    if (soundFont.empty()) return MIDIERR_NODEVICE;
    std::string host = FindHost();
    if (host.empty()) {
      problem = "The synthesizer program larkspur-synth is missing beside the program.";
      return MMSYSERR_NODRIVER;
    }
    if (!Start(host, soundFont, problem)) {
      Stop();
      return MMSYSERR_NODRIVER;
    }
    return MMSYSERR_NOERROR;
  }

  void Close() override { Stop(); }

  MMRESULT Send(uint8_t status, uint8_t data1, uint8_t data2) override {
    char packet[kSynthPacketSize] = {kSynthMessage, static_cast<char>(status),
                                     static_cast<char>(data1), static_cast<char>(data2)};
    return Write(packet);
  }

  bool HasGain() const override { return true; }
  void SetGain(uint32_t volume) override {
    uint32_t level = ((volume & 0xFFFF) + (volume >> 16)) / 2;
    char packet[kSynthPacketSize] = {kSynthGain, static_cast<char>(level & 0xFF),
                                     static_cast<char>(level >> 8), 0};
    Write(packet);
  }

 private:
  MMRESULT Write(const char* packet) {
    if (socket_ < 0) return MMSYSERR_INVALHANDLE;
    // Never block the sender: a host that cannot keep up loses messages
    // rather than holding up the output thread.
    if (send(socket_, packet, kSynthPacketSize, MSG_DONTWAIT | MSG_NOSIGNAL) == kSynthPacketSize) {
      return MMSYSERR_NOERROR;
    }
    return errno == EAGAIN || errno == EWOULDBLOCK ? MIDIERR_NOTREADY : MMSYSERR_NODRIVER;
  }

  // The host's output (its audio library's complaints with no sound card)
  // goes to the program's log, not the terminal.
  bool Start(const std::string& host, const std::string& soundFont, std::string& problem) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) {
      problem = "cannot talk to the synthesizer";
      return false;
    }
    socket_ = ends[0];
    std::vector<std::string> args = {"--fd", "3", "--soundfont", soundFont};
    std::string driver = EnvOr("LARKSPUR_SYNTH_AUDIO_DRIVER", "");
    if (!driver.empty()) args.insert(args.end(), {"--audio-driver", driver});
    std::string file = EnvOr("LARKSPUR_SYNTH_AUDIO_FILE", "");
    if (!file.empty()) args.insert(args.end(), {"--audio-file", file});
    pid_ = SpawnLoggedProgram(host, args, nullptr, ends[1]);
    close(ends[1]);
    if (pid_ < 0) {
      problem = "cannot start the synthesizer program " + host;
      return false;
    }
    return AwaitReady(problem);
  }

  bool AwaitReady(std::string& problem) {
    pollfd ready{socket_, POLLIN, 0};
    if (poll(&ready, 1, kStartTimeoutMs) <= 0) {
      problem = "the synthesizer did not start in time";
      return false;
    }
    char reply[512];
    ssize_t length = recv(socket_, reply, sizeof reply, 0);
    if (length >= 2 && reply[0] == 'O' && reply[1] == 'K') return true;
    problem = length > 2 ? std::string(reply + 2, static_cast<size_t>(length - 2))
                         : std::string("the synthesizer ended at start");
    return false;
  }

  void Stop() {
    if (socket_ >= 0) close(socket_);
    socket_ = -1;
    if (pid_ <= 0) return;
    // Hanging up tells the host to end; it gets a moment, then is killed.
    int64_t deadline = MonotonicMicros() + kStopTimeoutMs * 1000LL;
    while (waitpid(pid_, nullptr, WNOHANG) == 0) {
      if (MonotonicMicros() > deadline) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        break;
      }
      usleep(2000);
    }
    pid_ = -1;
  }

  int socket_ = -1;
  pid_t pid_ = -1;
};

}  // namespace

std::unique_ptr<MidiOutput> MakeSynthOutput() { return std::make_unique<SynthOutput>(); }

void SetSynthSoundFont(const std::string& path) {
  std::lock_guard<std::mutex> guard(soundFontLock);
  chosenSoundFont = path;
}

}  // namespace media
