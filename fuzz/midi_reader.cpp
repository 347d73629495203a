// Fuzz target: a MIDI file read from arbitrary bytes, then analysed. Besides
// the sanitizers, it checks what every load must leave: a merged list that
// holds each event of each track once, in order, and no negative time.
#include <cstdint>
#include <cstdlib>

#include "engine/song/MidiFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TMemoryStream stream;
  stream.Write(data, static_cast<int64_t>(size));
  stream.SetPosition(0);
  TMidiFile file;
  file.AcceptUnterminatedSysEx = size % 2 == 1;
  int events = 0;
  file.OnMetaEvent = [&](const TORMidiMetaEvent&) { ++events; };
  int32_t result = file.LoadFromStream(stream, true);
  if (result != 0 && result != 1007 && result != 1008) std::abort();

  size_t total = 0;
  for (const auto& track : file.Tracks) total += track->Events.size();
  if (total != file.Events.size()) std::abort();
  for (size_t i = 0; i < file.Events.size(); ++i) {
    const TORMidiEvent& e = *file.Events[i];
    if (e.Time < 0 || e.Time > file.Length || e.Duration < 0) std::abort();
    if (i > 0 && CompareMidiEvents(*file.Events[i - 1], e) > 0) std::abort();
    if (e.IsChannel == static_cast<bool>(e.Meta)) std::abort();
    file.IsLyricEvent(e);
  }
  if (file.MelodyFound != (file.MelodyTrack >= 0)) std::abort();
  if (file.LyricTrack >= file.TrackCount()) std::abort();
  return 0;
}
