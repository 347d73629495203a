#include "services/UrlLauncher.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "platform/core/Files.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/ProgramLog.h"
#include "platform/core/Stream.h"
#include "platform/system/ChildOutputLog.h"
#include "platform/system/InstanceMarker.h"
#include "services/HelpViewer.h"
#include "services/PageNotice.h"
#include "tests/support/TestSupport.h"

using testsupport::ReadFile;
using testsupport::TempDir;

namespace {

// Puts the fake opener first on PATH as xdg-open, recording into log().
class LauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedPath_ = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    ASSERT_EQ(::symlink(FAKE_OPENER, bin_.file("xdg-open").c_str()), 0);
    ::setenv("PATH", (bin_.path() + ":" + savedPath_).c_str(), 1);
    ::setenv("LARKSPUR_FAKE_OPENER_LOG", log().c_str(), 1);
    ::unsetenv("LARKSPUR_FAKE_OPENER_SLEEP_MS");
  }
  void TearDown() override {
    WaitUntil([] { return USdkUrlLauncher::Running() == 0 && USdkUrlLauncher::OpenersRunning() == 0; });
    // The notices for the user find no message box here.
    MainLoop().ProcessMessages();
    ForgetPageNoticesForTests();
    ::setenv("PATH", savedPath_.c_str(), 1);
    ::unsetenv("LARKSPUR_FAKE_OPENER_SLEEP_MS");
  }

  std::string log() const { return work_.file("opener.log"); }
  std::string Log() const { return FileExists(log()) ? ReadFile(log()) : std::string(); }
  // The arguments the opener got, one "arg ..." line each.
  std::string Arguments() const {
    std::string lines;
    const std::string all = Log();
    for (size_t at = 0; at < all.size();) {
      const size_t end = all.find('\n', at);
      if (all.compare(at, 4, "arg ") == 0) lines += all.substr(at, end - at + 1);
      at = end + 1;
    }
    return lines;
  }
  // The opener and the launchers run in other processes and threads, in real time.
  static bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    for (int waited = 0; !done(); waited += 5) {
      if (waited >= timeoutMs) return false;
      ::usleep(5000);
    }
    return true;
  }
  bool OpenerCalled() { return WaitUntil([this] { return Log().find("arg ") != std::string::npos; }); }
  // Every launcher ended, and the opener (when it ran) with them.
  void AllEnded() { ASSERT_TRUE(WaitUntil([] { return USdkUrlLauncher::Running() == 0; })); }

  TempDir bin_, work_;
  std::string savedPath_;
};

std::set<int> OpenDescriptors() {
  std::set<int> fds;
  DIR* folder = ::opendir("/proc/self/fd");
  while (dirent* entry = ::readdir(folder)) {
    if (entry->d_name[0] != '.') fds.insert(std::atoi(entry->d_name));
  }
  ::closedir(folder);
  return fds;
}

}  // namespace

TEST_F(LauncherTest, TheAddressIsTheOpenersOneArgumentInEveryMode) {
  const std::string address = "https://example.org/a b?q=\"x\";rm -rf $(id)&`id`";
  for (uint16_t mode : {1, 2, 3, 7}) {
    SCOPED_TRACE(mode);
    ::unlink(log().c_str());
    new USdkUrlLauncher(0, false, mode, address);
    ASSERT_TRUE(OpenerCalled());
    AllEnded();
    EXPECT_EQ(Arguments(), "arg " + address + "\n");
  }
}

