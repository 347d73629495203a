// The mouse and keyboard at the window level: hit testing through shapes and
// z-order, modality, capture, double clicks, activation, focus, keys.
#include "platform/automation/InputInjection.h"
#include "platform/gfx/Utf8ToCharset.h"
#include "tests/platform/ui/WindowFixture.h"

namespace {

// One recorded message, compared by value with the expected lists.
struct Event {
  HWND hwnd;
  UINT msg;
  int x, y;  // client point of mouse messages; wParam of key messages in x
  friend bool operator==(const Event&, const Event&) = default;
};
// Every message recorded by any recording window, in order. It is cleared in SetUp and between
// cases.
std::vector<Event> gEvents;
// What RecordingProc returns for WM_KEYDOWN; the test sets 1 to see that a taken key types no
// character.
LRESULT gKeyDownAnswer = 0;

// Lets gtest print events, with the message in hex, when a comparison fails.
void PrintTo(const Event& e, std::ostream* os) {
  *os << "{" << e.hwnd << ", 0x" << std::hex << e.msg << std::dec << ", " << e.x << ", " << e.y << "}";
}

// Mouse, key, character and focus messages are recorded and answered directly. WM_ACTIVATE is
// recorded and still passed on to FillingProc, like every unlisted message.
LRESULT RecordingProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  switch (msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
      gEvents.push_back({h, msg, GET_X_LPARAM(l), GET_Y_LPARAM(l)});
      return 0;
    case WM_KEYDOWN:
      gEvents.push_back({h, msg, int(w), 0});
      return gKeyDownAnswer;
    case WM_CHAR:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      gEvents.push_back({h, msg, int(w), 0});
      return 0;
    case WM_ACTIVATE:
      // Only the low word, the activation state, is kept.
      gEvents.push_back({h, msg, int(LOWORD(w)), 0});
      break;
    default:
      break;
  }
  return FillingProc(h, msg, w, l);
}

HWND Recording(HWND parent, TRect r, DWORD extraStyle = 0, const char* caption = "") {
  // Top-level windows are popups and children are WS_CHILD. All are visible at creation, so no
  // show call is needed.
  const DWORD style = (parent != 0 ? WS_CHILD : WS_POPUP) | WS_VISIBLE | extraStyle;
  return CreateWindowExA(0, "Rec", caption, style, r.Left, r.Top, r.Width(), r.Height(), parent,
                         RecordingProc);
}

bool IsMouse(const Event& e) { return IsMouseMessage(e.msg); }

std::vector<Event> Mouse() {
  std::vector<Event> out;
  for (const Event& e : gEvents)
    if (IsMouse(e)) out.push_back(e);
  return out;
}

std::vector<Event> Only(UINT msg) {
  std::vector<Event> out;
  for (const Event& e : gEvents)
    if (e.msg == msg) out.push_back(e);
  return out;
}

class WindowInputTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    gEvents.clear();
    gKeyDownAnswer = 0;
  }
};

TEST_F(WindowInputTest, ClicksFollowZOrderAndShapes) {
  HWND below = Recording(0, Bounds(0, 0, 200, 200));
  HWND round = Recording(0, Bounds(0, 0, 100, 100));
  SetWindowRgn(round, CreateEllipticRgn(0, 0, 100, 100), true);
  HWND child = Recording(below, Bounds(150, 150, 40, 40));
  Pump();
  struct Case {
    TPoint at;
    HWND expected;
    TPoint client;
  } cases[] = {
      {{50, 50}, round, {50, 50}},     // inside the ellipse
      {{3, 3}, below, {3, 3}},         // in the ellipse's box, outside its shape
      {{160, 170}, child, {10, 20}},   // a child of the window below
      {{250, 250}, 0, {}},             // the bare desktop
  };
  for (const Case& c : cases) {
    gEvents.clear();
    InjectClick(c.at);
    std::vector<Event> downs = Only(WM_LBUTTONDOWN);
    if (c.expected == 0) {
      EXPECT_TRUE(downs.empty());
      continue;
    }
    ASSERT_EQ(downs.size(), 1u) << c.at.X << "," << c.at.Y;
    EXPECT_EQ(downs[0], (Event{c.expected, WM_LBUTTONDOWN, c.client.X, c.client.Y}));
    // WindowFromPoint must name the same window that received the press.
    EXPECT_EQ(WindowFromPoint(c.at), c.expected);
  }
}

