// Where the clipboard (platform/ui/Clipboard.h) keeps its text, as UTF-8:
// with a display the X11 CLIPBOARD selection (X11Clipboard.h), headless a
// store in the program.
#pragma once

#include <string>

class TClipboardStore {
 public:
  virtual ~TClipboardStore() = default;
  virtual void Put(const std::string& utf8) = 0;
  // Empty when there is no text.
  virtual std::string Get() = 0;
};