TEST_F(LauncherTest, FullScreenWaitsForTheBrowserOthersDoNot) {
  ::setenv("LARKSPUR_FAKE_OPENER_SLEEP_MS", "1500", 1);
  OpenUrlFullScreen(0, "https://example.org/shop");
  ASSERT_TRUE(OpenerCalled());
  const int running = USdkUrlLauncher::Running();
  if (Log().find("done") == std::string::npos) {
    EXPECT_EQ(running, 1);  // the opener still runs
  }
  AllEnded();
  EXPECT_NE(Log().find("done"), std::string::npos);  // ended after the opener

  ::unlink(log().c_str());
  new USdkUrlLauncher(0, false, 2, "https://example.org/news");
  ASSERT_TRUE(OpenerCalled());
  AllEnded();
  EXPECT_EQ(Log().find("done"), std::string::npos);  // the launcher did not wait
  ASSERT_TRUE(WaitUntil([this] { return Log().find("done") != std::string::npos; }));
  // The opener, once ended, does not stay behind as a zombie of ours.
  const std::string pid = Log().substr(Log().find("done ") + 5);
  const std::string entry = "/proc/" + pid.substr(0, pid.find('\n'));
  EXPECT_TRUE(WaitUntil([&] { return ::access(entry.c_str(), F_OK) != 0; })) << ReadFile(entry + "/stat");
}

TEST_F(LauncherTest, AddressesThatCouldPassAsOptionsOpenNothing) {
  const std::string programLog = work_.file("program.log");
  SetProgramLogPath(programLog);
  ForgetLoggedNotesForTests();
  for (const char* address : {"--help", "-x https://example.org", "www.example.org", "", "/etc/passwd", ":x"}) {
    new USdkUrlLauncher(0, false, 2, address);
    new USdkUrlLauncher(0, false, 3, address);
  }
  AllEnded();
  SetProgramLogPath("");
  EXPECT_EQ(Log(), "");
  // Each is noted once, and the user is told (PageNotice.h).
  EXPECT_NE(ReadFile(programLog).find("The page www.example.org did not open: it is not a web address"),
            std::string::npos);
  EXPECT_TRUE(HasUrlScheme("file:///tmp/x"));
  EXPECT_TRUE(HasUrlScheme("x-scheme+1.0:rest"));
}

TEST_F(LauncherTest, WithoutAnOpenerNothingHappens) {
  ::setenv("PATH", work_.path().c_str(), 1);  // no xdg-open there
  new USdkUrlLauncher(0, false, 3, "https://example.org");
  new USdkUrlLauncher(0, false, 2, "https://example.org");
  AllEnded();
  EXPECT_EQ(Log(), "");
}

TEST_F(LauncherTest, TheOpenerGetsNoneOfOurDescriptors) {
  const std::set<int> before = OpenDescriptors();
  TInstanceMarker marker;
  ASSERT_EQ(marker.Claim("launcher-fds-" + std::to_string(::getpid())), mcFirst);
  TFileStream catalogue(work_.file("jukebox.dat"), fmCreate);
  std::set<int> ours;
  for (int fd : OpenDescriptors()) {
    if (before.count(fd) == 0) ours.insert(fd);
  }
  ASSERT_FALSE(ours.empty());
  new USdkUrlLauncher(0, false, 2, "https://example.org");
  ASSERT_TRUE(OpenerCalled());
  AllEnded();
  for (int fd : ours) EXPECT_EQ(Log().find("fd " + std::to_string(fd) + "\n"), std::string::npos) << Log();
}

TEST_F(LauncherTest, HelpTopicsOpenAsFileAddresses) {
  CWinCHMHelp help;
  EXPECT_TRUE(help.Show(LARKSPUR_SOURCE_DIR "/data/help/", "interfacejukebox.htm", false));
  ASSERT_TRUE(OpenerCalled());
  AllEnded();
  EXPECT_EQ(Arguments(), "arg file://" LARKSPUR_SOURCE_DIR "/data/help/interfacejukebox.htm\n");

  // A page that cannot be opened is reported, so that the user can be told.
  ::unlink(log().c_str());
  ForceDirectories(work_.file("odd/folder.htm"));
  ASSERT_EQ(::mkfifo(work_.file("odd/pipe.htm").c_str(), 0600), 0);
  for (const char* topic : {"nosuchtopic.htm", "", "folder.htm", "pipe.htm"})
    EXPECT_FALSE(help.Show(work_.file("odd"), topic, false)) << topic;
  help.Show(LARKSPUR_SOURCE_DIR "/data/help/", "interfacejukebox.htm", true);  // close: nothing to end
  AllEnded();
  EXPECT_EQ(Log(), "");

  ForceDirectories(work_.file("my help"));
  testsupport::WriteFile(work_.file("my help/topic #1.htm"), "<html></html>");
  help.Show(work_.file("my help"), "topic #1.htm", false);
  ASSERT_TRUE(OpenerCalled());
  AllEnded();
  EXPECT_EQ(Arguments(), "arg file://" + work_.path() + "/my%20help/topic%20%231.htm\n");
}

