// Opening the X connection within a time limit, against stand-ins for a
// server on a display number of the test's own.
#include "platform/display/X11Connection.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "platform/core/Clock.h"
#include "tests/support/TestSupport.h"

namespace {

enum class TStandIn {
  Unheard,      // the name is bound, nobody listens: connecting is refused
  Silent,       // takes the connection and never answers
  HangsUpLate,  // takes it, reads the client's first request, then hangs up
};

// Holds the abstract socket name Xlib tries first for display :N, on a
// number no X server of this machine announces, and plays a server there;
// DISPLAY names it meanwhile.
class TStandInServer {
 public:
  explicit TStandInServer(TStandIn kind) : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    for (int number = 700; number < 1000 && display_.empty(); ++number) {
      struct stat lock {};
      if (::stat(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), &lock) == 0) continue;
      if (Bind("/tmp/.X11-unix/X" + std::to_string(number))) display_ = ":" + std::to_string(number);
    }
    if (kind != TStandIn::Unheard && !display_.empty() && ::listen(fd_, 4) != 0) display_.clear();
    if (display_.empty()) return;
    variable_.emplace("DISPLAY", display_);
    if (kind == TStandIn::HangsUpLate) {
      // The client is waiting for the answer to its request: hanging up
      // now comes after the caller began to wait, with no clock involved.
      hangUp_ = std::thread([fd = fd_] {
        const int taken = ::accept(fd, nullptr, nullptr);
        if (taken < 0) return;
        char request[64];
        while (::read(taken, request, sizeof request) < 0 && errno == EINTR) {
        }
        ::close(taken);
      });
    }
  }
  // Closing the socket also drops the connections it never took, which
  // ends a wait left behind in Xlib.
  ~TStandInServer() {
    if (hangUp_.joinable()) hangUp_.join();
    ::close(fd_);
  }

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
  std::thread hangUp_;
};

struct TOpened {
  TX11Open result;
  _XDisplay* display;
  std::string error;
};

TOpened Open(uint32_t timeoutMs) {
  TOpened opened{TX11Open::Opened, nullptr, ""};
  opened.result = OpenX11Display(timeoutMs, opened.display, opened.error);
  return opened;
}

// The server's answer is waited for in real time; a time that is up at once
// shows what the end of the wait does without the test waiting for it.
TEST(X11ConnectionTest, AServerThatNeverAnswersEndsTheWaitWithTheDisplayNamed) {
  TStandInServer server(TStandIn::Silent);
  ASSERT_FALSE(server.Display().empty()) << "no free display number for the stand-in";
  const TOpened opened = Open(0);
  EXPECT_EQ(opened.result, TX11Open::NoAnswer);
  EXPECT_EQ(opened.display, nullptr);
  EXPECT_EQ(opened.error, "the X display " + server.Display() + " did not answer within 0 s");
}

TEST(X11ConnectionTest, ADisplayNobodyListensOnIsNoServer) {
  TStandInServer server(TStandIn::Unheard);
  ASSERT_FALSE(server.Display().empty()) << "no free display number for the stand-in";
  const TOpened opened = Open(30000);
  EXPECT_EQ(opened.result, TX11Open::NoServer);
  EXPECT_EQ(opened.display, nullptr);
  EXPECT_EQ(opened.error, "cannot open the X display " + server.Display());
}

// Driven time does not pass the deadline while the server is still to answer.
TEST(X11ConnectionTest, DrivenTimeWaitsForTheServersAnswer) {
  TStandInServer server(TStandIn::HangsUpLate);
  ASSERT_FALSE(server.Display().empty()) << "no free display number for the stand-in";
  TDrivenClockScope driven;
  const TOpened opened = Open(30000);
  EXPECT_EQ(opened.result, TX11Open::NoServer) << opened.error;
}

}  // namespace