TEST_F(WindowInputTest, DisabledWindowsTakeNoClicks) {
  HWND owner = Recording(0, Bounds(0, 0, 300, 300));
  HWND button = Recording(owner, Bounds(10, 10, 50, 50));
  EnableWindow(button, false);
  InjectClick({20, 20});
  // A disabled child lets its parent have the click.
  EXPECT_EQ(Only(WM_LBUTTONDOWN), (std::vector<Event>{{owner, WM_LBUTTONDOWN, 20, 20}}));
  gEvents.clear();
  HWND modal = Recording(0, Bounds(100, 100, 50, 50));
  EnableWindow(owner, false);
  InjectClick({20, 250});  // the disabled window: nothing, the modal one comes to the front
  EXPECT_TRUE(Only(WM_LBUTTONDOWN).empty());
  EXPECT_EQ(GetActiveWindow(), modal);
  InjectClick({110, 110});
  EXPECT_EQ(Only(WM_LBUTTONDOWN).size(), 1u);
}

TEST_F(WindowInputTest, APressHoldsTheMouseUntilReleaseAndCaptureHoldsItLonger) {
  HWND a = Recording(0, Bounds(0, 0, 100, 100));
  HWND b = Recording(0, Bounds(200, 0, 100, 100));
  // Once pressed in a, the mouse stays with a until release, even over b. Because a is at the
  // origin, its client points equal screen points. After release, the move to 260,50 reaches b at
  // client 60,50.
  InjectMouseMove({10, 10});
  InjectMouseButton(TPointerButton::Left, true, {10, 10});
  InjectMouseMove({250, 50});
  InjectMouseButton(TPointerButton::Left, false, {250, 50});
  InjectMouseMove({260, 50});
  EXPECT_EQ(Mouse(), (std::vector<Event>{{a, WM_MOUSEMOVE, 10, 10},
                                         {a, WM_LBUTTONDOWN, 10, 10},
                                         {a, WM_MOUSEMOVE, 250, 50},
                                         {a, WM_LBUTTONUP, 250, 50},
                                         {b, WM_MOUSEMOVE, 60, 50}}));
  gEvents.clear();
  // With capture, 270,60 still goes to a; after ReleaseCapture, 271,60 goes to b at 71.
  SetCapture(a);
  InjectMouseMove({270, 60});
  ReleaseCapture();
  InjectMouseMove({271, 60});
  EXPECT_EQ(Mouse(), (std::vector<Event>{{a, WM_MOUSEMOVE, 270, 60}, {b, WM_MOUSEMOVE, 71, 60}}));
}

TEST_F(WindowInputTest, SecondQuickClickIsADoubleClickAndAThirdStartsOver) {
  HWND w = Recording(0, Bounds(0, 0, 100, 100));
  InjectClick({10, 10});
  InjectClick({11, 10});
  InjectClick({11, 10});
  std::vector<UINT> kinds;
  for (const Event& e : Mouse())
    if (e.msg != WM_MOUSEMOVE && e.msg != WM_LBUTTONUP) kinds.push_back(e.msg);
  // The second click, close in time and place, arrives as WM_LBUTTONDBLCLK. The third starts over
  // as a plain button-down.
  EXPECT_EQ(kinds, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}));
  (void)w;
}

TEST_F(WindowInputTest, AClickActivatesItsWindowAndFocusMovesWithMessages) {
  HWND first = Recording(0, Bounds(0, 0, 100, 100));
  HWND second = Recording(0, Bounds(200, 0, 100, 100));
  HWND field = Recording(second, Bounds(0, 0, 10, 10));
  // Each window is activated when created, so the last created top-level is active.
  EXPECT_EQ(GetActiveWindow(), second);  // the last one shown
  gEvents.clear();
  InjectClick({50, 50});
  EXPECT_EQ(GetActiveWindow(), first);
  EXPECT_EQ(GetFocus(), first);
  std::vector<Event> activations = Only(WM_ACTIVATE);
  // The old window hears of its deactivation before the clicked one is activated with
  // WA_CLICKACTIVE.
  EXPECT_EQ(activations, (std::vector<Event>{{second, WM_ACTIVATE, WA_INACTIVE, 0},
                                             {first, WM_ACTIVATE, WA_CLICKACTIVE, 0}}));
  gEvents.clear();
  SetFocus(field);  // activates its window on the way
  EXPECT_EQ(GetActiveWindow(), second);
  EXPECT_EQ(GetFocus(), field);
  EXPECT_EQ(Only(WM_SETFOCUS).back().hwnd, field);
  EXPECT_EQ(Only(WM_KILLFOCUS).front().hwnd, first);
}

