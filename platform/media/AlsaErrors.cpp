#include "platform/media/AlsaErrors.h"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>

#include "platform/core/ProgramLog.h"

namespace media {
namespace {

// ALSA reports from a few dozen places of its own; past this many causes
// the rest are dropped, so that a library gone astray cannot fill memory.
constexpr size_t kMostCauses = 256;

std::mutex causesLock;
std::set<std::string> causes;  // "file:line:(function)" already logged

// The cause is the place in the library that reports; the text (a card or
// device name) may differ from one report of it to the next.
void LogAlsaError(const char* file, int line, const char* function, int err, const char* format, ...) {
  const std::string cause = std::string(file != nullptr ? file : "?") + ":" + std::to_string(line) + ":(" +
                            (function != nullptr ? function : "?") + ")";
  {
    std::lock_guard<std::mutex> guard(causesLock);
    if (causes.size() >= kMostCauses || !causes.insert(cause).second) return;
  }
  char text[512] = "";
  if (format != nullptr) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
  }
  std::string note = "ALSA lib " + cause + " " + text;
  if (err != 0) note += std::string(": ") + snd_strerror(err);
  LogNote(note);
}

}  // namespace

void RouteAlsaErrorsToLog() {
  static std::once_flag installed;
  std::call_once(installed, [] { snd_lib_error_set_handler(LogAlsaError); });
}

}  // namespace media
