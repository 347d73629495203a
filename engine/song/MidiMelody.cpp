// Finding the sung melody: the track and channel whose notes line up with the
// lyric syllables, one note (or two) per syllable.
//
// Notes within 300 ms after a syllable (or, failing that, before one) are
// associated with it. Each track-and-channel pair is then judged by how many
// syllables it gives exactly one note, or one to three, or one or more. A
// track named like "Melody" with enough notes on one channel overrides it.
//
// Shares are single-precision, as the stored choices of existing catalogues
// were computed that way; comparisons are against double constants.
#include <algorithm>
#include <array>
#include <cctype>
#include <span>

#include "engine/song/MidiFile.h"

namespace {

constexpr int32_t kAssociationWindowMs = 300;
constexpr int32_t kNamedChannelNotesNeeded = 10;  // more than this many
constexpr double kMinNotesPerSyllable = 0.1;
constexpr double kMaxNotesPerSyllable = 2.5;
constexpr double kMaxUnsungShare = 0.1;
constexpr double kGoodShare = 0.8;

bool NamesMelodyTrack(const TORMidiEvent& event) {
  if (!event.IsMetaOfType(kMetaTrackName)) return false;
  std::string name;
  event.Meta->GetText(name);
  for (auto& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name.size() >= 5 && name[0] == 'M' && name.compare(2, 3, "LOD") == 0;
}

// The part an event of the merged list plays in the association.
enum : uint8_t {
  kNotCandidate,
  kSyllable,      // a syllable at the time of an earlier one
  kSyllableKept,  // the first syllable of its time
  kNote,          // a sounding note not associated
  kNoteAfter,     // associated with the syllable before it
  kNoteBefore,    // associated with the syllable after it
};

// The associated events in the order a stable sort of the forward walk's
// list followed by the backward walk's would give: merged order, and among
// events that order leaves equal (they lie side by side in the merged list),
// the forward walk's first, then the backward walk's in the order that walk
// met them (reversed).
std::vector<TORMidiEvent*> AssociationList(std::span<TORMidiEvent* const> events, const std::vector<uint8_t>& role) {
  auto forward = [&](size_t i) { return role[i] == kSyllableKept || role[i] == kNoteAfter; };
  auto backward = [&](size_t i) { return role[i] == kNoteBefore; };
  std::vector<TORMidiEvent*> list;
  list.reserve(static_cast<size_t>(std::count_if(role.begin(), role.end(), [](uint8_t r) {
    return r == kSyllableKept || r == kNoteAfter || r == kNoteBefore;
  })));
  for (size_t i = 0; i < events.size();) {
    size_t end = i + 1;
    while (end < events.size() && CompareMidiEvents(*events[end], *events[i]) == 0) ++end;
    for (size_t k = i; k < end; ++k)
      if (forward(k)) list.push_back(events[k]);
    for (size_t k = end; k-- > i;)
      if (backward(k)) list.push_back(events[k]);
    i = end;
  }
  return list;
}

// Counters of one track-and-channel pair.
struct Pair {
  int32_t track;
  int32_t channel;
  int32_t notes = 0;                 // note-ons associated with syllables
  int32_t run = 0;                   // notes since the last syllable
  std::array<int32_t, 4> runs{};     // syllables followed by 0, 1, 2, 3+ notes
};

int32_t PairKey(const TORMidiEvent& e) { return e.Track * 16 + e.Channel; }

float Share(int32_t count, int32_t syllables) {
  return static_cast<float>(count) / static_cast<float>(syllables);
}

}  // namespace

void TMidiFile::FindMelody() {
  MelodyFound = false;
  MelodyTrack = -1;
  MelodyChannel = -1;
  if (LyricTrack < 0) return;

  // What each event of the merged list is to the search: syllables and
  // sounding notes are candidates; a track name may name the melody.
  std::vector<uint8_t> role(Events.size(), kNotCandidate);
  int32_t namedTrack = -1;
  for (size_t i = 0; i < Events.size(); ++i) {
    const TORMidiEvent& event = *Events[i];
    if (IsLyricEvent(event) && event.Meta->Data[0] != 0) {
      role[i] = kSyllable;
    } else if (event.IsSoundingNoteOn()) {
      role[i] = kNote;
    } else if (namedTrack < 0 && NamesMelodyTrack(event)) {
      namedTrack = event.Track;
    }
  }

  int32_t namedChannel = -1;
  if (namedTrack >= 0) {
    std::array<int32_t, 16> perChannel{};
    for (size_t i = 0; i < Events.size(); ++i)
      if (role[i] == kNote && Events[i]->Track == namedTrack) ++perChannel[Events[i]->Channel & 0x0F];
    auto most = std::max_element(perChannel.begin(), perChannel.end());
    if (*most > kNamedChannelNotesNeeded) namedChannel = static_cast<int32_t>(most - perChannel.begin());
  }

  // Associate notes with syllables: first those shortly after a syllable
  // (one syllable per time), then, of the rest, those shortly before one.
  int64_t last = -1;
  for (size_t i = 0; i < Events.size(); ++i) {
    const int32_t time = Events[i]->Time;
    if (role[i] == kSyllable) {
      if (time != last) {
        last = time;
        role[i] = kSyllableKept;
      }
    } else if (role[i] == kNote && last != -1 && time - last <= kAssociationWindowMs) {
      role[i] = kNoteAfter;
    }
  }
  last = -1;
  for (size_t i = Events.size(); i-- > 0;) {
    const int32_t time = Events[i]->Time;
    if (role[i] == kSyllable || role[i] == kSyllableKept) {
      last = time;
    } else if (role[i] == kNote && last != -1 && last - time <= kAssociationWindowMs) {
      role[i] = kNoteBefore;
    }
  }
  std::vector<TORMidiEvent*> associated = AssociationList(Events, role);

  const auto syllables = static_cast<int32_t>(
      std::count_if(associated.begin(), associated.end(), [](const TORMidiEvent* e) { return !e->IsChannel; }));
  if (syllables > 0) ChooseMelody(associated, syllables);

  if (namedTrack >= 0 && namedChannel >= 0) {
    MelodyFound = true;
    MelodyTrack = namedTrack;
    MelodyChannel = namedChannel;
  }
}

void TMidiFile::ChooseMelody(std::vector<TORMidiEvent*>& associated, int32_t syllables) {
  // The pairs met, in track order and channel order within a track, found
  // through a table by track and channel.
  std::vector<int32_t> slotOf(Tracks.size() * 16, -1);
  for (const TORMidiEvent* e : associated)
    if (e->IsChannel) slotOf[static_cast<size_t>(PairKey(*e))] = 0;
  std::vector<Pair> pairs;
  for (size_t key = 0; key < slotOf.size(); ++key) {
    if (slotOf[key] < 0) continue;
    slotOf[key] = static_cast<int32_t>(pairs.size());
    pairs.push_back({static_cast<int32_t>(key / 16), static_cast<int32_t>(key % 16)});
  }
  auto pairOf = [&](const TORMidiEvent& e) -> Pair& {
    return pairs[static_cast<size_t>(slotOf[static_cast<size_t>(PairKey(e))])];
  };
  for (const TORMidiEvent* e : associated)
    if (e->IsChannel) ++pairOf(*e).notes;

  // A pair with far fewer or far more notes than syllables is not the melody.
  for (auto& pair : pairs) {
    float ratio = Share(pair.notes, syllables);
    if (ratio < kMinNotesPerSyllable || ratio > kMaxNotesPerSyllable) pair.notes = 0;
  }
  associated.erase(std::remove_if(associated.begin(), associated.end(),
                                  [&](const TORMidiEvent* e) { return e->IsChannel && pairOf(*e).notes == 0; }),
                   associated.end());
  std::vector<Pair*> active;
  for (auto& pair : pairs)
    if (pair.notes > 0) active.push_back(&pair);

  // Count, for every syllable, how many notes each pair played since the one before.
  for (size_t i = 0; i < associated.size(); ++i) {
    const TORMidiEvent* e = associated[i];
    if (!e->IsChannel || i + 1 == associated.size()) {
      for (Pair* pair : active) {
        ++pair->runs[static_cast<size_t>(std::min(pair->run, 3))];
        pair->run = 0;
      }
    }
    if (e->IsChannel) ++pairOf(*e).run;
  }

  // Best: a pair that leaves few syllables unsung and gives most of them one
  // note; failing that, one to two notes; failing that, any number.
  const Pair* choice = nullptr;
  float best = 0;
  for (const Pair* pair : active) {
    float share = Share(pair->runs[1], syllables);
    if (Share(pair->runs[0], syllables) <= kMaxUnsungShare && share >= best) {
      choice = pair;
      best = share;
    }
  }
  for (int widest = 2; widest <= 3 && best < kGoodShare; ++widest) {
    best = 0;
    for (const Pair* pair : active) {
      int32_t count = 0;
      for (int k = 1; k <= widest; ++k) count += pair->runs[static_cast<size_t>(k)];
      float share = Share(count, syllables);
      if (share >= best) {
        choice = pair;
        best = share;
      }
    }
  }
  if (choice) {
    MelodyFound = true;
    MelodyTrack = choice->track;
    MelodyChannel = choice->channel;
  }
}
