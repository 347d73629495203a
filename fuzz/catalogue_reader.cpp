// Fuzz target: a catalogue file of arbitrary bytes, opened as the programs
// open it. Whatever the file held, once it is open it must be sound (repaired
// when it was damaged, never left only to be read): opened
// again it reads the same songs and needs no repair; and what WriteAll makes
// of it reads back the same.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/catalogue/EntryCollection.h"
#include "platform/core/Files.h"

namespace {

// A fresh folder for one run, in memory when the machine offers one: the
// catalogue forces its writes to the disk, which would make each run slow.
class RunFolder {
 public:
  RunFolder() : path_((DirectoryExists("/dev/shm") ? "/dev/shm" : "/tmp") + std::string("/fuzz-catalogue-XXXXXX")) {
    if (!mkdtemp(path_.data())) std::abort();
  }
  ~RunFolder() {
    for (const char* name : {"/jukebox.dat", "/jukebox.dat.bad", "/jukebox.001_TMP"}) DeleteFile(path_ + name);
    RemoveDir(path_);
  }
  std::string File(const char* name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::vector<uint64_t> Keys(UMidiEntryCollection& catalogue) {
  std::vector<uint64_t> keys;
  for (int32_t i = 0; i < catalogue.Count(); ++i) keys.push_back(catalogue.Item(i)->Key());
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RunFolder folder;
  const std::string path = folder.File("jukebox.dat");
  {
    TFileStream file(path, fmCreate);
    file.Write(data, static_cast<int64_t>(size));
  }
  std::vector<uint64_t> keys;
  {
    UMidiEntryCollection catalogue;
    catalogue.Open(path);
    if (catalogue.ReadOnly()) std::abort();  // nothing here keeps a repair from being made
    keys = Keys(catalogue);
    TMemoryStream all;
    catalogue.WriteAll(all);
    all.SetPosition(0);
    UMidiEntryCollection copy;
    if (copy.LoadIndex(all) != catalogue.Count() || Keys(copy) != keys) std::abort();
  }
  DeleteFile(path + ".bad");
  UMidiEntryCollection again;
  again.Open(path);
  if (Keys(again) != keys || FileExists(path + ".bad")) std::abort();
  return 0;
}
