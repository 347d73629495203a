// A fresh folder under /tmp for one benchmark, removed with all it holds.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

struct TBenchFolder {
  TBenchFolder() {
    char pattern[] = "/tmp/larkspur-bench-import-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~TBenchFolder() { std::filesystem::remove_all(path); }
  TBenchFolder(const TBenchFolder&) = delete;
  TBenchFolder& operator=(const TBenchFolder&) = delete;
  std::string path;
};
