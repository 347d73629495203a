/*
 * Opens web addresses by running the desktop opener on a thread that frees itself, and builds
 * query strings with percent-encoding. The constructor counts the launcher in running_ and starts
 * the thread. Execute checks the scheme, spawns the opener, and counts it in openersRunning_. It
 * then either waits for the opener in mode 3 or hands it to a reaper. OpenerEnded reports a failed
 * end through NotOpened, which logs it and tells the user, and then uncounts the opener.
 */
#include "services/UrlLauncher.h"

#include <cctype>
#include <cstring>

#include "platform/system/ChildOutputLog.h"
#include "platform/system/Process.h"
#include "services/PageNotice.h"

std::atomic<int> USdkUrlLauncher::running_{0};
std::atomic<int> USdkUrlLauncher::openersRunning_{0};

namespace {

constexpr uint16_t kWaitForBrowser = 3;
constexpr char kOpener[] = "xdg-open";

void NotOpened(const std::string& address, const std::string& why) {
  LogNoteOnce("The page " + address + " did not open: " + why);
  TellPageNotOpened(address);
}

bool IsUnreserved(unsigned char c) { return std::isalnum(c) != 0 || std::strchr("-._~", c) != nullptr; }

}  // namespace

USdkUrlLauncher::USdkUrlLauncher(HWND, bool, uint16_t mode, const std::string& address)
    : mode_(mode), address_(address) {
  SetFreeOnTerminate(true);
  ++running_;  // counted before the thread starts: it may end and free itself at once
  try {
    Start();
  } catch (...) {
    --running_;
    throw;
  }
}

USdkUrlLauncher::~USdkUrlLauncher() { --running_; }

void USdkUrlLauncher::Execute() {
  if (!HasUrlScheme(address_)) {
    NotOpened(address_, "it is not a web address (no scheme such as https:)");
    return;
  }
  std::string error;
  const pid_t opener = SpawnLoggedProgram(kOpener, {address_}, &error);
  if (opener < 0) {
    NotOpened(address_, error);
    return;
  }
  // The opener is counted before the wait or the hand-off, so the decrement in OpenerEnded always
  // has a matching increment.
  ++openersRunning_;
  if (mode_ == kWaitForBrowser) {
    OpenerEnded(address_, WaitForProcess(opener));
  } else {
    // The lambda copies the address, since this thread, and address_ with it, may be freed before
    // the reaper calls back.
    ReapWhenDone(opener, [address = address_](int status) { OpenerEnded(address, status); });
  }
}

// The opener's exit status says whether it found something to open the page
// with (xdg-open: 3 when no browser was found, 4 when it failed).
void USdkUrlLauncher::OpenerEnded(const std::string& address, int status) {
  // The opener count drops whether or not the opener ended well.
  if (!EndedWell(status)) NotOpened(address, std::string(kOpener) + " ended with " + DescribeEnd(status));
  --openersRunning_;
}

void OpenUrlFullScreen(HWND window, const std::string& address) {
  // No pointer is kept: the thread frees itself when it ends.
  new USdkUrlLauncher(window, true, kWaitForBrowser, address);
}

bool HasUrlScheme(const std::string& address) {
  // scheme = letter *( letter / digit / "+" / "-" / "." ) ":"
  if (address.empty() || std::isalpha(static_cast<unsigned char>(address[0])) == 0) return false;
  for (size_t i = 1; i < address.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(address[i]);
    if (c == ':') return true;
    if (std::isalnum(c) == 0 && c != '+' && c != '-' && c != '.') return false;
  }
  return false;
}

std::string PercentEncode(const std::string& text, const char* keep) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (unsigned char c : text) {
    // strchr finds the terminator when searching for 0, so the '\0' check keeps a NUL byte from
    // passing as kept.
    if (IsUnreserved(c) || (c != '\0' && std::strchr(keep, c) != nullptr)) {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      // The high nibble is written, then the low one; a space, 0x20, becomes "%20".
      encoded += kHex[c >> 4];
      encoded += kHex[c & 15];
    }
  }
  return encoded;
}

std::string AddQueryValue(const std::string& address, const std::string& key, const std::string& value) {
  const char separator = address.find('?') == std::string::npos ? '?' : '&';
  return address + separator + PercentEncode(key) + "=" + PercentEncode(value);
}
