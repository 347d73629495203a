// Fuzz target: an archive of arbitrary bytes is unpacked the way the import
// tool unpacks a download. Whatever it holds, only regular files appear, all
// in the target folder, no temporary file stays, and nothing beside the
// target folder changes.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "importtool/SampleArchive.h"

namespace {

namespace fs = std::filesystem;

std::string& FolderOfTheRun() {
  static std::string folder;
  return folder;
}

// One folder for the whole run: "default/" the target, "victim.mid" and the
// link "default/link.mid" to it the things an archive must not reach.
const std::string& RunFolder() {
  std::string& folder = FolderOfTheRun();
  if (folder.empty()) {
    char pattern[] = "/tmp/larkspur-fuzz-unpack-XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::abort();
    folder = std::string(pattern) + "/";
    fs::create_directories(folder + "default");
    std::ofstream(folder + "victim.mid") << "precious";
    std::atexit([] { fs::remove_all(FolderOfTheRun()); });
  }
  return folder;
}

void CheckTarget(const std::string& target) {
  for (const fs::directory_entry& e : fs::directory_iterator(target)) {
    const std::string name = e.path().filename().string();
    if (name == "default.zip" || name == "link.mid") continue;
    if (e.is_symlink() || !e.is_regular_file() || name.rfind(".unpack-", 0) == 0) std::abort();
  }
  for (const fs::directory_entry& e : fs::directory_iterator(RunFolder())) {
    const std::string name = e.path().filename().string();
    if (name != "default" && name != "victim.mid") std::abort();
  }
  std::ifstream victim(RunFolder() + "victim.mid");
  std::string kept;
  std::getline(victim, kept);
  if (kept != "precious") std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string target = RunFolder() + "default";
  fs::remove_all(target);
  fs::create_directories(target);
  fs::create_symlink("../victim.mid", target + "/link.mid");
  const std::string archive = target + "/default.zip";
  FILE* file = std::fopen(archive.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);

  const TUnpackResult result = UnpackArchiveFlat(archive, target);
  if (result.written < 0 || result.skipped < 0) std::abort();
  CheckTarget(target);
  return 0;
}
