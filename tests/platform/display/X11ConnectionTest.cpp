// Opening the X connection within a time limit, against stand-ins for a
// server on a display number of the test's own: one that takes the
// connection and never answers, and one that nobody listens on.
#include "platform/display/X11Connection.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <optional>
#include <string>

#include "platform/core/Clock.h"
#include "tests/support/TestSupport.h"

namespace {

// Holds the abstract socket name Xlib tries first for display :N, on a
// number no X server of this machine announces; `listening` false leaves
// the name bound but refusing connections. DISPLAY names it meanwhile.
class TStandInServer {
 public:
  explicit TStandInServer(bool listening) : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    for (int number = 700; number < 1000 && display_.empty(); ++number) {
      struct stat lock {};
      if (::stat(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), &lock) == 0) continue;
      if (Bind("/tmp/.X11-unix/X" + std::to_string(number))) display_ = ":" + std::to_string(number);
    }
    if (listening && !display_.empty() && ::listen(fd_, 4) != 0) display_.clear();
    if (!display_.empty()) variable_.emplace("DISPLAY", display_);
  }
  // Closing the socket also drops the connections it never took, which
  // ends a wait left behind in Xlib.
  ~TStandInServer() { ::close(fd_); }

  const std::string& Display() const { return display_; }

 private:
  bool Bind(const std::string& name) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) == 0;
  }

  int fd_;
  std::string display_;
  std::optional<testsupport::TScopedEnv> variable_;
};

TEST(X11ConnectionTest, AServerThatNeverAnswersEndsTheWaitWithTheDisplayNamed) {
  TStandInServer server(true);
  ASSERT_FALSE(server.Display().empty()) << "no free display number for the stand-in";
  TDrivenClockScope driven;
  const uint64_t start = NowMs();
  _XDisplay* display = nullptr;
  std::string error;
  EXPECT_EQ(OpenX11Display(30000, display, error), TX11Open::NoAnswer);
  EXPECT_EQ(NowMs() - start, 30000u);
  EXPECT_EQ(display, nullptr);
  EXPECT_EQ(error, "the X display " + server.Display() + " did not answer within 30 s");
}

TEST(X11ConnectionTest, ADisplayNobodyListensOnIsNoServer) {
  TStandInServer server(false);
  ASSERT_FALSE(server.Display().empty()) << "no free display number for the stand-in";
  _XDisplay* display = nullptr;
  std::string error;
  EXPECT_EQ(OpenX11Display(30000, display, error), TX11Open::NoServer);
  EXPECT_EQ(display, nullptr);
  EXPECT_EQ(error, "cannot open the X display " + server.Display());
}

}  // namespace
