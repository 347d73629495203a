// The singing screen run offline: a song sung by a WAV through the real
// screen, headless and in driven time (tests/tools/sing_offline.cpp tells
// what it prints). Shared by the tool and the benchmarks.
#pragma once

#include <cstdint>
#include <string>

struct TSingOfflineOptions {
  std::string song;
  std::string wav;
  std::string ini;  // the audio keys; empty for the defaults
  uint64_t clockStart = 1000000;  // driven time starts here (ms)
};

// Sings and puts what the tool prints into out; returns the exit status,
// with the reason in error when it is not 0 (and out empty). The display
// must be headless.
int RunSingOffline(const TSingOfflineOptions& options, std::string& out, std::string& error);
