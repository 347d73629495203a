// Runs part of a test in a forked child: one that may be killed part way, as
// a user's program can be, or that is given a small file system of its own to
// fill, without touching the test's own process or the machine's disks.
#pragma once

#include <functional>
#include <string>

struct TChildRun {
  // No small file system could be made here (no user namespaces): skip.
  bool skipped = false;
  bool killed = false;  // ended by SIGKILL
  std::string said;     // what the work returned, when it returned
};

// Runs `work` in a child of the (single-threaded) test process. With a
// folder given, the child first mounts a tmpfs with `options` (for example
// "size=64k") over it in a mount namespace of its own, so nobody else sees it.
TChildRun RunInChild(const std::function<std::string()>& work, const std::string& tmpfsAt = "",
                     const std::string& options = "");
