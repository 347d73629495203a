// Opening web pages in the user's browser.
//
// USdkUrlLauncher is a thread that frees itself: it starts the desktop's
// opener (xdg-open, which finds the user's browser) with the address as its
// one argument and no shell between, so nothing in the address can become a
// command or an option. In mode 3 the thread waits until the opener ends;
// in every other mode it leaves it running and has it reaped when it ends.
// What the opener says goes to the program's log; an opener that cannot
// start or ends with a failure (no browser found) is noted there and told
// to the user (PageNotice.h). An address without a URL scheme is not
// opened (the opener would take a leading '-' for an option), and told so.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/core/Thread.h"
#include "platform/display/WinTypes.h"

class USdkUrlLauncher : public TThread {
  LARKSPUR_CLASS(USdkUrlLauncher, TThread)

 public:
  // Starts at once; the window and the maximise flag are accepted for the
  // callers' sake (the opener places the browser itself).
  USdkUrlLauncher(HWND window, bool maximise, uint16_t mode, const std::string& address);
  ~USdkUrlLauncher() override;

  // Launchers whose thread has not ended yet.
  static int Running() { return running_.load(); }
  // Openers started that have not ended yet: until then whether the page
  // opened is not known.
  static int OpenersRunning() { return openersRunning_.load(); }

 protected:
  void Execute() override;

 private:
  // Runs where the opener was waited for: this thread or a reaper's.
  static void OpenerEnded(const std::string& address, int status);

  uint16_t mode_;
  std::string address_;
  static std::atomic<int> running_;
  static std::atomic<int> openersRunning_;
};

// Opens address in the browser, maximised where the browser allows it; the
// launcher waits on its own thread for the opener to end.
void OpenUrlFullScreen(HWND window, const std::string& address);

// True when address starts with a URL scheme ("https:", "file:", ...).
bool HasUrlScheme(const std::string& address);

// address, then "?" (or "&" when it already has a query), key, "=" and value,
// with every byte of key and value but letters, digits and "-._~" written as
// %XX.
std::string AddQueryValue(const std::string& address, const std::string& key, const std::string& value);

// Every byte of text but letters, digits, "-._~" and those in keep as %XX.
std::string PercentEncode(const std::string& text, const char* keep = "");
