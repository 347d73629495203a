/*
 * Starts python3 running the fixture script with the archive's path, with the script's standard
 * input and output connected to this process by two pipes. The constructor waits for the script's
 * "port N" line. TakeRequests gathers the lines printed after that, keeping any unfinished line
 * for its next call. The destructor closes the script's input to end it and then reaps the
 * process.
 */
#include "tests/importtool/HttpFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

THttpFixture::THttpFixture(const std::string& archivePath) {
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("no pipes for the HTTP fixture");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  // The spawned script keeps only its own ends of the pipes; a stray copy of out[0] or in[1] would
  // hold the pipes open.
  posix_spawn_file_actions_addclose(&actions, in[1]);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const char* argv[] = {"python3", LARKSPUR_HTTP_FIXTURE, archivePath.c_str(), nullptr};
  const int error = posix_spawnp(&pid_, "python3", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  // With out[1] closed here, reads see end of file once the script exits.
  close(out[1]);
  toFixture_ = in[1];
  fromFixture_ = out[0];
  if (error != 0) throw std::runtime_error("the HTTP fixture did not start");
  // Waits up to 10 s for the first lines; for example, "port 8123" gives substr(5) = "8123".
  for (const std::string& line : TakeRequests(10000)) {
    if (line.rfind("port ", 0) == 0) port_ = std::stoi(line.substr(5));
  }
  if (port_ == 0) throw std::runtime_error("the HTTP fixture told no port");
}

THttpFixture::~THttpFixture() {
  close(toFixture_);  // the fixture ends when its input closes
  // pid_ stays -1 when the spawn failed, so no wait is made then.
  if (pid_ > 0) waitpid(pid_, nullptr, 0);
  close(fromFixture_);
}

std::string THttpFixture::Host(const std::string& name) const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/" + name;
}

std::vector<std::string> THttpFixture::TakeRequests(int waitMs) {
  std::vector<std::string> lines;
  pollfd p{fromFixture_, POLLIN, 0};
  int wait = waitMs;
  // The first poll waits waitMs; after any complete line it waits only 50 ms, so one quiet gap
  // ends the call.
  while (poll(&p, 1, wait) > 0) {
    char buffer[4096];
    const ssize_t n = read(fromFixture_, buffer, sizeof buffer);
    if (n <= 0) break;
    pending_.append(buffer, size_t(n));
    // A partial line stays in pending_: "a\nb" yields "a" and leaves "b".
    for (size_t end; (end = pending_.find('\n')) != std::string::npos; pending_.erase(0, end + 1))
      lines.push_back(pending_.substr(0, end));
    if (!lines.empty()) wait = 50;  // the rest of a burst
  }
  return lines;
}

int RefusedPort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // Port 0 lets the kernel choose a free port, which getsockname then reads back.
  bind(s, reinterpret_cast<sockaddr*>(&address), length);
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  close(s);  // bound but never listening: the port is free and refuses
  return ntohs(address.sin_port);
}
