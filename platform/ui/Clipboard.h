// The clipboard that cut, copy and paste share. With a display it is the
// X11 CLIPBOARD selection, so text goes to and comes from other programs;
// headless it lives in the program. It holds UTF-8; callers give and take
// text in their font's 8-bit character set.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/ClipboardStore.h"

class TClipboard {
 public:
  // Characters the set cannot hold become '?'.
  std::string AsText(uint8_t charset = 1);
  void SetAsText(const std::string& text, uint8_t charset = 1);

 private:
  friend void ResetClipboard();
  TClipboardStore& Store();
  std::unique_ptr<TClipboardStore> store_;
};

TClipboard* Clipboard();
// Empties the clipboard and lets it choose its store again (tests).
void ResetClipboard();