// xdg-open ends with 3 when it finds no browser, after saying so on its
// standard error: what it says goes to the log once, a note names each page
// that did not open, and the terminal stays clean, in every mode and for
// help topics; an opener that cannot start at all is noted the same way.
TEST_F(LauncherTest, APageThatNoBrowserOpenedIsNotedInTheLogNotOnTheTerminal) {
  const std::string programLog = work_.file("program.log");
  SetProgramLogPath(programLog);
  ForgetLoggedNotesForTests();
  ::setenv("LARKSPUR_FAKE_OPENER_EXIT", "3", 1);
  ::setenv("LARKSPUR_FAKE_OPENER_SAY", "Set the BROWSER environment variable to your desired browser.", 1);
  const std::string topic = "file://" LARKSPUR_SOURCE_DIR "/data/help/interfacejukebox.htm";
  testing::internal::CaptureStderr();
  for (int round = 0; round < 2; ++round) {
    new USdkUrlLauncher(0, false, 2, "https://example.org/news");
    OpenUrlFullScreen(0, "https://example.org/shop");
    CWinCHMHelp().Show(LARKSPUR_SOURCE_DIR "/data/help/", "interfacejukebox.htm", false);
    ASSERT_TRUE(WaitUntil([] { return USdkUrlLauncher::Running() == 0 && USdkUrlLauncher::OpenersRunning() == 0; }));
  }
  ::setenv("PATH", work_.path().c_str(), 1);  // no opener at all
  new USdkUrlLauncher(0, false, 2, "https://example.org/update");
  AllEnded();
  const std::string terminal = testing::internal::GetCapturedStderr();
  ::unsetenv("LARKSPUR_FAKE_OPENER_EXIT");
  ::unsetenv("LARKSPUR_FAKE_OPENER_SAY");
  const std::string said = "xdg-open: Set the BROWSER environment variable to your desired browser.\n";
  // The opener's output is read on a thread of its own.
  auto programLogText = [&] { return FileExists(programLog) ? ReadFile(programLog) : std::string(); };
  EXPECT_TRUE(WaitUntil([&] { return programLogText().find(said) != std::string::npos; }));
  const std::string log = programLogText();
  SetProgramLogPath("");

  EXPECT_EQ(terminal, "");
  auto count = [&log](const std::string& line) {
    size_t n = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count(said), 1u) << log;
  for (const std::string& page : {std::string("https://example.org/news"), std::string("https://example.org/shop"), topic})
    EXPECT_EQ(count("The page " + page + " did not open: xdg-open ended with exit status 3\n"), 1u) << log;
  EXPECT_EQ(count("The page https://example.org/update did not open: Cannot start \"xdg-open\": No such file or "
                  "directory\n"),
            1u)
      << log;
}

TEST(AddQueryValue, AppendsEncodedPairs) {
  struct Case { const char* address; const char* key; const char* value; const char* result; };
  const Case cases[] = {
      {"https://example.org/shop", "lang", "fr", "https://example.org/shop?lang=fr"},
      {"https://example.org/shop?lang=fr", "v", "1.0", "https://example.org/shop?lang=fr&v=1.0"},
      {"https://e.org/", "a b", "x&y=z", "https://e.org/?a%20b=x%26y%3Dz"},
      {"https://e.org/", "k", "-._~AZaz09", "https://e.org/?k=-._~AZaz09"},
      {"https://e.org/", "k", "/?#+%", "https://e.org/?k=%2F%3F%23%2B%25"},
      {"https://e.org/", "k", "\xe9\x80", "https://e.org/?k=%E9%80"},  // every byte, 8-bit texts too
      {"https://e.org/", "k", "", "https://e.org/?k="},
  };
  for (const Case& c : cases) EXPECT_EQ(AddQueryValue(c.address, c.key, c.value), c.result) << c.value;
}
