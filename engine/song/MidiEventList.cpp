// The merged, time-sorted list of all events, the choice of the lyric track
// and the durations of the notes.
#include <algorithm>
#include <unordered_map>

#include "engine/song/MidiFile.h"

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

// Where an event goes among the events of its time: meta events first,
// then channel messages by channel, a note-off before other statuses.
uint32_t OrderWithinTime(const TORMidiEvent& e) {
  return e.IsChannel ? 1u + 2u * (e.Channel & 0x0Fu) + (e.Status == kNoteOff ? 0u : 1u) : 0u;
}

// The merged order as one number: the time, then the order within it.
uint64_t OrderKey(const TORMidiEvent& e) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(e.Time)) << 8) | OrderWithinTime(e);
}

// Sorts the events of one time by their order within it, keeping the order
// they came in among equals. Most times hold a few events already in order.
void SortTimeGroup(TORMidiEvent** first, TORMidiEvent** last) {
  auto before = [](const TORMidiEvent* a, const TORMidiEvent* b) { return OrderWithinTime(*a) < OrderWithinTime(*b); };
  if (std::is_sorted(first, last, before)) return;
  if (last - first > 32) {
    std::stable_sort(first, last, before);
    return;
  }
  for (TORMidiEvent** i = first + 1; i < last; ++i) {
    TORMidiEvent* moving = *i;
    TORMidiEvent** j = i;
    for (; j > first && before(moving, *(j - 1)); --j) *j = *(j - 1);
    *j = moving;
  }
}

// The next unmerged event of a track; key: its time, then the track's position.
struct TrackHead {
  uint64_t key;
  TORMidiEvent* next;
  TORMidiEvent* end;
  uint64_t track;
};

uint64_t HeadKey(const TORMidiEvent& e, uint64_t track) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(e.Time)) << 32) | track;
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
  Events = decltype(Events)(TBulkAllocator<TORMidiEvent*>(eventMemory_));
  LyricTrack = -1;
  size_t total = 0;
  for (auto& track : Tracks) total += track->Events.size();
  Events.reserve(total);
  for (auto& track : Tracks) {
    track->ClearCounters();
    for (auto& event : track->Events) CountEvent(*track, event);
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

  MergeTracks();
}

// Each track's times only grow, so the merged list is a merge of the tracks
// by time (track order among equal times, as a stable sort of the tracks one
// after the other would leave them); then the events of each time are put in
// their order within it.
void TMidiFile::MergeTracks() {
  std::vector<TrackHead> heads;
  heads.reserve(Tracks.size());
  for (size_t t = 0; t < Tracks.size(); ++t) {
    auto& events = Tracks[t]->Events;
    if (!events.empty()) heads.push_back({HeadKey(events.front(), t), events.data(), events.data() + events.size(), t});
  }
  auto later = [](const TrackHead& a, const TrackHead& b) { return a.key > b.key; };
  std::make_heap(heads.begin(), heads.end(), later);
  while (!heads.empty()) {
    std::pop_heap(heads.begin(), heads.end(), later);
    TrackHead& head = heads.back();
    // Everything of this track that comes before the next track's head.
    const uint64_t limit = heads.size() > 1 ? heads.front().key : UINT64_MAX;
    do {
      Events.push_back(head.next++);
    } while (head.next != head.end && HeadKey(*head.next, head.track) < limit);
    if (head.next == head.end) {
      heads.pop_back();
    } else {
      head.key = HeadKey(*head.next, head.track);
      std::push_heap(heads.begin(), heads.end(), later);
    }
  }
  for (size_t i = 0; i < Events.size();) {
    size_t j = i + 1;
    while (j < Events.size() && Events[j]->Time == Events[i]->Time) ++j;
    if (j - i > 1) SortTimeGroup(&Events[i], &Events[j]);
    i = j;
  }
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
