// Song entries, records and streams for the block, record and catalogue tests.
#pragma once

#include <memory>
#include <string>

#include "engine/catalogue/MidiEntry.h"
#include "platform/core/Stream.h"

namespace song_test {

// A memory stream holding the bytes, positioned at its start.
inline TMemoryStream StreamOf(const std::string& bytes) {
  TMemoryStream stream;
  stream.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
  stream.SetPosition(0);
  return stream;
}

inline std::unique_ptr<TMidiEntry> MakeEntry(int32_t fileSize, uint32_t crc, const std::string& title = "Song",
                                             const std::string& location = "") {
  auto entry = std::make_unique<TMidiEntry>();
  entry->FileSize = fileSize;
  entry->Crc = crc;
  entry->Title = title;
  entry->Artist = "Artist of " + title;
  entry->Length = 1000 + fileSize % 1000;
  entry->Category = 1;
  entry->Locations.push_back(location.empty() ? "/music/" + title + ".mid" : location);
  return entry;
}

inline std::string RecordBytes(const TMidiEntry& entry) {
  TMemoryStream stream;
  entry.SaveToStream(stream);
  return std::string(reinterpret_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

}  // namespace song_test
