// midi_dump FILE [--merged | --key]
// Loads a MIDI file as the engine does and prints what it found, one item a
// line, so scripts can compare it with other readers:
//   load <result> <stored error code>[ <error text>]
//   header <format> <tracks> <division>
//   <track>,<tick>,<ms>,ch,<status hex>,<channel>,<data1>,<data2>
//   <track>,<tick>,<ms>,meta,<type>,<length>,<data hex>
//   <track>,<tick>,<ms>,sysex,<complete 0/1>,<length>,<data hex>
//   length <ms> / lyric <track> <kind> / melody <found> <track> <channel> / info <text>
// Events come track by track in file order, or with --merged in the merged
// order with ",dur=<ms>" after note-ons. --key prints "<size> <crc32>" only.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/MidiFile.h"
#include "engine/SongKey.h"

namespace {

void PrintHex(const std::vector<uint8_t>& data) {
  for (uint8_t b : data) std::printf("%02x", b);
}

void PrintEvent(const TORMidiEvent& e, bool withDuration) {
  std::printf("%d,%" PRId64 ",%d,", e.Track, e.AbsoluteTicks, e.Time);
  if (e.IsChannel) {
    std::printf("ch,%02x,%d,%d,%d", e.Status, e.Channel, e.Data1, e.Data2);
    if (withDuration && e.Status == kNoteOn) std::printf(",dur=%d", e.Duration);
  } else if (e.Meta->Type == kMetaSysEx) {
    std::printf("sysex,%d,%d,", e.Meta->Complete ? 1 : 0, e.Meta->Length());
    PrintHex(e.Meta->Data);
  } else {
    std::printf("meta,%d,%d,", e.Meta->Type, e.Meta->Length());
    PrintHex(e.Meta->Data);
  }
  std::printf("\n");
}

int Usage() {
  std::fprintf(stderr, "usage: midi_dump FILE [--merged | --key]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) return Usage();
  const std::string path = argv[1];
  const std::string option = argc == 3 ? argv[2] : "";
  if (!option.empty() && option != "--merged" && option != "--key") return Usage();
  try {
    if (option == "--key") {
      std::printf("%d %08" PRIx32 "\n", FileSizeOf(path), Crc32OfFile(path));
      return 0;
    }
    TMidiFile file;
    int32_t result = file.LoadFromFile(path);
    std::printf("load %d %d%s%s\n", result, file.ErrorCode, file.ErrorText.empty() ? "" : " ",
                file.ErrorText.c_str());
    std::printf("header %d %d %d\n", file.Header.Format, file.Header.NumTracks, file.Header.Division);
    if (option == "--merged") {
      for (const TORMidiEvent* e : file.Events) PrintEvent(*e, true);
    } else {
      for (const auto& track : file.Tracks)
        for (const auto& e : track->Events) PrintEvent(e, false);
    }
    std::printf("length %d\n", file.Length);
    std::printf("lyric %d %d\n", file.LyricTrack, file.LyricKind);
    std::printf("melody %d %d %d\n", file.MelodyFound ? 1 : 0, file.MelodyTrack, file.MelodyChannel);
    for (const auto& line : file.InfoLines) std::printf("info %s\n", line.c_str());
  } catch (const Exception& e) {
    std::fprintf(stderr, "midi_dump: %s\n", e.Message().c_str());
    return 1;
  }
  return 0;
}
