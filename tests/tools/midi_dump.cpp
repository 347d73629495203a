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
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/song/MidiFile.h"
#include "engine/song/SongKey.h"

namespace {

// Standard output through one buffer, numbers formatted by hand: a big song
// prints hundreds of thousands of lines, and printf's format parsing would
// cost more than reading the song. The buffer is one page: a larger one wrote
// no faster and cost a fresh page of stack for every 4 KB of it.
class Output {
 public:
  ~Output() { Flush(); }
  Output& operator<<(std::string_view text) {
    Room(text.size());
    if (text.size() > sizeof buffer_) {
      std::fwrite(text.data(), 1, text.size(), stdout);
      return *this;
    }
    std::memcpy(buffer_ + used_, text.data(), text.size());
    used_ += text.size();
    return *this;
  }
  Output& operator<<(char c) {
    Room(1);
    buffer_[used_++] = c;
    return *this;
  }
  Output& operator<<(int64_t value) {
    Room(24);
    if (value >= 0 && value < 1000) {  // channels, data bytes, tracks: most numbers
      const unsigned v = static_cast<unsigned>(value);
      if (v >= 100) buffer_[used_++] = static_cast<char>('0' + v / 100);
      if (v >= 10) buffer_[used_++] = static_cast<char>('0' + v / 10 % 10);
      buffer_[used_++] = static_cast<char>('0' + v % 10);
      return *this;
    }
    used_ = static_cast<size_t>(std::to_chars(buffer_ + used_, buffer_ + sizeof buffer_, value).ptr - buffer_);
    return *this;
  }
  Output& operator<<(int32_t value) { return *this << int64_t{value}; }
  Output& Hex(const uint8_t* bytes, size_t n) {
    static const char kDigits[] = "0123456789abcdef";
    while (n > 0) {
      const size_t chunk = std::min(n, sizeof buffer_ / 4);
      Room(2 * chunk);
      for (size_t i = 0; i < chunk; ++i) {
        buffer_[used_++] = kDigits[bytes[i] >> 4];
        buffer_[used_++] = kDigits[bytes[i] & 15];
      }
      bytes += chunk;
      n -= chunk;
    }
    return *this;
  }
  void Flush() {
    if (used_ > 0) std::fwrite(buffer_, 1, used_, stdout);
    used_ = 0;
  }

 private:
  void Room(size_t n) {
    if (used_ + n > sizeof buffer_) Flush();
  }

  char buffer_[1 << 12];
  size_t used_ = 0;
};

void PrintEvent(Output& out, const TORMidiEvent& e, bool withDuration) {
  out << e.Track << ',' << e.AbsoluteTicks << ',' << e.Time << ',';
  if (e.IsChannel) {
    out << "ch,";
    out.Hex(&e.Status, 1) << ',' << int32_t{e.Channel} << ',' << int32_t{e.Data1} << ',' << int32_t{e.Data2};
    if (withDuration && e.Status == kNoteOn) out << ",dur=" << e.Duration;
  } else if (e.Meta->Type == kMetaSysEx) {
    out << "sysex," << int32_t{e.Meta->Complete ? 1 : 0} << ',' << e.Meta->Length() << ',';
    out.Hex(e.Meta->Data.data(), e.Meta->Data.size());
  } else {
    out << "meta," << int32_t{e.Meta->Type} << ',' << e.Meta->Length() << ',';
    out.Hex(e.Meta->Data.data(), e.Meta->Data.size());
  }
  out << '\n';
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
    Output out;
    out << "load " << result << ' ' << file.ErrorCode;
    if (!file.ErrorText.empty()) out << ' ' << std::string_view(file.ErrorText.c_str());
    out << "\nheader " << int32_t{file.Header.Format} << ' ' << int32_t{file.Header.NumTracks} << ' '
        << int32_t{file.Header.Division} << '\n';
    if (option == "--merged") {
      for (const TORMidiEvent* e : file.Events) PrintEvent(out, *e, true);
    } else {
      for (const auto& track : file.Tracks)
        for (const auto& e : track->Events) PrintEvent(out, e, false);
    }
    out << "length " << file.Length << "\nlyric " << file.LyricTrack << ' ' << int32_t{file.LyricKind} << '\n';
    out << "melody " << int32_t{file.MelodyFound ? 1 : 0} << ' ' << file.MelodyTrack << ' ' << file.MelodyChannel << '\n';
    for (const auto& line : file.InfoLines) out << "info " << std::string_view(line.c_str()) << '\n';
  } catch (const Exception& e) {
    std::fprintf(stderr, "midi_dump: %s\n", e.Message().c_str());
    return 1;
  }
  return 0;
}
