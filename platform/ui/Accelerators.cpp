#include "platform/ui/Accelerators.h"

#include <cctype>

namespace {

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

}  // namespace

char AccelChar(const std::string& caption) {
  // Stopping at size-1 means a trailing '&' marks nothing; for "a&&b&c" the "&&" is skipped and
  // 'C' is returned.
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    const char marked = caption[++i];  // skips the second '&' of "&&" too
    if (marked != '&') return Upper(marked);
  }
  return 0;
}

bool IsAccel(char key, const std::string& caption) {
  const char accel = AccelChar(caption);
  return accel != 0 && accel == Upper(key);
}
