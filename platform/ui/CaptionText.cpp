// The caption text of framed windows: bold, on the caption bar, shortened
// with an ellipsis when the bar is too narrow.
#include <cstdio>

#include "platform/ui/WindowSystem.h"

namespace winsys {

void DrawCaptionText(HDC dc, const TRect& bar, const std::string& text, bool active) {
  if (text.empty()) return;
  LOGFONT lf;
  lf.lfHeight = -11;
  lf.lfWeight = FW_BOLD;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "Tahoma");
  HFONT font = CreateFontIndirect(&lf);
  HFONT old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  TRect r = bar;
  r.Left += 4;
  r.Right -= 4;
  DrawTextA(dc, text.c_str(), int(text.size()), &r,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  SelectObject(dc, old);
  DeleteObject(font);
}

}  // namespace winsys
