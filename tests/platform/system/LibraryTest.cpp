#include "platform/system/Library.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>

#include "platform/core/Files.h"
#include "tests/support/TestSupport.h"

namespace {

// Loads a library for one test and frees it afterwards.
class TLoaded {
 public:
  explicit TLoaded(const std::string& path) : module_(LoadLibraryA(path)) {}
  ~TLoaded() { FreeLibrary(module_); }
  HMODULE get() const { return module_; }

 private:
  HMODULE module_;
};

}  // namespace

TEST(Library, LoadsOnlyFromAnAbsolutePath) {
  TLoaded absolute(LOC_STUB_FULL);
  EXPECT_NE(absolute.get(), nullptr);

  const std::string folder = ExtractFilePath(LOC_STUB_FULL);
  const std::string saved = GetCurrentDir();
  ASSERT_TRUE(SetCurrentDir(folder));
  EXPECT_EQ(LoadLibraryA(ExtractFileName(LOC_STUB_FULL)), nullptr);
  EXPECT_EQ(LoadLibraryA("./" + ExtractFileName(LOC_STUB_FULL)), nullptr);
  SetCurrentDir(saved);
  EXPECT_EQ(LoadLibraryA(""), nullptr);
  EXPECT_EQ(LoadLibraryA("/nonexistent/LarkspurLoc.so"), nullptr);
}

TEST(Library, FindsExportedFunctionsByName) {
  TLoaded library(LOC_STUB_FULL);
  ASSERT_NE(library.get(), nullptr);
  auto update2 = reinterpret_cast<int (*)(int)>(GetProcAddress(library.get(), "_DLLUpdate2"));
  ASSERT_NE(update2, nullptr);
  EXPECT_EQ(update2(13), 2);
  EXPECT_EQ(GetProcAddress(library.get(), "NoSuchFunction"), nullptr);
  EXPECT_EQ(GetProcAddress(nullptr, "_DLLUpdate2"), nullptr);
  EXPECT_FALSE(FreeLibrary(nullptr));
}

TEST(Library, LoadStringCopiesAtMostLimitMinusOneBytesAndAZero) {
  TLoaded library(LOC_STUB_FULL);
  ASSERT_NE(library.get(), nullptr);
  struct Case { unsigned id; int limit; int count; const char* text; };
  const Case cases[] = {
      {1003, 64, 10, "short text"},  // whole
      {1003, 11, 10, "short text"},  // exactly room for it and the zero
      {1003, 6, 5, "short"},         // cut
      {1003, 1, 0, ""},              // room for the zero only
      {9999, 64, 0, ""},             // no such string
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " limit " + std::to_string(c.limit));
    char buffer[80];
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    EXPECT_EQ(LoadStringA(library.get(), c.id, buffer, c.limit), c.count);
    EXPECT_STREQ(buffer, c.text);
    EXPECT_EQ(buffer[c.limit], 'x');  // nothing written past the limit
  }
  char untouched = 'x';
  EXPECT_EQ(LoadStringA(library.get(), 1003, &untouched, 0), 0);
  EXPECT_EQ(untouched, 'x');
}

TEST(Library, ALibraryWithoutItsStringFunctionHasNoStrings) {
  TLoaded library(LOC_STUB_NO_STRINGS);
  ASSERT_NE(library.get(), nullptr);
  char buffer[16] = "x";
  EXPECT_EQ(LoadStringA(library.get(), 1003, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(LoadStringA(nullptr, 1003, buffer, sizeof buffer), 0);
}

// What an interrupted copy or a disk that filled up during installation
// leaves: a library whose loadable segments reach past the end of the file.
// Loading one maps those segments all the same and dies of SIGBUS at the
// first touch; it must be refused like a file that does not load.
TEST(Library, ACutShortLibraryIsRefusedBeforeLoading) {
  const std::string whole = testsupport::ReadFile(LOC_STUB_FULL);
  ASSERT_GT(whole.size(), 3u * 4096) << "a library larger than its first page";
  testsupport::TempDir dir;
  const size_t cuts[] = {4096, whole.size() / 2, 64};
  for (size_t cut : cuts) {
    SCOPED_TRACE("cut to " + std::to_string(cut) + " of " + std::to_string(whole.size()) + " bytes");
    const std::string path = dir.file("cut-" + std::to_string(cut) + ".so");
    testsupport::WriteFile(path, whole.substr(0, cut));
    EXPECT_EQ(LoadLibraryA(path), nullptr);
  }
  const std::string copy = dir.file("whole.so");
  testsupport::WriteFile(copy, whole);
  TLoaded library(copy);
  EXPECT_NE(library.get(), nullptr) << "a whole copy loads";
}

// A named pipe in a library's place would keep the loader waiting for a
// writer for good: it is not a library file.
TEST(Library, ANamedPipeIsRefusedWithoutWaiting) {
  testsupport::TempDir dir;
  const std::string path = dir.file("LarkspurLoc.so");
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  auto load = std::async(std::launch::async, [&] { return LoadLibraryA(path); });
  // Only a regression waits here; then a writer that closes at once ends
  // the wait so that the test fails instead of hanging.
  if (load.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
    ADD_FAILURE() << "LoadLibraryA waits on a named pipe";
    ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
  }
  EXPECT_EQ(load.get(), nullptr);
}
