// larkspur-synth: the built-in synthesizer's own process. It loads a General
// MIDI sound font (samples on demand, so memory stays small), starts the
// audio output and plays the short messages the program sends over the
// socket it was given, until the program hangs up (SynthProtocol.h).

#include <fluidsynth.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/media/SynthProtocol.h"

namespace {

struct Options {
  int fd = -1;
  std::string soundFont;
  std::string audioDriver;
  std::string audioFile;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string name = argv[i];
    std::string value = argv[i + 1];
    if (name == "--fd") options.fd = std::atoi(value.c_str());
    else if (name == "--soundfont") options.soundFont = value;
    else if (name == "--audio-driver") options.audioDriver = value;
    else if (name == "--audio-file") options.audioFile = value;
    else return false;
  }
  return options.fd >= 0 && !options.soundFont.empty();
}

void Reply(int fd, const std::string& text) {
  send(fd, text.data(), text.size(), MSG_NOSIGNAL);
}

// Only warnings and errors are written, to standard error, which the program
// that started us reads into its log; the audio library is chatty.
void QuietLog(int level, const char* message, void*) {
  if (level <= FLUID_WARN) std::fprintf(stderr, "larkspur-synth: %s\n", message);
}

void Play(fluid_synth_t* synth, unsigned char status, unsigned char data1, unsigned char data2) {
  int channel = status & 0x0F;
  switch (status & 0xF0) {
    case 0x80: fluid_synth_noteoff(synth, channel, data1); break;
    case 0x90: fluid_synth_noteon(synth, channel, data1, data2); break;
    case 0xA0: fluid_synth_key_pressure(synth, channel, data1, data2); break;
    case 0xB0: fluid_synth_cc(synth, channel, data1, data2); break;
    case 0xC0: fluid_synth_program_change(synth, channel, data1); break;
    case 0xD0: fluid_synth_channel_pressure(synth, channel, data1); break;
    case 0xE0: fluid_synth_pitch_bend(synth, channel, data1 | (data2 << 7)); break;
    default: break;
  }
}

void Serve(int fd, fluid_synth_t* synth) {
  unsigned char packet[media::kSynthPacketSize];
  for (;;) {
    ssize_t length = recv(fd, packet, sizeof packet, 0);
    if (length == 0) return;  // the program hung up
    if (length < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (length != media::kSynthPacketSize) continue;
    if (packet[0] == media::kSynthMessage) {
      Play(synth, packet[1], packet[2], packet[3]);
    } else if (packet[0] == media::kSynthGain) {
      float level = static_cast<float>(packet[1] | (packet[2] << 8)) / 65535.0f;
      fluid_synth_set_gain(synth, level * media::kSynthFullGain);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: larkspur-synth --fd N --soundfont FILE "
                         "[--audio-driver NAME] [--audio-file FILE]\n");
    return 2;
  }
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
    fluid_set_log_function(level, QuietLog, nullptr);
  }

  fluid_settings_t* settings = new_fluid_settings();
  fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
  fluid_settings_setnum(settings, "synth.gain", media::kSynthFullGain);
  if (!options.audioDriver.empty()) {
    fluid_settings_setstr(settings, "audio.driver", options.audioDriver.c_str());
  }
  if (!options.audioFile.empty()) {
    fluid_settings_setstr(settings, "audio.file.name", options.audioFile.c_str());
    fluid_settings_setstr(settings, "audio.file.type", "raw");
    fluid_settings_setstr(settings, "audio.file.format", "s16");
  }
  fluid_synth_t* synth = new_fluid_synth(settings);
  fluid_audio_driver_t* driver = nullptr;
  if (synth == nullptr) {
    Reply(options.fd, "ERthe synthesizer could not be created");
  } else if (fluid_synth_sfload(synth, options.soundFont.c_str(), 1) == FLUID_FAILED) {
    Reply(options.fd, "ERthe sound font " + options.soundFont + " could not be loaded");
  } else if ((driver = new_fluid_audio_driver(settings, synth)) == nullptr) {
    Reply(options.fd, "ERno audio output could be opened for the synthesizer");
  } else {
    Reply(options.fd, "OK");
    Serve(options.fd, synth);
  }

  if (driver != nullptr) delete_fluid_audio_driver(driver);
  if (synth != nullptr) delete_fluid_synth(synth);
  delete_fluid_settings(settings);
  close(options.fd);
  // Leave without running exit handlers: the audio stack's libraries keep
  // caches that a leak checker would report, and nothing is left to flush.
  _exit(0);
}
