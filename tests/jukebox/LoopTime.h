// Letting the UI thread's message loop run for a while: in driven time the
// while passes at once, and every timer due within it fires in its order.
#pragma once

#include <cstdint>

#include "platform/core/Clock.h"
#include "platform/core/MessageLoop.h"

// Runs the loop for ms; a timer due at the very end fires too.
inline void RunLoopFor(uint32_t ms) {
  const uint64_t end = NowMs() + ms;
  const TTimerId wake = MainLoop().SetTimer(ms, [] {});
  MainLoop().RunUntil([end] { return NowMs() >= end; });
  MainLoop().KillTimer(wake);
  MainLoop().ProcessMessages();
}
