/*
 * A file-level function pointer set before main decides whether a script starts with the window
 * system, and a file-level counter tracks running scripts; InputScriptActive is true while the
 * counter is positive.
 */
#include "platform/ui/ScriptedRun.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {
void (*gStarter)() = nullptr;
int gRunningScripts = 0;
}  // namespace

void SetInputScriptStarter(void (*starter)()) { gStarter = starter; }

void StartInputScript() {
  if (gStarter != nullptr) {
    gStarter();
    return;
  }
  const char* path = std::getenv("LARKSPUR_INPUT_SCRIPT");
  if (path == nullptr || *path == '\0') return;
  std::fprintf(stderr, "input script: %s, this program is built without input scripts\n", path);
  // _exit skips stdio's normal flushing, so the message is flushed by hand first.
  std::fflush(nullptr);
  _exit(2);
}

void CountRunningInputScript(int change) { gRunningScripts += change; }

bool InputScriptActive() { return gRunningScripts > 0; }
