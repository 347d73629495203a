// The X11 CLIPBOARD selection as the clipboard's store, so that text goes to
// and comes from other programs.
#pragma once

#include <memory>

#include "platform/display/ClipboardStore.h"

// Over a connection of its own; nullptr when no X server can be reached.
std::unique_ptr<TClipboardStore> CreateX11ClipboardStore();
