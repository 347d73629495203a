// The clipboard that cut, copy and paste share. With a display it is the
// X11 CLIPBOARD selection, so text goes to and comes from other programs;
// headless it lives in the program. It holds UTF-8; callers give and take
// text in their font's 8-bit character set.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

// Where the text is kept.
class TClipboardStore {
 public:
  virtual ~TClipboardStore() = default;
  virtual void Put(const std::string& utf8) = 0;
  // Empty when there is no text.
  virtual std::string Get() = 0;
};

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

// The X11 CLIPBOARD selection over a connection of its own; nullptr when
// no X server can be reached.
std::unique_ptr<TClipboardStore> CreateX11ClipboardStore();
