// A fresh folder under the temporary folder for one benchmark, removed with
// all it holds.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class TBenchFolder {
 public:
  TBenchFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "larkspur-bench-XXXXXX").string();
    if (!mkdtemp(name.data())) std::abort();
    path_ = name;
  }
  ~TBenchFolder() { std::filesystem::remove_all(path_); }
  TBenchFolder(const TBenchFolder&) = delete;
  TBenchFolder& operator=(const TBenchFolder&) = delete;

  // The path of name in the folder.
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};
