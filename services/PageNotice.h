// Telling the user that a page did not open in a browser. The launcher
// learns it late, on a thread of its own; the user is told on the UI thread
// in the skinned message box, as soon as the box is free: made and dressed
// in the skin (a page asked for from the splash fails before the start has
// got so far) and not showing another message. A page that fails again while
// the user is told of it, or waits to be, is told once.
#pragma once

#include <string>

// Any thread. A "file://" address is told as the file it names, so that the
// user can open it by hand.
void TellPageNotOpened(const std::string& address);

// The text the box shows for the address.
std::string PageNotOpenedText(const std::string& address);

// Tests: forgets the pages waiting to be told of.
void ForgetPageNoticesForTests();
