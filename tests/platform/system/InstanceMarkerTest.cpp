#include "platform/system/InstanceMarker.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Exceptions.h"
#include "platform/core/MessageLoop.h"
#include "platform/system/HandOverReceiver.h"
#include "tests/support/TestSupport.h"

namespace {

std::string UniqueMarker(const char* what) {
  return std::string("test-") + what + "-" + std::to_string(::getpid());
}

// A raw client of the marker's socket, to play a second instance that
// behaves well or badly.
class TRawSender {
 public:
  // name: the marker's socket name as this process's user makes it.
  explicit TRawSender(const std::string& name) : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address),
                           static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size())) == 0;
  }
  ~TRawSender() { ::close(fd_); }
  bool connected() const { return connected_; }
  void Send(const void* data, size_t size) { ASSERT_EQ(::send(fd_, data, size, MSG_NOSIGNAL), ssize_t(size)); }
  void SendHeader(uint32_t tag, uint32_t count) {
    const uint32_t header[2] = {tag, count};
    Send(header, sizeof header);
  }
  // 1 for the acknowledgement, 0 when the receiver closed, -1 when nothing came yet.
  int Answer() {
    char ack = 0;
    ssize_t n = ::recv(fd_, &ack, 1, MSG_DONTWAIT);
    return n == 1 ? ack : n == 0 ? 0 : -1;
  }

 private:
  int fd_;
  bool connected_ = false;
};

// Binds the abstract socket name; -1 when it cannot.
int BindName(const std::string& name) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address {};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address),
             static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size())) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Kills a process unless told to stand down first: a claim that blocks on
// the squatter then returns (and fails its test) instead of hanging it.
class TWatchdog {
 public:
  TWatchdog(pid_t victim, std::chrono::seconds after)
      : thread_([this, victim, after] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (!done_.wait_for(lock, after, [this] { return standDown_; })) ::kill(victim, SIGKILL);
        }) {}
  ~TWatchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      standDown_ = true;
    }
    done_.notify_all();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool standDown_ = false;
  std::thread thread_;
};

struct TReceived {
  uint32_t tag;
  std::string bytes;
};

// The first instance of a marker, keeping what it is handed.
class TCollectingInstance {
 public:
  explicit TCollectingInstance(const char* what) : marker_(UniqueMarker(what)) {
    if (holder_.Claim(marker_) != mcFirst) return;
    receiver_ = std::make_unique<THandOverReceiver>(
        holder_.ListeningFd(), [this](uint32_t tag, const std::string& bytes) { received.push_back({tag, bytes}); });
  }
  bool Holds() const { return receiver_ != nullptr; }
  int ListeningFd() const { return holder_.ListeningFd(); }
  std::string SocketName() const { return TInstanceMarker::SocketName(marker_); }

  std::vector<TReceived> received;

 private:
  std::string marker_;
  TInstanceMarker holder_;
  std::unique_ptr<THandOverReceiver> receiver_;
};

// Serves the message loop until done() holds (the tests run it in driven time).
void ServeUntil(const std::function<bool()>& done) { MainLoop().RunUntil(done); }

}  // namespace

// An empty prefix is no prefix: the names the program makes when it runs
// without one.
constexpr const char* kNoPrefix = "";

TEST(InstanceMarker, TheNameHoldsTheUserAndFitsASocketAddress) {
  testsupport::TScopedEnv none(kInstancePrefixVariable, kNoPrefix);
  const std::string uid = std::to_string(::getuid());
  EXPECT_EQ(TInstanceMarker::SocketName("DizerozEvazov"), "larkspur-instance-" + uid + "-DizerozEvazov");
  const std::string longMarker(300, 'm');
  const std::string longName = TInstanceMarker::SocketName(longMarker);
  EXPECT_LE(longName.size(), sizeof(sockaddr_un{}.sun_path) - 1);
  EXPECT_NE(longName, TInstanceMarker::SocketName(longMarker + "n"));
}

// A suite that runs beside the program (or beside another suite) gives
// itself a prefix: the same marker then names another instance.
TEST(InstanceMarker, APrefixFromTheEnvironmentKeepsInstancesApart) {
  const std::string uid = std::to_string(::getuid());
  const std::string marker = UniqueMarker("prefixed");
  testsupport::TScopedEnv none(kInstancePrefixVariable, kNoPrefix);
  TInstanceMarker program;
  ASSERT_EQ(program.Claim(marker), mcFirst);
  {
    testsupport::TScopedEnv suite(kInstancePrefixVariable, "suite-7-");
    EXPECT_EQ(TInstanceMarker::SocketName("DizerozEvazov"), "larkspur-instance-" + uid + "-suite-7-DizerozEvazov");
    TInstanceMarker first, second;
    EXPECT_EQ(first.Claim(marker), mcFirst);
    EXPECT_EQ(second.Claim(marker), mcSecond);
    testsupport::TScopedEnv other(kInstancePrefixVariable, "suite-8-");
    TInstanceMarker third;
    EXPECT_EQ(third.Claim(marker), mcFirst);
  }
  TInstanceMarker plain;
  EXPECT_EQ(plain.Claim(marker), mcSecond);
}

