// Runs tests/tools/http_fixture.py on 127.0.0.1 for the length of a test
// suite: its port, and the request lines it has printed.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class THttpFixture {
 public:
  explicit THttpFixture(const std::string& archivePath);
  ~THttpFixture();
  THttpFixture(const THttpFixture&) = delete;
  THttpFixture& operator=(const THttpFixture&) = delete;

  int Port() const { return port_; }
  // "http://127.0.0.1:<port>/<case>": the host setting for one case.
  std::string Host(const std::string& name) const;
  // The request lines printed since the last call, waiting up to waitMs for
  // the first one.
  std::vector<std::string> TakeRequests(int waitMs = 0);

 private:
  pid_t pid_ = -1;
  int toFixture_ = -1;
  int fromFixture_ = -1;
  int port_ = 0;
  std::string pending_;
};

// A port of 127.0.0.1 that nothing listens on (a connection is refused).
int RefusedPort();
