// Song timing: every event's time in milliseconds, the song length and the
// "@T" information lines.
//
// Times are exact: an event's time is the floor of its true time in ms,
// computed in integers from a tempo map, so long songs do not drift. Files
// with several tracks (but format 2) share one tempo map built from the Set
// Tempo events of all tracks; a format 2 file or a file of one track times
// each track by its own tempo events. A tempo change applies from its own
// tick on, so every event at that tick still has the time the old tempo gives.
#include <algorithm>
#include <limits>

#include "engine/song/MidiFile.h"

namespace {

using Wide = unsigned __int128;

int32_t SaturatedMs(Wide ms) {
  constexpr auto kMax = static_cast<Wide>(std::numeric_limits<int32_t>::max());
  return ms > kMax ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(ms);
}

struct TempoChange {
  int64_t tick;
  int32_t tempo;
};

// Ticks to ms under a piecewise-constant tempo. A segment's start keeps the
// elapsed time exactly, in microseconds times the division.
class TempoMap {
 public:
  TempoMap(int32_t initialTempo, int32_t division) : division_(division) {
    segments_.push_back({0, initialTempo, 0});
  }

  // Changes must come in tick order; of several at one tick the last wins.
  void Add(int64_t tick, int32_t tempo) {
    Segment& last = segments_.back();
    if (tick <= last.tick) {
      last.tempo = tempo;
      return;
    }
    Wide elapsed = last.elapsed + static_cast<Wide>(tick - last.tick) * static_cast<Wide>(last.tempo);
    segments_.push_back({tick, tempo, elapsed});
  }

  // A cursor for ticks that only grow, as they do within a track.
  class Cursor {
   public:
    explicit Cursor(const TempoMap& map) : map_(map) {}
    int32_t Milliseconds(int64_t tick) {
      const auto& s = map_.segments_;
      if (at_ + 1 < s.size() && s[at_ + 1].tick <= tick) {
        auto next = std::upper_bound(s.begin() + static_cast<std::ptrdiff_t>(at_) + 1, s.end(), tick,
                                     [](int64_t t, const Segment& seg) { return t < seg.tick; });
        at_ = static_cast<size_t>(next - s.begin()) - 1;
      }
      const Segment& seg = s[at_];
      Wide elapsed = seg.elapsed + static_cast<Wide>(tick - seg.tick) * static_cast<Wide>(seg.tempo);
      return SaturatedMs(elapsed / (static_cast<Wide>(map_.division_) * 1000u));
    }

   private:
    const TempoMap& map_;
    size_t at_ = 0;
  };

 private:
  struct Segment {
    int64_t tick;
    int32_t tempo;
    Wide elapsed;
  };
  int32_t division_;
  std::vector<Segment> segments_;
};

bool TempoOf(const TORMidiEvent& event, int32_t& tempo) {
  return event.IsMetaOfType(kMetaSetTempo) && event.Meta->GetTempo(tempo);
}

// What an information line (a song's title, artist, third line) keeps of
// its text. The widest place one is shown, a row of the 800-pixel screen,
// holds some 200 characters; this leaves room for several bytes a character
// and cuts what a damaged or hostile file puts there, which every list row,
// search and catalogue record would otherwise carry and measure.
constexpr size_t kInfoLineBytes = 1024;

// The text after "@T" of an information event, cut to kInfoLineBytes.
bool InfoLineOf(const TORMidiEvent& event, std::string& line) {
  if (!event.IsMetaOfType(kMetaText)) return false;
  std::string text;
  event.Meta->GetText(text);
  if (text.compare(0, 2, "@T") != 0) return false;
  line = text.substr(2, kInfoLineBytes);
  return true;
}

}  // namespace

double TicksToSeconds(int64_t ticks, int16_t division, int32_t tempo) {
  if (division > 0) return static_cast<double>(ticks) * tempo / (division * 1000000.0);
  int framesPerSecond = -static_cast<int8_t>(static_cast<uint16_t>(division) >> 8);
  int ticksPerFrame = division & 0xFF;
  if (division == 0 || ticksPerFrame == 0) return 0.0;
  return static_cast<double>(ticks) / (framesPerSecond * ticksPerFrame);
}

void TMidiFile::ComputeTimes() {
  Length = 0;
  const int16_t division = Header.Division;
  if (division == 0) {
    for (auto& track : Tracks)
      for (auto& event : track->Events) event.Time = 0;
    return;
  }
  const bool sharedMap = Header.Format != 2 && Tracks.size() != 1;

  // Information lines: in the order a listener meets them (by tick, then
  // track, then file order) when the tracks play together; track by track
  // when they are independent.
  struct Line {
    int64_t tick;
    std::string text;
  };
  std::vector<Line> lines;
  for (auto& track : Tracks) {
    std::string text;
    for (auto& event : track->Events)
      if (InfoLineOf(event, text)) lines.push_back({event.AbsoluteTicks, text});
  }
  if (sharedMap)
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.tick < b.tick; });
  for (auto& line : lines) InfoLines.push_back(std::move(line.text));

  auto giveTimes = [this](auto&& timeOfTick) {
    for (auto& track : Tracks) {
      auto time = timeOfTick(*track);
      for (auto& event : track->Events) {
        event.Time = time(event.AbsoluteTicks);
        Length = std::max(Length, event.Time);
      }
    }
  };

  if (division < 0) {
    // SMPTE: a fixed number of ticks a second; tempo events change nothing.
    // No ticks per frame gives no time base: every time is 0.
    const int64_t framesPerSecond = -static_cast<int8_t>(static_cast<uint16_t>(division) >> 8);
    const int64_t ticksPerSecond = framesPerSecond * (division & 0xFF);
    giveTimes([ticksPerSecond](const TMidiTrack&) {
      return [ticksPerSecond](int64_t tick) {
        if (ticksPerSecond == 0) return int32_t{0};
        return SaturatedMs(static_cast<Wide>(tick) * 1000u / static_cast<Wide>(ticksPerSecond));
      };
    });
    return;
  }

  if (sharedMap) {
    // The tempo before the first change is the file's first tempo, wherever
    // it lies; changes take effect in tick order, track order within a tick.
    int32_t initial = kDefaultTempo;
    bool found = false;
    std::vector<TempoChange> changes;
    for (auto& track : Tracks) {
      for (auto& event : track->Events) {
        int32_t tempo = 0;
        if (!TempoOf(event, tempo)) continue;
        if (!found) initial = tempo;
        found = true;
        changes.push_back({event.AbsoluteTicks, tempo});
      }
    }
    std::stable_sort(changes.begin(), changes.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    TempoMap map(initial, division);
    for (const auto& change : changes) map.Add(change.tick, change.tempo);
    giveTimes([&map](const TMidiTrack&) {
      return [cursor = TempoMap::Cursor(map)](int64_t tick) mutable { return cursor.Milliseconds(tick); };
    });
    return;
  }

  // Each track alone, starting at the default tempo.
  std::vector<TempoMap> maps;
  maps.reserve(Tracks.size());
  for (auto& track : Tracks) {
    maps.emplace_back(kDefaultTempo, division);
    for (auto& event : track->Events) {
      int32_t tempo = 0;
      if (TempoOf(event, tempo)) maps.back().Add(event.AbsoluteTicks, tempo);
    }
  }
  giveTimes([&maps](const TMidiTrack& track) {
    return [cursor = TempoMap::Cursor(maps[static_cast<size_t>(track.Index)])](int64_t tick) mutable {
      return cursor.Milliseconds(tick);
    };
  });
}