TEST(InstanceMarker, FirstHolderThenSecondThenFreeAgain) {
  const std::string marker = UniqueMarker("claim");
  TInstanceMarker first, second;
  EXPECT_EQ(first.Claim(marker), mcFirst);
  EXPECT_GE(first.ListeningFd(), 0);
  EXPECT_EQ(second.Claim(marker), mcSecond);
  EXPECT_EQ(second.ListeningFd(), -1);
  first.Release();
  EXPECT_EQ(second.Claim(marker), mcFirst);
  TInstanceMarker other;
  EXPECT_EQ(other.Claim(marker + "-other"), mcFirst);
}

TEST(InstanceMarker, ANameHeldByAnotherUserIsNotOurInstance) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  // Names as our user makes them, squatted by the other user: one that
  // answers, one bound and never listened on, and one whose queue is kept
  // full (a backlog of 0 and one connection that is never taken).
  const std::string marker = UniqueMarker("foreign");
  const std::string mute = UniqueMarker("mute");
  const std::string full = UniqueMarker("full");
  const std::string names[] = {TInstanceMarker::SocketName(marker), TInstanceMarker::SocketName(mute),
                               TInstanceMarker::SocketName(full)};
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t squatter = ::fork();
  if (squatter == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
    const int answering = BindName(names[0]);
    const int silent = BindName(names[1]);
    const int crowded = BindName(names[2]);
    if (answering < 0 || silent < 0 || crowded < 0 || ::listen(answering, 8) != 0 || ::listen(crowded, 0) != 0)
      ::_exit(98);
    TRawSender filler(names[2]);
    if (!filler.connected()) ::_exit(96);
    char go = 1;
    if (::write(ready[1], &go, 1) != 1) ::_exit(97);
    ::pause();
    ::_exit(0);
  }
  char go = 0;
  ASSERT_EQ(::read(ready[0], &go, 1), 1);
  {
    TWatchdog watchdog(squatter, std::chrono::seconds(30));
    TDrivenClockScope driven;
    TInstanceMarker marker1;
    EXPECT_EQ(marker1.Claim(marker), mcForeign);
    EXPECT_EQ(marker1.ListeningFd(), -1);
    EXPECT_FALSE(HandOverToInstance(marker, 0, "secret"));
    // Squatting without answering does not stop the program either.
    for (const std::string& squatted : {mute, full}) {
      TInstanceMarker held;
      EXPECT_EQ(held.Claim(squatted), mcForeign) << squatted;
      EXPECT_EQ(held.ListeningFd(), -1);
      EXPECT_FALSE(HandOverToInstance(squatted, 0, "secret")) << squatted;
    }
  }
  // The claims came back while the squatter still held every name.
  EXPECT_EQ(::waitpid(squatter, nullptr, WNOHANG), 0);
  ::kill(squatter, SIGKILL);
  ::waitpid(squatter, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(InstanceMarker, NobodyHoldingTheMarkerGetsNothing) {
  EXPECT_FALSE(HandOverToInstance(UniqueMarker("nobody"), 0, "text"));
  EXPECT_FALSE(HandOverToInstance(UniqueMarker("nobody"), 0, std::string(kHandOverLimit + 1, 'x')));
}

TEST(HandOverReceiver, AcknowledgesThenHandsOverTagAndBytes) {
  TDrivenClockScope driven;
  const std::string marker = UniqueMarker("receive");
  TInstanceMarker first;
  ASSERT_EQ(first.Claim(marker), mcFirst);
  std::vector<TReceived> received;
  int answerWhenHandled = -2;
  TRawSender sender(TInstanceMarker::SocketName(marker));
  THandOverReceiver receiver(first.ListeningFd(), [&](uint32_t tag, const std::string& bytes) {
    answerWhenHandled = sender.Answer();
    received.push_back({tag, bytes});
  });
  ASSERT_TRUE(sender.connected());
  const std::string text("prog \"a b\"\0", 11);
  sender.SendHeader(7, static_cast<uint32_t>(text.size()));
  sender.Send(text.data(), text.size());
  ServeUntil([&] { return !received.empty(); });
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].tag, 7u);
  EXPECT_EQ(received[0].bytes, text);
  EXPECT_EQ(answerWhenHandled, 1);  // the sender was answered before the handler ran
}

TEST(HandOverReceiver, AnEmptyHandOverArrivesEmpty) {
  TDrivenClockScope driven;
  TCollectingInstance first("empty");
  ASSERT_TRUE(first.Holds());
  TRawSender sender(first.SocketName());
  sender.SendHeader(0, 0);
  ServeUntil([&] { return !first.received.empty(); });
  EXPECT_EQ(first.received[0].bytes, "");
  EXPECT_EQ(sender.Answer(), 1);
}

