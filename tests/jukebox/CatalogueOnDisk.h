// The songs a catalogue file holds on disk at this moment, while a program
// may still hold it open. The holder's lock keeps other catalogues from
// opening the file, not its bytes from being read: they are copied aside
// and the copy is opened by a new reader, so a test sees what a crash at
// this moment would leave, before any save at a close could add to it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/catalogue/EntryCollection.h"
#include "tests/support/TestSupport.h"

// Every song record the open catalogue holds, in its order.
inline std::vector<TMidiEntry> SongsOf(UMidiEntryCollection& catalogue) {
  std::vector<TMidiEntry> songs;
  for (int32_t i = 0; i < catalogue.Count(); ++i)
    if (TMidiEntry* entry = catalogue.Item(i)->GetEntry(*catalogue.GetStream())) songs.push_back(*entry);
  return songs;
}

inline std::vector<TMidiEntry> SongsOnDiskNow(const std::string& cataloguePath) {
  testsupport::TempDir aside;
  const std::string copy = aside.file("catalogue.dat");
  testsupport::WriteFile(copy, testsupport::ReadFile(cataloguePath));
  UMidiEntryCollection reader;
  reader.Open(copy);
  EXPECT_FALSE(reader.Repaired()) << "the catalogue on disk is damaged";
  return SongsOf(reader);
}
