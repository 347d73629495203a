// Window timers.
#include "platform/core/Clock.h"
#include "tests/platform/ui/WindowFixture.h"

namespace {

class WindowTimersTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    hwnd_ = CreateWindowExA(0, "Test", "Test", WS_POPUP, 0, 0, 50, 50, 0, DefWindowProcA);
  }
  HWND hwnd_ = 0;
};

TEST_F(WindowTimersTest, WindowTimersRepeatUntilKilledAndStopWithTheWindow) {
  // Under the driven clock, three 400 ms ticks come at exactly 1200 ms.
  TDrivenClockScope driven;
  int ticks = 0;
  WNDPROC stub = MakeObjectInstance([&](TMessage& m) {
    if (m.Msg == WM_TIMER && m.WParam == 1) ++ticks;
  });
  SetWindowLongA(hwnd_, GWL_WNDPROC, LONG_PTR(stub));
  // SetTimer answers with the timer's id.
  ASSERT_EQ(SetTimer(hwnd_, 1, 400, nullptr), 1u);
  const uint64_t start = NowMs();
  while (ticks < 3) MainLoop().HandleMessage();
  EXPECT_EQ(NowMs() - start, 1200u);
  EXPECT_TRUE(KillTimer(hwnd_, 1));
  // A second kill finds no timer to stop.
  EXPECT_FALSE(KillTimer(hwnd_, 1));

  SetTimer(hwnd_, 1, 100, nullptr);
  DestroyWindow(hwnd_);
  // A 1000 ms loop timer lets HandleMessage run past ten periods of the dead window's 100 ms
  // timer.
  const TTimerId watch = MainLoop().SetTimer(1000, [] {});
  MainLoop().HandleMessage();  // the watch fires; the dead window's timer never does
  MainLoop().KillTimer(watch);
  EXPECT_EQ(ticks, 3);
  FreeObjectInstance(stub);
}

}  // namespace
