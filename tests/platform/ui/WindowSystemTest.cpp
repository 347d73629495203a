// Window procedures, subclass chains, posting and sending, destroying, a
// window's text, properties and class.
#include <thread>

#include "platform/core/Clock.h"
#include "platform/core/Thread.h"
#include "tests/platform/ui/WindowFixture.h"

namespace {

// The log is shared by the procedures below and cleared in SetUp.
std::vector<std::string> gLog;
// This holds the procedure ProcB forwards to, set when B is installed.
WNDPROC gBelowB = nullptr;
constexpr UINT kPing = WM_USER + 1;

// ProcA is the bottom of the chain: it logs A with the wParam and answers a ping with 10.
LRESULT ProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == kPing) {
    gLog.push_back("A" + std::to_string(wParam));
    return 10;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

LRESULT ProcB(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == kPing) gLog.push_back("B");
  // ProcB forwards every message below it and adds 1 to a ping's result, so B over A answers 11.
  return CallWindowProcA(gBelowB, hwnd, msg, wParam, lParam) + (msg == kPing ? 1 : 0);
}

class WindowSystemTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    gLog.clear();
    hwnd_ = CreateWindowExA(0, "Test", "Test", WS_POPUP, 0, 0, 50, 50, 0, ProcA);
  }
  HWND hwnd_ = 0;
};

TEST_F(WindowSystemTest, SubclassChainsRunNewestFirstAndUnwindInOrder) {
  // SetWindowLongA returns the previous procedure, which B must forward to.
  gBelowB = reinterpret_cast<WNDPROC>(SetWindowLongA(hwnd_, GWL_WNDPROC, LONG_PTR(&ProcB)));
  ASSERT_EQ(gBelowB, &ProcA);
  // belowC is whatever GWL_WNDPROC now returns, and the stub forwards to it.
  WNDPROC belowC = reinterpret_cast<WNDPROC>(GetWindowLongA(hwnd_, GWL_WNDPROC));
  WNDPROC stub = MakeObjectInstance([&](TMessage& m) {
    if (m.Msg == kPing) gLog.push_back("C");
    m.Result = CallWindowProcA(belowC, hwnd_, m.Msg, m.WParam, m.LParam);
  });
  SetWindowLongA(hwnd_, GWL_WNDPROC, LONG_PTR(stub));

  // The stub logs C, B logs B, A logs A7 and returns 10, B adds 1, and the stub passes 11 up
  // unchanged.
  EXPECT_EQ(SendMessageA(hwnd_, kPing, 7, 0), 11);
  EXPECT_EQ(gLog, (std::vector<std::string>{"C", "B", "A7"}));

  // Taking the stub out again leaves B in front of A.
  SetWindowLongA(hwnd_, GWL_WNDPROC, LONG_PTR(belowC));
  // The stub is freed only after it has left the chain.
  FreeObjectInstance(stub);
  gLog.clear();
  SendMessageA(hwnd_, kPing, 1, 0);
  EXPECT_EQ(gLog, (std::vector<std::string>{"B", "A1"}));
}

TEST_F(WindowSystemTest, PostedMessagesArriveLaterInOrderAndDieWithTheWindow) {
  // Posted messages queue and run only when the loop is pumped.
  PostMessageA(hwnd_, kPing, 1, 0);
  PostMessageA(hwnd_, kPing, 2, 0);
  EXPECT_TRUE(gLog.empty());
  Pump();
  EXPECT_EQ(gLog, (std::vector<std::string>{"A1", "A2"}));

  PostMessageA(hwnd_, kPing, 3, 0);
  // Destroying the window drops its queued ping 3, and later posts fail while sends answer 0.
  DestroyWindow(hwnd_);
  Pump();
  EXPECT_EQ(gLog.size(), 2u);
  EXPECT_FALSE(PostMessageA(hwnd_, kPing, 4, 0));
  EXPECT_EQ(SendMessageA(hwnd_, kPing, 5, 0), 0);
}

TEST_F(WindowSystemTest, AnotherThreadPostsAndSendsThroughTheLoop) {
  std::thread::id handledOn;
  int handled = 0;
  WNDPROC stub = MakeObjectInstance([&](TMessage& m) {
    if (m.Msg == kPing) {
      ++handled;
      handledOn = std::this_thread::get_id();
      m.Result = LRESULT(m.WParam) * 2;
    }
  });
  SetWindowLongA(hwnd_, GWL_WNDPROC, LONG_PTR(stub));
  LRESULT sent = 0;
  // The worker posts one ping and sends a second, and its send blocks until the UI thread handles
  // it.
  std::thread worker([&] {
    PostMessageA(hwnd_, kPing, 1, 0);
    sent = SendMessageA(hwnd_, kPing, 21, 0);
  });
  // The UI thread serves the worker's send while it waits for it.
  while (handled < 2) MainLoop().HandleMessage();
  // The join comes only after both pings are handled, because the worker's send waits on this
  // thread's loop.
  worker.join();
  // The sent wParam 21 is doubled to 42.
  EXPECT_EQ(sent, 42);
  EXPECT_EQ(handledOn, std::this_thread::get_id());
  FreeObjectInstance(stub);
}

TEST_F(WindowSystemTest, DestroyTellsParentThenChildrenAndFreesThem) {
  // It is static so the function-pointer procedure can reach it.
  static std::vector<HWND> destroyed;
  destroyed.clear();
  auto proc = +[](HWND h, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
    if (msg == WM_DESTROY) destroyed.push_back(h);
    return DefWindowProcA(h, msg, w, l);
  };
  HWND top = CreateWindowExA(0, "P", "", WS_POPUP, 0, 0, 100, 100, 0, proc);
  HWND child = CreateWindowExA(0, "C", "", WS_CHILD, 0, 0, 10, 10, top, proc);
  HWND grandchild = CreateWindowExA(0, "G", "", WS_CHILD, 0, 0, 5, 5, child, proc);
  // WM_DESTROY reaches the parent first, then its child, then the grandchild.
  DestroyWindow(top);
  EXPECT_EQ(destroyed, (std::vector<HWND>{top, child, grandchild}));
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(grandchild));
}


TEST_F(WindowSystemTest, TextAndPropertiesAndClass) {
  SetWindowTextA(hwnd_, "Attention !");
  EXPECT_EQ(GetWindowTextString(hwnd_), "Attention !");
  char buffer[5];
  // A 5-byte buffer takes 4 characters and the terminator, and the return value counts the copied
  // characters.
  EXPECT_EQ(GetWindowTextA(hwnd_, buffer, sizeof buffer), 4);
  EXPECT_STREQ(buffer, "Atte");
  int marker = 0;
  SetPropA(hwnd_, "owner", &marker);
  EXPECT_EQ(GetPropA(hwnd_, "owner"), &marker);
  EXPECT_EQ(RemovePropA(hwnd_, "owner"), &marker);
  EXPECT_EQ(GetPropA(hwnd_, "owner"), nullptr);
  ShowWindow(hwnd_, SW_SHOW);
  // FindWindowA matches either the class name given at creation or the title set above.
  EXPECT_EQ(FindWindowA("Test", nullptr), hwnd_);
  EXPECT_EQ(FindWindowA(nullptr, "Attention !"), hwnd_);
  EXPECT_EQ(FindWindowA("Other", nullptr), 0u);
}

}  // namespace
