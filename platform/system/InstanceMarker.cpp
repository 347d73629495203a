#include "platform/system/InstanceMarker.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/core/Clock.h"
#include "platform/core/Exceptions.h"

namespace {

constexpr const char* kNamePrefix = "larkspur-instance-";
// How long a marker's holder has to take a connection. Ours listens right
// after it binds and the kernel completes a connection without its help, so
// it answers within microseconds; a holder that lets this pass (bound and not
// listening, or its queue kept full) is not ours, and the start-up goes on
// without it. Short enough that nobody notices the wait.
constexpr uint32_t kAnswerTimeoutMs = 500;
// Between two tries at a holder that has not answered yet.
constexpr uint32_t kRetryPauseMs = 10;

[[noreturn]] void RaiseOSError(const char* what, int error) {
  throw EOSError(std::string(what) + ": " + std::strerror(error));
}

// Two 64-bit FNV-1a sums with different starts: a name of fixed length for a
// marker too long for a socket name. Collisions only make two long markers
// exclude each other.
std::string Digest(std::string_view text) {
  std::string hex;
  for (uint64_t sum : {0xcbf29ce484222325ull, 0x84222325cbf29ce4ull}) {
    for (unsigned char c : text) sum = (sum ^ c) * 0x100000001b3ull;
    char part[17];
    std::snprintf(part, sizeof part, "%016llx", static_cast<unsigned long long>(sum));
    hex += part;
  }
  return hex;
}

socklen_t AbstractAddress(const std::string& marker, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  const std::string name = TInstanceMarker::SocketName(marker);
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
}

int NewSocket(int flags = 0) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | flags, 0);
  if (fd < 0) RaiseOSError("Cannot create the instance socket", errno);
  return fd;
}

class TSocket {
 public:
  explicit TSocket(int flags = 0) : fd_(NewSocket(flags)) {}
  ~TSocket() {
    if (fd_ >= 0) ::close(fd_);
  }
  TSocket(const TSocket&) = delete;
  TSocket& operator=(const TSocket&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

bool SameUser(int fd) {
  ucred peer {};
  socklen_t size = sizeof peer;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) RaiseOSError("Cannot identify the instance", errno);
  return peer.uid == ::getuid();
}

enum TConnectResult {
  crConnected,
  crRefused,   // nobody listens on the name
  crNoAnswer,  // bound, but the holder took no connection in time
};

// Connects the non-blocking fd. A Unix socket never connects in the
// background: the kernel completes the connection at once or refuses it
// while the holder's queue is full, so a full queue is asked again until
// `deadline`.
TConnectResult Connect(int fd, const std::string& marker, uint64_t deadline) {
  sockaddr_un address;
  socklen_t size = AbstractAddress(marker, address);
  for (;;) {
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), size) == 0) return crConnected;
    if (errno == EINTR) continue;
    // An abstract name nobody has bound, or one bound but not yet listening.
    if (errno == ECONNREFUSED) return crRefused;
    if (errno != EAGAIN) RaiseOSError("Cannot reach the first instance", errno);
    if (NowMs() >= deadline) return crNoAnswer;
    Sleep(kRetryPauseMs);
  }
}

// Waits until fd is ready for events or the deadline passes.
bool WaitReady(int fd, short events, uint64_t deadline) {
  for (;;) {
    const uint64_t now = NowMs();
    if (now >= deadline) return false;
    pollfd p{fd, events, 0};
    int ready = ::poll(&p, 1, static_cast<int>(deadline - now));
    if (ready < 0 && errno == EINTR) continue;
    return ready > 0;
  }
}

// Sends everything before the deadline; false when the peer left (errno
// says why) or stopped reading (ETIMEDOUT).
bool SendAll(int fd, const void* data, size_t size, uint64_t deadline) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::send(fd, bytes, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      if (WaitReady(fd, POLLOUT, deadline)) continue;
      errno = ETIMEDOUT;
      return false;
    }
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool WaitForAck(int fd, uint64_t deadline) {
  for (;;) {
    if (!WaitReady(fd, POLLIN, deadline)) return false;
    char ack = 0;
    ssize_t n = ::recv(fd, &ack, 1, 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    return n == 1;
  }
}

}  // namespace

std::string TInstanceMarker::SocketName(const std::string& marker) {
  const std::string head = kNamePrefix + std::to_string(::getuid()) + "-";
  const char* prefix = std::getenv(kInstancePrefixVariable);
  const std::string name = (prefix != nullptr ? prefix : "") + marker;
  constexpr size_t kRoom = sizeof(sockaddr_un{}.sun_path) - 1;  // after the leading zero byte
  return head.size() + name.size() <= kRoom ? head + name : head + Digest(name);
}

TMarkerClaim TInstanceMarker::Claim(const std::string& marker) {
  Release();
  sockaddr_un address;
  socklen_t size = AbstractAddress(marker, address);
  const uint64_t deadline = NowMs() + kAnswerTimeoutMs;
  for (;;) {
    // Never blocks the UI loop that accepts on it.
    TSocket listener(SOCK_NONBLOCK);
    if (::bind(listener.get(), reinterpret_cast<sockaddr*>(&address), size) == 0) {
      if (::listen(listener.get(), SOMAXCONN) != 0) RaiseOSError("Cannot listen on the instance socket", errno);
      fd_ = listener.release();
      return mcFirst;
    }
    if (errno != EADDRINUSE) RaiseOSError("Cannot bind the instance socket", errno);
    TSocket probe(SOCK_NONBLOCK);
    const TConnectResult reached = Connect(probe.get(), marker, deadline);
    if (reached == crConnected) return SameUser(probe.get()) ? mcSecond : mcForeign;
    if (reached == crNoAnswer) return mcForeign;
    // Refused: the holder has just ended (bind again) or is still starting
    // (wait a moment). Ours listen at once: a name that stays bound without
    // listening is somebody else's.
    if (NowMs() >= deadline) return mcForeign;
    Sleep(kRetryPauseMs);
  }
}

void TInstanceMarker::Release() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

bool HandOverToInstance(const std::string& marker, uint32_t tag, std::string_view bytes) {
  if (bytes.size() > kHandOverLimit) return false;
  TSocket socket(SOCK_NONBLOCK);
  if (Connect(socket.get(), marker, NowMs() + kAnswerTimeoutMs) != crConnected || !SameUser(socket.get())) return false;
  const uint64_t deadline = NowMs() + kHandOverAckTimeoutMs;
  const uint32_t header[2] = {tag, static_cast<uint32_t>(bytes.size())};
  if (!SendAll(socket.get(), header, sizeof header, deadline) ||
      !SendAll(socket.get(), bytes.data(), bytes.size(), deadline)) {
    if (errno == ETIMEDOUT) return false;  // the holder stopped reading: no answer
    RaiseOSError("Cannot hand over to the first instance", errno);
  }
  return WaitForAck(socket.get(), deadline);
}
