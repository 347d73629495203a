/*
 * Turns SIGTERM, SIGINT and SIGHUP into calls on the UI thread. One process-wide watch holds a
 * signalfd for them and the callback. The main loop polls that descriptor and, once it is
 * readable, drains every queued signal and passes each number to the callback. The watch is made
 * on first use and never freed.
 */
#include "platform/core/TerminationSignals.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>

#include "platform/core/MessageLoop.h"

namespace {

sigset_t TerminationSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGHUP);
  return set;
}

struct TWatch {
  int fd = -1;
  std::function<void(int)> onSignal;
};

TWatch& Watch() {
  static auto* watch = new TWatch;  // lives as long as the process
  return *watch;
}

void ReadSignals() {
  TWatch& watch = Watch();
  signalfd_siginfo info;
  for (;;) {
    // Each read yields one signalfd_siginfo; because the descriptor is nonblocking, the loop ends
    // as soon as no signal is left queued.
    const ssize_t n = read(watch.fd, &info, sizeof info);
    if (n != ssize_t(sizeof info)) {
      if (n < 0 && errno == EINTR) continue;
      return;  // EAGAIN: all read
    }
    // The callback may stop the watch; keep it alive while it runs.
    const std::function<void(int)> onSignal = watch.onSignal;
    if (onSignal) onSignal(int(info.ssi_signo));
  }
}

}  // namespace

void BlockTerminationSignals() {
  const sigset_t set = TerminationSet();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void SetUpProgramSignals() {
  BlockTerminationSignals();
  ::signal(SIGXFSZ, SIG_IGN);
}

void WatchTerminationSignals(std::function<void(int signal)> onSignal) {
  TWatch& watch = Watch();
  watch.onSignal = std::move(onSignal);
  if (!watch.onSignal) {
    if (watch.fd >= 0) {
      MainLoop().RemoveFd(watch.fd);
      close(watch.fd);
      watch.fd = -1;
    }
    return;
  }
  // Watching again only swaps the callback, and the open descriptor and its main-loop entry stay
  // as they are.
  if (watch.fd >= 0) return;
  const sigset_t set = TerminationSet();
  watch.fd = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
  if (watch.fd < 0) return;  // no descriptors left: the signals keep their default action
  MainLoop().AddFd(watch.fd, POLLIN, [](short) { ReadSignals(); });
}
