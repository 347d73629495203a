#include "platform/ui/Accelerators.h"

#include <cctype>

bool IsAccel(char key, const std::string& caption) {
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    const char marked = caption[++i];  // skips the second '&' of "&&" too
    if (marked == '&') continue;
    return std::toupper(static_cast<unsigned char>(marked)) == std::toupper(static_cast<unsigned char>(key));
  }
  return false;
}
