// The first instance's side of a hand-over: accepts the connections that
// reach the marker's listening socket and reads what each one sends, all in
// the UI thread's message loop and without ever blocking it.
//
// Connections are taken a few at a time, so that a stream of them cannot
// keep the loop from its other work. Each connection must send its tag, its
// byte count (at most kHandOverLimit) and its bytes within a second; one that
// sends too much, stalls, or comes from another user is closed without an
// answer. A complete one is acknowledged with one byte and closed, and only
// then handed to the handler, so a sender never waits for what the handler
// does.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/core/MessageLoop.h"

class THandOverReceiver {
 public:
  // bytes holds exactly the count the sender gave (possibly none).
  using THandler = std::function<void(uint32_t tag, const std::string& bytes)>;

  // Serves listeningFd (left open: it belongs to the marker) until destroyed.
  THandOverReceiver(int listeningFd, THandler onReceive);
  ~THandOverReceiver();
  THandOverReceiver(const THandOverReceiver&) = delete;
  THandOverReceiver& operator=(const THandOverReceiver&) = delete;

  // How long a sender may take, and how many may be in progress at once.
  static constexpr uint32_t kStallTimeoutMs = 1000;
  static constexpr size_t kMaxConnections = 16;
  // Connections taken in one turn of the loop: enough for every sender in
  // progress at once, and few enough that a stream of connections (another
  // user's, refused at once) leaves the loop free for its timers and input.
  static constexpr size_t kAcceptsPerTurn = kMaxConnections;

 private:
  struct TConnection {
    std::string received;  // the 8-byte header, then the bytes
    TTimerId stallTimer = 0;
  };

  void AcceptWaiting();
  void ReadFrom(int fd);
  // Takes what has arrived; false when the connection is to be dropped.
  bool Receive(int fd, TConnection& connection);
  void Drop(int fd);
  void Complete(int fd);

  int listeningFd_;
  THandler onReceive_;
  std::map<int, TConnection> connections_;
};
