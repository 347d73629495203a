/*
 * Implements the test helpers with std::filesystem and POSIX calls. Failing to make a temporary
 * folder, or to read or write a file, throws std::runtime_error.
 */
#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testsupport {

std::string DataDir() { return LARKSPUR_TEST_DATA_DIR; }

std::string OutputDir() {
  const char* env = std::getenv("LARKSPUR_TEST_OUTPUT");
  // An unset or empty LARKSPUR_TEST_OUTPUT falls back to the folder fixed at build time.
  std::string dir = env && *env ? env : LARKSPUR_TEST_OUTPUT_DIR;
  fs::create_directories(dir);
  return dir;
}

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "larkspur-test-XXXXXX").string();
  // mkdtemp rewrites the XXXXXX in place, so pattern then holds the folder it created.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string TempDir::file(std::string_view name) const {
  return path_ + "/" + std::string(name);
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// Keeps the caller's name pointer rather than a copy, so that string must outlive the object.
TScopedEnv::TScopedEnv(const char* name, const std::string& value) : name_(name) {
  if (const char* old = std::getenv(name)) saved_ = old;
  ::setenv(name, value.c_str(), 1);
}

// Puts back the saved value, or unsets the variable when it was not set before.
TScopedEnv::~TScopedEnv() {
  if (saved_)
    ::setenv(name_, saved_->c_str(), 1);
  else
    ::unsetenv(name_);
}

}  // namespace testsupport
