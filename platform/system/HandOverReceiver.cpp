#include "platform/system/HandOverReceiver.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/system/InstanceMarker.h"

namespace {

constexpr size_t kHeaderSize = 2 * sizeof(uint32_t);

bool FromSameUser(int fd) {
  ucred peer {};
  socklen_t size = sizeof peer;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

uint32_t HeaderField(const std::string& received, int index) {
  uint32_t value = 0;
  std::memcpy(&value, received.data() + index * sizeof(uint32_t), sizeof value);
  return value;
}

}  // namespace

THandOverReceiver::THandOverReceiver(int listeningFd, THandler onReceive)
    : listeningFd_(listeningFd), onReceive_(std::move(onReceive)) {
  MainLoop().AddFd(listeningFd_, POLLIN, [this](short) { AcceptWaiting(); });
}

THandOverReceiver::~THandOverReceiver() {
  MainLoop().RemoveFd(listeningFd_);
  while (!connections_.empty()) Drop(connections_.begin()->first);
}

void THandOverReceiver::AcceptWaiting() {
  // What is still waiting keeps the socket ready and is taken at the next
  // turn, after the loop has served its timers and its input.
  for (size_t taken = 0; taken < kAcceptsPerTurn; ++taken) {
    int fd = ::accept4(listeningFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;  // nothing more waiting (or the system is out of descriptors: try at the next turn)
    }
    if (connections_.size() >= kMaxConnections || !FromSameUser(fd)) {
      ::close(fd);
      continue;
    }
    TConnection& connection = connections_[fd];
    connection.stallTimer = MainLoop().SetTimer(kStallTimeoutMs, [this, fd] { Drop(fd); });
    MainLoop().AddFd(fd, POLLIN, [this, fd](short) { ReadFrom(fd); });
  }
}

void THandOverReceiver::ReadFrom(int fd) {
  auto it = connections_.find(fd);
  if (it == connections_.end()) return;
  TConnection& connection = it->second;
  if (!Receive(fd, connection)) return Drop(fd);
  if (connection.received.size() < kHeaderSize) return;
  const size_t count = HeaderField(connection.received, 1);
  if (count > kHandOverLimit) return Drop(fd);
  if (connection.received.size() == kHeaderSize + count) Complete(fd);
}

bool THandOverReceiver::Receive(int fd, TConnection& connection) {
  char buffer[4096];
  for (;;) {
    // Never read past what this sender announced: the header first, then its count.
    size_t wanted = kHeaderSize - std::min(connection.received.size(), kHeaderSize);
    if (wanted == 0) {
      const size_t count = HeaderField(connection.received, 1);
      if (count > kHandOverLimit) return true;  // the caller drops it
      wanted = kHeaderSize + count - connection.received.size();
    }
    if (wanted == 0) return true;
    ssize_t n = ::recv(fd, buffer, std::min(wanted, sizeof buffer), 0);
    if (n > 0) {
      connection.received.append(buffer, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);  // 0: the sender gave up
  }
}

void THandOverReceiver::Drop(int fd) {
  auto it = connections_.find(fd);
  if (it == connections_.end()) return;
  MainLoop().KillTimer(it->second.stallTimer);
  MainLoop().RemoveFd(fd);
  ::close(fd);
  connections_.erase(it);
}

void THandOverReceiver::Complete(int fd) {
  const std::string received = std::move(connections_[fd].received);
  const char ack = 1;
  ::send(fd, &ack, 1, MSG_NOSIGNAL | MSG_DONTWAIT);  // a sender that left misses nothing it waits for
  Drop(fd);
  // Last: the handler may free this receiver.
  THandler handler = onReceive_;
  handler(HeaderField(received, 0), received.substr(kHeaderSize));
}
