// midi_play: plays a MIDI file through the sequencer and output threads the
// way the singing screen does (a synchronised owner callback served by the
// UI loop), then tells how late each sent message was against its due time.
//
//   midi_play --list
//   midi_play FILE [--device N | --record PATH] [--guide on|off] [--for MS]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/playback/MidiOutPlayer.h"
#include "engine/playback/ThreadPlayer.h"
#include "engine/song/MidiFile.h"
#include "platform/core/Clock.h"
#include "platform/core/Thread.h"
#include "platform/media/MidiOut.h"
#include "platform/media/MidiRecorder.h"

namespace {

// A device of 0 is the default output, a forMs of 0 plays to the end, and the melody guide is on
// unless turned off.
struct Options {
  std::string file;
  int device = 0;
  std::string record;
  bool guide = true;
  uint32_t forMs = 0;
  bool list = false;
};

int Usage() {
  std::fprintf(stderr,
               "usage: midi_play --list\n"
               "       midi_play FILE [--device N | --record PATH] [--guide on|off] [--for MS]\n");
  return 2;
}

// Takes a value only when one follows, so a trailing "--device" starts with '-' and fails. The
// first bare argument is the file, and a second one fails. For example, "song.mid --for 5000" sets
// file to song.mid and forMs to 5000.
bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool hasValue = i + 1 < argc;
    if (arg == "--list") options.list = true;
    else if (arg == "--device" && hasValue) options.device = std::atoi(argv[++i]);
    else if (arg == "--record" && hasValue) options.record = argv[++i];
    else if (arg == "--guide" && hasValue) options.guide = std::strcmp(argv[++i], "off") != 0;
    else if (arg == "--for" && hasValue) options.forMs = static_cast<uint32_t>(std::atoi(argv[++i]));
    else if (!arg.empty() && arg[0] != '-' && options.file.empty()) options.file = arg;
    else return false;
  }
  return options.list || !options.file.empty();
}

void ListDevices() {
  unsigned count = midiOutGetNumDevs();
  for (unsigned i = 0; i < count; ++i) {
    MIDIOUTCAPSA caps{};
    // A device whose caps cannot be read is still listed, under a fixed name.
    if (midiOutGetDevCapsA(i, &caps, sizeof caps) != MMSYSERR_NOERROR) {
      std::strcpy(caps.szPname, "Unknown device");
    }
    std::printf("%u: %s\n", i, caps.szPname);
  }
}

size_t ChannelEventCount(const TMidiFile& file) {
  size_t count = 0;
  for (const TORMidiEvent* event : file.Events) count += event->IsChannel ? 1 : 0;
  return count;
}

// Picks the nearest rank after rounding and converts microseconds to ms. With 5 samples, 0.5 gives
// 0.5*4+0.5 = 2.5, index 2; 0.99 gives 4.46, index 4.
double Percentile(const std::vector<int64_t>& sorted, double fraction) {
  if (sorted.empty()) return 0;
  size_t index = static_cast<size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
  return static_cast<double>(sorted[std::min(index, sorted.size() - 1)]) / 1000.0;
}

void Report(const TSendTimingLog& log, TMidiThreadPlayer& player) {
  // Clamped to the vector's size, because the counter can exceed the entries the log holds.
  size_t count = std::min(log.count.load(), log.lateMicros.size());
  std::vector<int64_t> late(log.lateMicros.begin(), log.lateMicros.begin() + static_cast<long>(count));
  std::sort(late.begin(), late.end());
  std::printf("sent %zu messages; lateness in ms: median %.3f, 99th percentile %.3f, maximum %.3f\n",
              count, Percentile(late, 0.5), Percentile(late, 0.99),
              late.empty() ? 0.0 : static_cast<double>(late.back()) / 1000.0);
  std::printf("cpu time in ms: sequencer %.3f, output %.3f\n", player.CpuMicros() / 1000.0,
              player.OutputThread().CpuMicros() / 1000.0);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) return Usage();
  if (options.list) {
    ListDevices();
    return 0;
  }
  // A recording device replaces any --device number with the index it was added at.
  if (!options.record.empty()) {
    options.device = static_cast<int>(AddMidiRecordingDevice("midi_play recording", options.record));
  }

  TMidiFile file;
  try {
    int32_t result = file.LoadFromFile(options.file);
    // A nonzero result is reported, but the part that was read still plays.
    if (result != 0) std::fprintf(stderr, "midi_play: %s: load result %d; playing what was read\n",
                                  options.file.c_str(), result);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "midi_play: %s\n", error.what());
    return 1;
  }

  TMidiOutPlayer out;
  if (!out.Open(options.device)) {
    std::fprintf(stderr, "midi_play: cannot open MIDI output device %d: %s\n", options.device,
                 MidiOutDeviceProblem(static_cast<unsigned>(std::max(options.device, 0))).c_str());
    return 1;
  }

  std::unique_ptr<TPlayPointer> pointer(file.CreatePlayPointer());
  pointer->MelodyGuide = options.guide;
  // Sized from the channel events, with 16 entries to spare.
  TSendTimingLog log(ChannelEventCount(file) + 16);
  // The owner reads the play pointer in the UI thread, as the singing screen does.
  size_t handedOver = 0;
  // Counts owner callbacks, but only those that arrive before a stop is requested.
  auto onTick = [&] {
    if (!pointer->Stop) ++handedOver;
  };
  auto player = std::make_unique<TMidiThreadPlayer>(&out, true, onTick, pointer.get(), &file);
  player->SetTimingLog(&log);
  player->Resume();

  // The UI thread's part: serve the sequencer's synchronised calls until it
  // has finished, stopping it after --for ms.
  uint64_t stopAt = options.forMs > 0 ? NowMs() + options.forMs : kNoDeadline;
  // Serves the sequencer's synchronised calls, waiting up to 50 ms each time, until the pointer
  // reports the song finished. With no --for, stopAt is kNoDeadline, so Stop is only set once the
  // time passes.
  while (!pointer->Finished) {
    CheckSynchronize(50);
    if (NowMs() >= stopAt) pointer->Stop = true;
  }
  // Silences all 16 channels, so notes cut off by --for do not keep sounding.
  for (uint8_t channel = 0; channel < 16; ++channel) out.AllSoundOff(channel);

  std::printf("%s: %zu events handed to the owner, song length %d ms\n", options.file.c_str(),
              handedOver, file.Length);
  Report(log, *player);
  // Destroys the player here, before the output, pointer, file and log it was given.
  player.reset();
  return 0;
}