TEST_F(WindowInputTest, ACaptionDragMovesTheWindow) {
  HWND w = Recording(0, Bounds(100, 100, 200, 150), WS_CAPTION, "Dialog");
  TRect before;
  GetWindowRect(w, &before);
  const TPoint grip{150, 110};  // in the caption bar
  // 150,110 is 10 pixels below the window's top, inside the caption bar.
  EXPECT_EQ(SendMessageA(w, WM_NCHITTEST, 0, PointToLParam(grip)), HTCAPTION);
  InjectDrag(grip, {200, 160});
  TRect after;
  GetWindowRect(w, &after);
  // Moved by the drag's 50,50 displacement with its size unchanged.
  EXPECT_EQ(after, Bounds(150, 150, 200, 150));
  TPoint client{0, 0};
  ClientToScreen(w, &client);
  // A 3-pixel frame and then the caption come before the client area.
  EXPECT_EQ(client, (TPoint{153, 150 + 3 + GetSystemMetrics(SM_CYCAPTION)}));
  // A caption drag moves the window without any client button-down.
  EXPECT_TRUE(Only(WM_LBUTTONDOWN).empty());
  (void)before;
}

TEST_F(WindowInputTest, KeysGoToTheFocusAndTypeCharactersUnlessTaken) {
  HWND w = Recording(0, Bounds(0, 0, 100, 100));
  SetFocus(w);
  gEvents.clear();
  InjectKeyPress('A', "a");
  InjectKeyPress(VK_RETURN);
  EXPECT_EQ(gEvents, (std::vector<Event>{{w, WM_KEYDOWN, 'A', 0},
                                         {w, WM_CHAR, 'a', 0},
                                         {w, WM_KEYDOWN, VK_RETURN, 0},
                                         {w, WM_CHAR, '\r', 0}}));
  gEvents.clear();
  // A nonzero answer to WM_KEYDOWN takes the key, so Tab produces no WM_CHAR.
  gKeyDownAnswer = 1;
  InjectKeyPress(VK_TAB);
  EXPECT_EQ(gEvents, (std::vector<Event>{{w, WM_KEYDOWN, VK_TAB, 0}}));
  gKeyDownAnswer = 0;
  gEvents.clear();
  InjectKey(VK_CONTROL, true);
  InjectKeyPress('C', "c");
  InjectKey(VK_CONTROL, false);
  // With Control held, C types the control character 3.
  EXPECT_EQ(Only(WM_CHAR), (std::vector<Event>{{w, WM_CHAR, 3, 0}}));
  // Releasing Control leaves no key state behind.
  EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
}

TEST_F(WindowInputTest, TypedTextTakesTheCharsetOfTheFocus) {
  HWND w = Recording(0, Bounds(0, 0, 100, 100));
  SetFocus(w);
  // Every window resolves to charset 136 until the resolver is reset after the press.
  SetInputCharsetResolver([](HWND) { return uint8_t(136); });  // Big5
  gEvents.clear();
  InjectKeyPress(0, "\xE4\xB8\xAD");  // U+4E2D
  SetInputCharsetResolver(nullptr);
  // The one typed character arrives as two WM_CHAR messages, one for each byte of its form in that
  // charset.
  EXPECT_EQ(Only(WM_CHAR), (std::vector<Event>{{w, WM_CHAR, 0xA4, 0}, {w, WM_CHAR, 0xA4, 0}}));
  EXPECT_EQ(TextToCharset("caf\xC3\xA9", 1), "caf\xE9");
  // A character the charset cannot hold becomes '?'.
  EXPECT_EQ(TextToCharset("\xE4\xB8\xAD!", 1), "?!");
}

}  // namespace