TEST(HandOverReceiver, DropsSendersThatStallOrSendTooMuch) {
  TDrivenClockScope driven;
  const std::string marker = UniqueMarker("drop");
  TInstanceMarker first;
  ASSERT_EQ(first.Claim(marker), mcFirst);
  int handled = 0;
  THandOverReceiver receiver(first.ListeningFd(), [&](uint32_t, const std::string&) { ++handled; });

  TRawSender oversized(TInstanceMarker::SocketName(marker));
  oversized.SendHeader(0, kHandOverLimit + 1);
  TRawSender stalled(TInstanceMarker::SocketName(marker));
  stalled.SendHeader(0, 10);
  stalled.Send("abc", 3);  // and never the rest
  TRawSender silent(TInstanceMarker::SocketName(marker));

  const uint64_t start = NowMs();
  uint64_t droppedAt = 0;
  ServeUntil([&] {
    if (oversized.Answer() == 0 && droppedAt == 0) droppedAt = NowMs();
    return stalled.Answer() == 0 && silent.Answer() == 0;
  });
  EXPECT_EQ(handled, 0);
  EXPECT_EQ(droppedAt - start, 0u);  // at once, without waiting for the stall
  EXPECT_EQ(oversized.Answer(), 0);
  EXPECT_GE(NowMs() - start, THandOverReceiver::kStallTimeoutMs);
}

TEST(HandOverReceiver, AFloodOfConnectionsLeavesTheTimersTheirTurn) {
  TDrivenClockScope driven;
  TCollectingInstance first("flood");
  ASSERT_TRUE(first.Holds());
  auto waiting = [&] {
    pollfd p{first.ListeningFd(), POLLIN, 0};
    return ::poll(&p, 1, 0) == 1;
  };
  // Far more connections than a turn takes, all waiting before the loop runs.
  std::vector<std::unique_ptr<TRawSender>> flood;
  for (int i = 0; i < 300; ++i) {
    flood.push_back(std::make_unique<TRawSender>(first.SocketName()));
    ASSERT_TRUE(flood.back()->connected());
  }
  ASSERT_TRUE(waiting());
  int fired = 0;
  int firedDuringFlood = 0;
  const TTimerId timer = MainLoop().SetTimer(10, [&] {
    ++fired;
    if (waiting()) ++firedDuringFlood;
  });
  Sleep(10);  // the timer is due when the loop meets the flood
  ServeUntil([&] { return fired > 0; });
  EXPECT_EQ(firedDuringFlood, 1);  // its turn came while the flood still waited
  // Every flooding connection is let go (the silent ones after their stall),
  // and a sender after them is served as before.
  ServeUntil([&] {
    for (auto& sender : flood)
      if (sender->Answer() != 0) return false;
    return true;
  });
  EXPECT_FALSE(waiting());
  TRawSender late(first.SocketName());
  late.SendHeader(3, 2);
  late.Send("ok", 2);
  ServeUntil([&] { return !first.received.empty(); });
  EXPECT_EQ(first.received[0].bytes, "ok");
  MainLoop().KillTimer(timer);
}

TEST(HandOverReceiver, IgnoresSendersOfAnotherUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  const std::string marker = UniqueMarker("peer");
  TInstanceMarker first;
  ASSERT_EQ(first.Claim(marker), mcFirst);
  int handled = 0;
  THandOverReceiver receiver(first.ListeningFd(), [&](uint32_t, const std::string&) { ++handled; });
  const std::string name = TInstanceMarker::SocketName(marker);
  int result[2];
  ASSERT_EQ(::pipe(result), 0);
  pid_t stranger = ::fork();
  if (stranger == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
    TRawSender sender(name);
    sender.SendHeader(0, 2);
    sender.Send("hi", 2);
    for (int i = 0; i < 500; ++i) {
      int answer = sender.Answer();
      if (answer >= 0) {
        char c = static_cast<char>('0' + answer);
        ::_exit(::write(result[1], &c, 1) == 1 ? 0 : 97);
      }
      ::usleep(10 * 1000);
    }
    ::_exit(96);
  }
  char answer = 0;
  // Real time: the other process is not ours to drive.
  for (int i = 0; i < 1000; ++i) {
    MainLoop().ProcessMessages();
    pollfd p{result[0], POLLIN, 0};
    if (::poll(&p, 1, 10) == 1 && ::read(result[0], &answer, 1) == 1) break;
  }
  int status = 0;
  ::waitpid(stranger, &status, 0);
  EXPECT_EQ(answer, '0');  // closed without an acknowledgement
  EXPECT_EQ(handled, 0);
  ::close(result[0]);
  ::close(result[1]);
}
