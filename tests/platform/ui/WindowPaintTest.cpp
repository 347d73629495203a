// Painting, the composition of top-level windows into the desktop, shapes.
#include "tests/platform/ui/WindowFixture.h"

namespace {

class WindowPaintTest : public WindowFixture {};

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGreen = RGB(0, 255, 0);

TEST_F(WindowPaintTest, ChildrenPaintAfterTheirParentAndShowOnTheDesktop) {
  // It is static because the capture-less lambda, turned into a plain function pointer by unary +,
  // cannot capture locals.
  static std::vector<HWND> order;
  order.clear();
  auto proc = +[](HWND h, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
    if (msg == WM_PAINT) order.push_back(h);
    return FillingProc(h, msg, w, l);
  };
  // The top window is created without WS_VISIBLE, so nothing paints until ShowWindow, and the
  // visible child appears with it.
  HWND top = CreateWindowExA(0, "T", "", WS_POPUP, 100, 100, 200, 100, 0, proc);
  SetWindowLongA(top, GWL_USERDATA, kRed);
  HWND child = CreateWindowExA(0, "C", "", WS_CHILD | WS_VISIBLE, 10, 20, 30, 40, top, proc);
  SetWindowLongA(child, GWL_USERDATA, kBlue);
  ShowWindow(top, SW_SHOW);
  Pump();
  EXPECT_EQ(order, (std::vector<HWND>{top, child}));
  EXPECT_EQ(ScreenPixel(100, 100), kRed);
  // The child at 10,20 in the parent at 100,100, sized 30 x 40, covers screen 110..139 by
  // 120..159, so 140,160 is back on the parent.
  EXPECT_EQ(ScreenPixel(110, 120), kBlue);
  EXPECT_EQ(ScreenPixel(139, 159), kBlue);
  EXPECT_EQ(ScreenPixel(140, 160), kRed);
  EXPECT_EQ(ScreenPixel(99, 100), Desktop());

  // Only what was invalidated is painted again.
  order.clear();
  // Only the child is invalidated, with no erase, so only the child's procedure sees WM_PAINT.
  InvalidateRect(child, nullptr, false);
  Pump();
  EXPECT_EQ(order, (std::vector<HWND>{child}));
}

TEST_F(WindowPaintTest, MovingAndHidingUncoversWhatLiesBeneath) {
  HWND below = FilledWindow(0, Bounds(0, 0, 300, 300), kRed);
  HWND above = FilledWindow(0, Bounds(50, 50, 100, 100), kBlue);
  Pump();
  EXPECT_EQ(ScreenPixel(60, 60), kBlue);
  // Moves above to 200,200, keeping its size and z-order; the area it leaves shows the red window
  // below again.
  SetWindowPos(above, 0, 200, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  Pump();
  EXPECT_EQ(ScreenPixel(60, 60), kRed);
  EXPECT_EQ(ScreenPixel(210, 210), kBlue);
  // 310,310 lies outside both windows and shows the desktop colour.
  EXPECT_EQ(ScreenPixel(310, 310), Desktop());
  ShowWindow(above, SW_HIDE);
  Pump();
  // Hiding the window uncovers the red one it covered.
  EXPECT_EQ(ScreenPixel(210, 210), kRed);
  // A hidden child's area is painted by its parent again.
  HWND child = FilledWindow(below, Bounds(10, 10, 20, 20), kGreen);
  Pump();
  EXPECT_EQ(ScreenPixel(15, 15), kGreen);
  ShowWindow(child, SW_HIDE);
  Pump();
  EXPECT_EQ(ScreenPixel(15, 15), kRed);
}

TEST_F(WindowPaintTest, AShapedWindowShowsOnlyInsideItsRegion) {
  FilledWindow(0, Bounds(0, 0, 200, 200), kRed);
  HWND round = FilledWindow(0, Bounds(0, 0, 100, 100), kBlue);
  SetWindowRgn(round, CreateEllipticRgn(0, 0, 100, 100), true);
  Pump();
  EXPECT_EQ(ScreenPixel(50, 50), kBlue);
  EXPECT_EQ(ScreenPixel(2, 2), kRed);  // outside the ellipse the window below shows
  // A shaped child cuts its parent only inside its shape.
  HWND parent = FilledWindow(0, Bounds(300, 0, 100, 100), kRed);
  HWND child = FilledWindow(parent, Bounds(0, 0, 100, 100), kGreen);
  // The region keeps the left half of the 100-wide child, so screen x 300..349 is green and the
  // right half shows the parent.
  HRGN tri = CreateRectRgn(0, 0, 50, 100);
  SetWindowRgn(child, tri, true);
  Pump();
  EXPECT_EQ(ScreenPixel(310, 50), kGreen);
  EXPECT_EQ(ScreenPixel(360, 50), kRed);
  TRect r{};
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  // GetWindowRgn copies the window's region into a region the caller supplies and reports its
  // kind; a single rectangle is SIMPLEREGION.
  EXPECT_EQ(GetWindowRgn(child, copy), SIMPLEREGION);
  GetRgnBox(copy, &r);
  EXPECT_EQ(r, Rect(0, 0, 50, 100));
  // Only the test's own copy is deleted; the region passed to SetWindowRgn was handed to the
  // window.
  DeleteObject(copy);
}

TEST_F(WindowPaintTest, BeginPaintErasesOnlyWhenAsked) {
  // These are statics so the function-pointer procedure can reach them.
  static int erases = 0;
  static bool lastErase = false;
  auto proc = +[](HWND h, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
    if (msg == WM_ERASEBKGND) {
      ++erases;
      // Returning nonzero marks the background as erased, so BeginPaint's fErase comes back false.
      return 1;
    }
    if (msg == WM_PAINT) {
      PAINTSTRUCT ps;
      BeginPaint(h, &ps);
      lastErase = ps.fErase;
      EndPaint(h, &ps);
      return 0;
    }
    return DefWindowProcA(h, msg, w, l);
  };
  HWND w = CreateWindowExA(0, "E", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, 0, proc);
  Pump();
  // The new visible window is painted once with erasing, which sends one WM_ERASEBKGND.
  EXPECT_EQ(erases, 1);
  // Invalidating with erase false repaints without WM_ERASEBKGND.
  InvalidateRect(w, nullptr, false);
  Pump();
  EXPECT_EQ(erases, 1);
  InvalidateRect(w, nullptr, true);
  Pump();
  EXPECT_EQ(erases, 2);
  EXPECT_FALSE(lastErase);  // the procedure erased it
}

TEST_F(WindowPaintTest, DrawingThroughGetDCShowsAtOnceClippedToTheWindow) {
  HWND w = FilledWindow(0, Bounds(10, 10, 50, 50), kRed);
  HWND child = FilledWindow(w, Bounds(0, 0, 10, 10), kBlue);
  Pump();
  HDC dc = GetDC(w);
  HBRUSH green = CreateSolidBrush(kGreen);
  // The rectangle reaches far past the window, so only clipping limits what changes.
  const TRect all = Rect(-100, -100, 500, 500);
  FillRect(dc, &all, green);
  DeleteObject(green);
  ReleaseDC(w, dc);
  // No pump: released drawing is composed at once.
  EXPECT_EQ(ScreenPixel(30, 30), kGreen);
  EXPECT_EQ(ScreenPixel(12, 12), kBlue);    // the child is not drawn over
  EXPECT_EQ(ScreenPixel(61, 30), Desktop());  // nor outside the window
  (void)child;
}

TEST_F(WindowPaintTest, TheScreenContextCopiesTheDesktop) {
  FilledWindow(0, Bounds(0, 0, 20, 20), kBlue);
  Pump();
  // The "DISPLAY" context reads the composed desktop, and the blit copies a 30 x 30 square
  // starting at screen 5,5.
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP copy = CreateCompatibleBitmap(screen, 30, 30);
  SelectObject(memory, copy);
  ASSERT_TRUE(BitBlt(memory, 0, 0, 30, 30, screen, 5, 5, SRCCOPY));
  // Memory 0,0 is screen 5,5, inside the blue 20 x 20 window; memory 20,20 is screen 25,25,
  // outside it.
  EXPECT_EQ(GetPixel(memory, 0, 0), kBlue);
  EXPECT_EQ(GetPixel(memory, 20, 20), Desktop());
  DeleteDC(memory);
  DeleteObject(copy);
  DeleteDC(screen);
}

TEST_F(WindowPaintTest, TopmostWindowsStayAboveOthers) {
  HWND topmost = CreateWindowExA(WS_EX_TOPMOST, "Filled", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0,
                                 FillingProc);
  SetWindowLongA(topmost, GWL_USERDATA, kGreen);
  HWND normal = FilledWindow(0, Bounds(0, 0, 100, 100), kRed);
  // Even brought to the top, normal stays under the WS_EX_TOPMOST window, so 10,10 is green and
  // 60,60 shows only normal.
  BringWindowToTop(normal);
  Pump();
  EXPECT_EQ(ScreenPixel(10, 10), kGreen);
  EXPECT_EQ(ScreenPixel(60, 60), kRed);
}

}  // namespace
