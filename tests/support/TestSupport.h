// Small helpers shared by the unit tests: fixture and output folders,
// temporary folders that clean up after themselves, whole-file reads and writes,
// environment variables set for a scope.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace testsupport {

// tests/data in the source tree.
std::string DataDir();
// The build tree's test-output folder, created on first use; tests write
// pictures and logs meant for a human to look at here.
std::string OutputDir();

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string file(std::string_view name) const;

 private:
  std::string path_;
};

void WriteFile(const std::string& path, std::string_view bytes);
std::string ReadFile(const std::string& path);

// Sets an environment variable for the life of the object.
class TScopedEnv {
 public:
  TScopedEnv(const char* name, const std::string& value);
  ~TScopedEnv();
  TScopedEnv(const TScopedEnv&) = delete;
  TScopedEnv& operator=(const TScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

}  // namespace testsupport
