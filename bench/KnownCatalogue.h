// A catalogue file of songs that lie nowhere near the benchmark's own music
// folder: the songs an import is keyed against.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/catalogue/EntryCollection.h"
#include "platform/core/Stream.h"

inline void WriteKnownCatalogue(const std::string& path, int count) {
  UMidiEntryCollection songs;
  for (int i = 0; i < count; ++i) {
    auto entry = std::make_unique<TMidiEntry>();
    entry->FileSize = 1000000 + i;
    entry->Crc = uint32_t(i) * 2246822519u;
    entry->Title = "Known song " + std::to_string(i);
    entry->Locations.push_back("/srv/karaoke/" + entry->Title + ".mid");
    songs.Add(std::make_unique<TMidiMemoryEntry>(entry->FileSize, entry->Crc, std::move(entry)));
  }
  TFileStream file(path, fmCreate);
  songs.WriteAll(file);
}
