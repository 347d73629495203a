// The desktop's opener replaced for a test: the stand-in program (built as
// fake_opener, its path in FAKE_OPENER) goes first on PATH as xdg-open and
// writes what it was asked to open into a log, so that a test sees which
// page or help topic the program opened.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/core/Files.h"
#include "services/UrlLauncher.h"
#include "tests/support/TestSupport.h"

class TStandInOpener {
 public:
  TStandInOpener() {
    savedPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    EXPECT_EQ(::symlink(FAKE_OPENER, bin_.file("xdg-open").c_str()), 0);
    ::setenv("PATH", (bin_.path() + ":" + savedPath_).c_str(), 1);
    ::setenv("LARKSPUR_FAKE_OPENER_LOG", Log().c_str(), 1);
  }
  ~TStandInOpener() {
    ::setenv("PATH", savedPath_.c_str(), 1);
    ::unsetenv("LARKSPUR_FAKE_OPENER_LOG");
  }
  TStandInOpener(const TStandInOpener&) = delete;
  TStandInOpener& operator=(const TStandInOpener&) = delete;

  std::string Log() const { return bin_.file("opener.log"); }
  // Forgets what was opened so far.
  void Forget() const { ::unlink(Log().c_str()); }
  // The address opened since the last Forget, once every launch has ended;
  // "" when nothing was opened within ten seconds. The opener runs in
  // another process, in real time.
  std::string OpenedAddress() const {
    for (int waited = 0; waited < 10000; waited += 5) {
      const std::string all = FileExists(Log()) ? testsupport::ReadFile(Log()) : std::string();
      const size_t at = all.find("arg ");
      if (at != std::string::npos && USdkUrlLauncher::Running() == 0)
        return all.substr(at + 4, all.find('\n', at) - at - 4);
      ::usleep(5000);
    }
    return "";
  }
  // Whether anything was handed to the opener since the last Forget: a
  // launch still waits for it, or it has written its log.
  bool AnythingOpened() const { return USdkUrlLauncher::Running() > 0 || FileExists(Log()); }

 private:
  testsupport::TempDir bin_;
  std::string savedPath_;
};
