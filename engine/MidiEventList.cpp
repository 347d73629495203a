// The merged, time-sorted list of all events, the choice of the lyric track
// and the durations of the notes.
#include <algorithm>
#include <unordered_map>

#include "engine/MidiFile.h"

namespace {

// A track whose Lyric events number more than this carries the lyrics.
constexpr int32_t kLyricEventsNeeded = 10;
// Without one, the track with the most plain Text events does, from this many.
constexpr int32_t kTextEventsNeeded = 20;

void CountEvent(TMidiTrack& track, const TORMidiEvent& event) {
  if (event.IsNoteOn()) {
    ++track.NoteOnCount;
    ++track.NoteOnsPerChannel[event.Channel & 0x0F];
  } else if (event.IsMetaOfType(kMetaLyric)) {
    ++track.LyricCount;
  } else if (event.IsMetaOfType(kMetaText) && !event.Meta->Data.empty()) {
    if (event.Meta->Data[0] == '@')
      ++track.AtTextCount;
    else
      ++track.OtherTextCount;
  }
}

// The merged order as one number: the time, then meta events before channel
// messages, then the channel, then a note-off before other statuses.
uint64_t OrderKey(const TORMidiEvent& e) {
  uint64_t within = e.IsChannel ? 1u + 2u * (e.Channel & 0x0Fu) + (e.Status == kNoteOff ? 0u : 1u) : 0u;
  return (static_cast<uint64_t>(static_cast<uint32_t>(e.Time)) << 8) | within;
}

}  // namespace

int CompareMidiEvents(const TORMidiEvent& a, const TORMidiEvent& b) {
  const uint64_t x = OrderKey(a), y = OrderKey(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

bool TMidiFile::IsLyricEvent(const TORMidiEvent& event) const {
  if (event.IsChannel || !event.Meta || event.Track != LyricTrack) return false;
  uint8_t type = LyricKind == 1 ? kMetaLyric : kMetaText;
  return event.Meta->Type == type && !event.Meta->Data.empty() && event.Meta->Data[0] != '@';
}

std::string GetFileInfoLine(const TMidiFile& file, int i) {
  if (i < 0 || i >= static_cast<int>(file.InfoLines.size())) return {};
  return file.InfoLines[static_cast<size_t>(i)];
}

void TMidiFile::BuildEventList() {
  Events.clear();
  LyricTrack = -1;
  size_t total = 0;
  for (auto& track : Tracks) total += track->Events.size();
  Events.reserve(total);
  for (auto& track : Tracks) {
    track->ClearCounters();
    for (auto& event : track->Events) {
      Events.push_back(&event);
      CountEvent(*track, event);
    }
  }

  LyricKind = 0;
  for (auto& track : Tracks) {
    if (track->LyricCount > kLyricEventsNeeded) {
      LyricTrack = track->Index;
      LyricKind = 1;
      break;
    }
  }
  if (LyricTrack < 0) {
    int32_t best = -1;
    for (auto& track : Tracks) {
      if (track->OtherTextCount >= best) {
        best = track->OtherTextCount;
        if (best >= kTextEventsNeeded) LyricTrack = track->Index;
      }
    }
  }

  // Sorting the keys beside the pointers keeps the sort in cache.
  struct Keyed {
    uint64_t key;
    TORMidiEvent* event;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(Events.size());
  for (TORMidiEvent* e : Events) keyed.push_back({OrderKey(*e), e});
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  for (size_t i = 0; i < keyed.size(); ++i) Events[i] = keyed[i].event;
}

// A note-on lasts until the next release of the same note on the same track
// and channel in the merged list. Walking the list backwards keeps, for each
// note, the time of the nearest release after the current position.
void TMidiFile::ComputeDurations() {
  std::unordered_map<uint64_t, int32_t> nextRelease;
  for (auto it = Events.rbegin(); it != Events.rend(); ++it) {
    TORMidiEvent& event = **it;
    if (!event.IsChannel) continue;
    const bool noteOn = event.Status == kNoteOn;
    if (!noteOn && event.Status != kNoteOff) continue;
    const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(event.Track)) << 16) |
                         (uint64_t{event.Channel} << 8) | event.Data1;
    if (noteOn) {
      event.Duration = 0;
      if (event.Data2 > 0) {
        auto found = nextRelease.find(key);
        if (found != nextRelease.end()) event.Duration = found->second - event.Time;
      }
    }
    if (event.IsNoteRelease()) nextRelease[key] = event.Time;
  }
}
