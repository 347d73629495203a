// The single-instance marker: an abstract Unix socket whose name is made of
// a fixed prefix, the user's id and the marker's text (a digest of it when
// the name would not fit). The first process to bind the name holds it;
// the system takes it back when that process ends, however it ends, so a
// crash never leaves a stale marker behind.
//
// Abstract names are not protected by file permissions: any user can bind
// any name. A name held by a process of another user is therefore not taken
// for our own instance, and nothing is sent to it or taken from it.
//
// The environment variable LARKSPUR_INSTANCE_PREFIX, when set, is put before
// every marker's text: processes started with different prefixes never meet
// as instances. Tests give themselves a prefix of their own, so that they
// neither wait for nor disturb a program the user runs meanwhile.
//
// Socket failures raise EOSError with the system's message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

constexpr const char kInstancePrefixVariable[] = "LARKSPUR_INSTANCE_PREFIX";

enum TMarkerClaim {
  mcFirst,    // this process now holds the marker
  mcSecond,   // a process of the same user holds it
  mcForeign,  // a process of another user holds the name, or one that never
              // answers on it: we hold nothing
};

class TInstanceMarker {
 public:
  TInstanceMarker() = default;
  ~TInstanceMarker() { Release(); }
  TInstanceMarker(const TInstanceMarker&) = delete;
  TInstanceMarker& operator=(const TInstanceMarker&) = delete;

  // Releases what was held, then tries to hold `marker`. Never waits long:
  // a holder that takes no connection within a short fixed wait counts as
  // another user's.
  TMarkerClaim Claim(const std::string& marker);
  // Gives the marker back (nothing when none is held).
  void Release();
  // The listening socket while this process holds the marker, else -1; a
  // connection waiting on it is another instance handing something over.
  int ListeningFd() const { return fd_; }

  // The socket's name without the leading zero byte of an abstract name
  // (with the environment's prefix before the marker).
  static std::string SocketName(const std::string& marker);

 private:
  int fd_ = -1;
};

// What a second instance sends: a tag, a byte count and the bytes. Neither
// side takes more than this.
constexpr uint32_t kHandOverLimit = 64 * 1024;
constexpr uint32_t kHandOverAckTimeoutMs = 5000;

// Sends tag and bytes to the process of this user that holds `marker` and
// waits for its one-byte acknowledgement, all within kHandOverAckTimeoutMs
// once the holder took the connection. True when it came; false when it did
// not, when nobody of this user holds the marker (or the holder takes no
// connection within the claim's short wait) or when the bytes exceed
// kHandOverLimit. Raises EOSError when the socket fails.
bool HandOverToInstance(const std::string& marker, uint32_t tag, std::string_view bytes);
