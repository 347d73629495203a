// Opening the connection to the X server within a time limit.
//
// Xlib waits for the server's answer to a new connection without any limit.
// A server that has taken the connection but never answers would then hang
// the program before it showed anything: an X server that resets when its
// last client leaves can drop a connection made during the reset in just
// that way. The connection is therefore opened on a thread of its own, and
// the caller waits for it a bounded time.
#pragma once

#include <cstdint>
#include <string>

struct _XDisplay;

enum class TX11Open {
  Opened,    // `display` holds the connection
  NoServer,  // nobody took the connection, or the server refused it
  NoAnswer,  // the server took it and did not answer in time
};

// The display named by DISPLAY, waited for up to timeoutMs of real time,
// also in driven time. With NoAnswer the thread that still waits is left
// behind; should the answer come later, it closes the connection. `error`
// names the display and says what went wrong.
TX11Open OpenX11Display(uint32_t timeoutMs, _XDisplay*& display, std::string& error);
