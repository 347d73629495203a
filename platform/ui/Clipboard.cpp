/*
 * Holds one clipboard for the whole process and converts between callers' 8-bit text and the UTF-8
 * its store keeps. The store is chosen the first time it is needed.
 */
#include "platform/ui/Clipboard.h"

#include "platform/display/Display.h"
#include "platform/display/X11Clipboard.h"
#include "platform/gfx/Charsets.h"
#include "platform/gfx/Utf8ToCharset.h"

namespace {

class TInProcessStore : public TClipboardStore {
 public:
  void Put(const std::string& utf8) override { text_ = utf8; }
  std::string Get() override { return text_; }

 private:
  std::string text_;
};

TClipboard& TheClipboard() {
  static auto* clipboard = new TClipboard;
  return *clipboard;
}

}  // namespace

TClipboard* Clipboard() { return &TheClipboard(); }

void ResetClipboard() { TheClipboard().store_.reset(); }

TClipboardStore& TClipboard::Store() {
  // With a display the X11 store is tried first. When none is made, or the program runs headless,
  // text stays in an in-process string. ResetClipboard clears store_, so the next call chooses
  // again.
  if (!store_ && Display().Headless() == nullptr) store_ = CreateX11ClipboardStore();
  if (!store_) store_ = std::make_unique<TInProcessStore>();
  return *store_;
}

std::string TClipboard::AsText(uint8_t charset) { return TextToCharset(Store().Get(), charset); }

void TClipboard::SetAsText(const std::string& text, uint8_t charset) {
  Store().Put(CharsetToUtf8(text, charset));
}
