// Fuzz target: a skin pack file of arbitrary bytes is opened the way the
// program opens a skin, and every entry it lists is read back, with the main
// picture and the ini text, and every picture is loaded. Every listed entry
// must lie inside the file and read back whole.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Files.h"
#include "services/SkinPack.h"

namespace {

std::string& FolderOfTheRun() {
  static std::string folder;
  return folder;
}

// One program folder for the whole run, with the pack file in it; removed
// when the run ends.
const std::string& ProgramFolder() {
  std::string& folder = FolderOfTheRun();
  if (folder.empty()) {
    char pattern[] = "/tmp/larkspur-fuzz-skin-XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::abort();
    folder = std::string(pattern) + "/";
    ForceDirectories(folder + "data/skins");
    SetProgramPathOverride(folder + "Larkspur");
    std::atexit([] { std::filesystem::remove_all(FolderOfTheRun()); });
  }
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string pack = ProgramFolder() + "data/skins/fuzz.skin";
  FILE* file = std::fopen(pack.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);

  TSkinPack skin(ProgramFolder() + "data/tmp");
  if (!skin.Open("fuzz", false)) std::abort();
  for (const TSkinPackEntry& entry : skin.Entries()) {
    if (entry.Offset < 0 || entry.Size < 0 || entry.Offset + entry.Size > int64_t(size)) std::abort();
    std::unique_ptr<TStream> bytes = skin.GetStream(entry.Name);
    if (!bytes || bytes->Size() < 0 || bytes->Size() > int64_t(size)) std::abort();
  }
  if (std::unique_ptr<TStream> main = skin.GetMainBitmapStream(); main && main->Size() > int64_t(size)) std::abort();
  skin.GetIni("skin.ini");
  // Every picture through the bounded loaders: a damaged one is refused, never raised.
  skin.CheckPictures();
  skin.Close();
  return 0;
}
