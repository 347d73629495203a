// What the window system tells a presenter that shows each top-level window
// on its own, and the input such a presenter sends back: a close request for
// one window, and pointer events that came through one window's own X window.
#include "platform/display/HeadlessPresenter.h"
#include "platform/ui/Forms.h"
#include "tests/platform/ui/TestControls.h"

namespace {

class DesktopWindowsTest : public WindowFixture {
 protected:
  static const std::vector<TTopWindow>& Told() { return Display().Headless()->TopWindows(); }

  static HWND Captioned(const char* caption, TRect r) {
    return CreateWindowExA(0, "Captioned", caption, WS_POPUP | WS_CAPTION | WS_VISIBLE, r.Left, r.Top,
                           r.Width(), r.Height(), 0, FillingProc);
  }

  // The client area in desktop coordinates.
  static TRect ClientOnDesktop(HWND h) {
    TRect r;
    GetClientRect(h, &r);
    TPoint origin{0, 0};
    ClientToScreen(h, &origin);
    OffsetRect(r, origin.X, origin.Y);
    return r;
  }
};

TEST_F(DesktopWindowsTest, VisibleTopsWithCaptionsAreasAndTheWindowAModalBoxBlocks) {
  HWND dialog = Captioned("Dialog", Bounds(100, 100, 300, 200));
  HWND list = FilledWindow(0, Bounds(500, 100, 60, 80), RGB(1, 2, 3), "List");
  HWND hidden = CreateWindowExA(0, "Hidden", "Hidden", WS_POPUP | WS_CAPTION, 0, 0, 50, 50, 0, FillingProc);
  Pump();
  // A captioned window shows its client area (the manager draws the frame);
  // one without a caption shows all of itself.
  EXPECT_EQ(Told(), (std::vector<TTopWindow>{{dialog, ClientOnDesktop(dialog), "Dialog", true, 0},
                                              {list, Bounds(500, 100, 60, 80), "List", false, 0}}));
  EXPECT_NE(ClientOnDesktop(dialog), Bounds(100, 100, 300, 200));

  EnableWindow(dialog, false);
  HWND box = Captioned("Error", Bounds(150, 150, 120, 80));
  SetWindowTextA(dialog, "Renamed");
  Pump();
  ASSERT_EQ(Told().size(), 3u);
  EXPECT_EQ(Told()[0].Caption, "Renamed");
  EXPECT_EQ(Told()[1].Owner, 0u);  // the list blocks nothing and belongs to nobody
  EXPECT_EQ(Told()[2].Id, box);
  EXPECT_EQ(Told()[2].Owner, dialog);

  DestroyWindow(box);
  ShowWindow(list, SW_HIDE);
  EnableWindow(dialog, true);
  SetWindowPos(dialog, 0, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Pump();
  EXPECT_EQ(Told(), (std::vector<TTopWindow>{{dialog, ClientOnDesktop(dialog), "Renamed", true, 0}}));
  DestroyWindow(hidden);
}

TEST_F(DesktopWindowsTest, TheManagersCloseReachesItsWindowUnlessABoxHoldsIt) {
  HWND dialog = Captioned("Dialog", Bounds(100, 100, 300, 200));
  HWND other = Captioned("Other", Bounds(500, 100, 200, 200));
  Pump();
  EnableWindow(dialog, false);
  Display().InputSink()->CloseRequested(dialog);
  Pump();
  EXPECT_TRUE(IsWindow(dialog)) << "closed while disabled";
  EnableWindow(dialog, true);
  Display().InputSink()->CloseRequested(dialog);
  Pump();
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_TRUE(IsWindow(other)) << "the active window was closed in its place";
}

TEST_F(DesktopWindowsTest, PointerEventsThroughAWindowsOwnXWindowHitOnlyThatWindow) {
  HWND below = FilledWindow(0, Bounds(0, 0, 200, 200), RGB(255, 0, 0), "Below");
  HWND above = FilledWindow(0, Bounds(100, 100, 200, 200), RGB(0, 255, 0), "Above");
  Pump();
  const TPoint overlap{150, 150};
  EXPECT_EQ(WindowFromPoint(overlap), above);
  // The window manager stacked "below" over "above": its X window got the event.
  Display().InputSink()->PointerInWindow(below);
  EXPECT_EQ(WindowFromPoint(overlap), below);
  EXPECT_EQ(WindowFromPoint({250, 250}), HWND{0});
  Display().InputSink()->PointerInWindow(0);
  EXPECT_EQ(WindowFromPoint(overlap), above);
  // A window that went away no longer narrows the hit.
  Display().InputSink()->PointerInWindow(below);
  DestroyWindow(below);
  EXPECT_EQ(WindowFromPoint(overlap), above);
}

// A window with a region is told as the part of what the presenter shows
// that the region covers. The region is in window coordinates, the shape in
// those of the shown area: for a captioned window, its client area.
TEST_F(DesktopWindowsTest, AWindowWithARegionIsToldItsShapeInTheShownArea) {
  HWND dialog = Captioned("Dialog", Bounds(100, 100, 300, 200));
  HWND plain = FilledWindow(0, Bounds(500, 100, 60, 80), RGB(1, 2, 3), "Plain");
  HWND emptied = FilledWindow(0, Bounds(600, 100, 60, 80), RGB(1, 2, 3), "Emptied");
  // From the window's left edge to x 150 and from y 40 down below the window.
  SetWindowRgn(dialog, CreateRectRgn(0, 40, 150, 300), true);
  SetWindowRgn(emptied, CreateRectRgn(0, 0, 0, 0), true);
  Pump();
  const TRect client = ClientOnDesktop(dialog);
  const int frameLeft = client.Left - 100, frameTop = client.Top - 100;
  ASSERT_GT(frameTop, 0) << "the caption lies above the client area";
  ASSERT_EQ(Told().size(), 3u);
  ASSERT_EQ(Told()[1].Id, plain);
  EXPECT_TRUE(Told()[0].Shaped);
  EXPECT_EQ(Told()[0].Shape, (std::vector<TRect>{TRect{0, 40 - frameTop, 150 - frameLeft, client.Height()}}));
  EXPECT_FALSE(Told()[1].Shaped) << "a window without a region shows all of itself";
  EXPECT_TRUE(Told()[1].Shape.empty());
  EXPECT_TRUE(Told()[2].Shaped) << "an empty region shows nothing";
  EXPECT_TRUE(Told()[2].Shape.empty());
}

class DesktopFormTest : public ControlFixture {};

// The import dialog refuses to close while it imports: a form's close query
// decides on the manager's close as on any other.
TEST_F(DesktopFormTest, TheManagersCloseAsksTheFormWhichMayRefuse) {
  bool busy = true;
  int queries = 0;
  form->SetBorderStyle(bsDialog);
  form->SetCaption("Busy");
  form->OnCloseQuery = [&](TObject*, bool& canClose) {
    ++queries;
    canClose = !busy;
  };
  form->Show();
  Pump();
  Display().InputSink()->CloseRequested(form->Handle());
  Pump();
  EXPECT_EQ(queries, 1);
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
  busy = false;
  Display().InputSink()->CloseRequested(form->Handle());
  Pump();
  EXPECT_EQ(queries, 2);
  EXPECT_FALSE(IsWindowVisible(form->Handle()));
}

}  // namespace
