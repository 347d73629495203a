#include "services/PageNotice.h"

#include <algorithm>
#include <deque>

#include "platform/core/MessageLoop.h"
#include "services/MessageBox.h"
#include "services/TextSource.h"
#include "skinctl/RegionForm.h"

namespace {

// How often a waiting notice looks whether the box has become free.
constexpr uint32_t kLookAgainMs = 200;
constexpr char kFileScheme[] = "file://";

// UI thread only.
std::deque<std::string> waiting;
std::string showing;  // the address the box tells of now
TTimerId lookAgain = 0;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The path of a file:// address, its %XX written out again.
std::string FilePathOf(const std::string& address) {
  std::string path;
  for (size_t i = sizeof kFileScheme - 1; i < address.size(); ++i) {
    const int high = i + 2 < address.size() ? HexValue(address[i + 1]) : -1;
    const int low = i + 2 < address.size() ? HexValue(address[i + 2]) : -1;
    if (address[i] == '%' && high >= 0 && low >= 0) {
      path += char(high * 16 + low);
      i += 2;
    } else {
      path += address[i];
    }
  }
  return path;
}

// The skin step shows the box's picture surface: until then the box is
// not the program's skinned box yet.
bool BoxFree() { return frmMessage != nullptr && frmMessage->rgnForm->Visible() && !frmMessage->Visible(); }

void TellWaiting() {
  while (!waiting.empty() && BoxFree()) {
    showing = waiting.front();
    waiting.pop_front();
    ShowMessageBox(frmMessage, ScreenText(9, "Attention"), PageNotOpenedText(showing), false, false);
    showing.clear();
  }
  if (waiting.empty() && lookAgain != 0) {
    MainLoop().KillTimer(lookAgain);
    lookAgain = 0;
  } else if (!waiting.empty() && lookAgain == 0) {
    lookAgain = MainLoop().SetTimer(kLookAgainMs, TellWaiting);
  }
}

}  // namespace

void TellPageNotOpened(const std::string& address) {
  MainLoop().Post([address] {
    if (address == showing || std::find(waiting.begin(), waiting.end(), address) != waiting.end()) return;
    waiting.push_back(address);
    TellWaiting();
  });
}

std::string PageNotOpenedText(const std::string& address) {
  const std::string why = "The page could not be opened in a browser.\r\n\r\n";
  if (address.rfind(kFileScheme, 0) == 0) return why + "The page is the file\r\n" + FilePathOf(address);
  return why + "Its address is\r\n" + address;
}

void ForgetPageNoticesForTests() {
  waiting.clear();
  showing.clear();
  if (lookAgain != 0) MainLoop().KillTimer(lookAgain);
  lookAgain = 0;
}
