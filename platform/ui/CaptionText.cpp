// The caption text of framed windows.
#include "platform/ui/WindowSystem.h"

namespace winsys {

void DrawCaptionText(HDC, const TRect&, const std::string&, bool) {
  // PENDING: drawn once the graphics layer's text output is on main.
}

}  // namespace winsys
