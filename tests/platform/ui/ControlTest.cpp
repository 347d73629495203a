// Controls on a form: the mouse through z-order and shapes, enter and leave,
// capture, painting of windowless controls, alignment, published properties.
#include "platform/core/Clock.h"
#include "platform/gfx/Bitmap.h"
#include "platform/display/HeadlessPresenter.h"
#include "tests/platform/ui/TestControls.h"

namespace {

// Each test builds its own controls on the fixture's form, so nothing carries over from one case
// to the next.
class ControlTest : public ControlFixture {};

TEST_F(ControlTest, ClicksReachTheControlOnTopThroughShapes) {
  auto* panel = Add<TBox>(form, "Panel", Bounds(10, 10, 200, 150), clSilver);
  auto* low = Add<TSpot>(panel, "Low", Bounds(20, 20, 60, 60), clRed);
  auto* high = Add<TSpot>(panel, "High", Bounds(50, 50, 60, 60), clBlue);
  auto* round = Add<TBox>(panel, "Round", Bounds(120, 20, 60, 60), clGreen);
  form->Show();
  Pump();
  // The elliptic region makes Round hit only inside the ellipse. At form (132, 32), Round's local
  // point is (2, 2): its square holds it, but it lies about 40 pixels from the centre (30, 30),
  // beyond the radius of 30, so the click goes to Panel. At (160, 60), the local centre, the click
  // goes to Round.
  SetWindowRgn(round->Handle(), CreateEllipticRgn(0, 0, 60, 60), true);
  Pump();
  struct Case {
    TPoint at;  // on the form
    const char* expected;
  } cases[] = {
      {{40, 40}, "click Low"},      {{70, 70}, "click High"},  // the later one lies above
      {{100, 100}, "click High"},   {{150, 150}, "click Panel"},
      {{160, 60}, "click Round"},   {{132, 32}, "click Panel"},  // outside the ellipse
      {{300, 250}, nullptr},        // the form itself: nobody watches it
  };
  for (const Case& c : cases) {
    Take();
    InjectClick(OnForm(c.at.X, c.at.Y));
    std::vector<std::string> clicks;
    // The log also holds entries other than clicks, so only the lines that start with "click" are
    // compared.
    for (const std::string& e : Take())
      if (e.rfind("click", 0) == 0) clicks.push_back(e);
    if (c.expected == nullptr) {
      EXPECT_TRUE(clicks.empty()) << c.at.X << "," << c.at.Y;
    } else {
      EXPECT_EQ(clicks, std::vector<std::string>{c.expected}) << c.at.X << "," << c.at.Y;
    }
  }
  // Sending High behind Low reverses their order, so (70, 70), which lies in both spots, now
  // reaches Low.
  high->SendToBack();
  Take();
  InjectClick(OnForm(70, 70));
  const std::vector<std::string> after = Take();
  EXPECT_NE(std::find(after.begin(), after.end(), "click Low"), after.end());
  (void)low;
}

TEST_F(ControlTest, EnterAndLeaveFollowTheMouseAndCapture) {
  auto* panel = Add<TBox>(form, "Panel", Bounds(0, 0, 200, 200), clSilver);
  Add<TSpot>(panel, "Spot", Bounds(50, 50, 50, 50), clRed);
  Add<TBox>(form, "Other", Bounds(250, 0, 100, 100), clGreen);
  form->Show();
  Pump();
  InjectMouseMove(OnForm(10, 10));
  InjectMouseMove(OnForm(60, 60));
  InjectMouseMove(OnForm(70, 70));
  InjectMouseMove(OnForm(260, 10));
  // Moving from Panel into its child Spot logs a leave of Panel, not a nested enter. Going from
  // Spot straight to Other does not enter Panel again. The move to (70, 70) stays inside Spot and
  // logs nothing.
  EXPECT_EQ(Take(), (std::vector<std::string>{"enter Panel", "leave Panel", "enter Spot", "leave Spot",
                                              "enter Other"}));
  InjectMouseLeave();  // off the program's window
  EXPECT_EQ(Take(), (std::vector<std::string>{"leave Other"}));
  // A press holds the mouse: the spot gets the release outside itself and
  // no click; others are not entered while it is held.
  InjectMouseMove(OnForm(60, 60));
  Take();
  // Spot's origin on the form is (50, 50), so the press at (60, 60) is reported as 10,10. The
  // release at (260, 10) is reported to Spot as 210,-40, because the captured control gets
  // coordinates outside itself.
  InjectMouseButton(TPointerButton::Left, true, OnForm(60, 60));
  InjectMouseMove(OnForm(260, 10));
  InjectMouseButton(TPointerButton::Left, false, OnForm(260, 10));
  EXPECT_EQ(Take(), (std::vector<std::string>{"down Spot 10,10", "leave Spot", "up Spot 210,-40",
                                              "enter Other"}));
}

TEST_F(ControlTest, RepaintOfAnOpaqueSpotDrawsAtOnceOverItsParent) {
  auto* panel = Add<TBox>(form, "Panel", Bounds(0, 0, 100, 100), clRed);
  auto* spot = Add<TSpot>(panel, "Spot", Bounds(10, 10, 20, 20), clBlue);
  form->Show();
  Pump();
  EXPECT_EQ(ScreenPixel(15, 15), RGB(0, 0, 255));
  const int panelPaints = panel->paints;
  spot->SetColor(clLime);
  spot->Repaint();  // no pump: drawn straight onto the parent
  EXPECT_EQ(ScreenPixel(15, 15), RGB(0, 255, 0));
  // The parent's paint count is unchanged, which shows the opaque spot drew without the panel
  // painting first.
  EXPECT_EQ(panel->paints, panelPaints);
  // A see-through spot has its parent paint beneath it first.
  auto* ghost = Add<TSpot>(panel, "Ghost", Bounds(50, 50, 21, 21), clBlue);
  // Clearing csOpaque makes the ghost see-through, so a repaint of it has the panel paint first.
  ghost->SetControlStyle(ghost->ControlStyle() & ~csOpaque);
  ghost->dotOnly = true;
  Pump();
  // (60, 60) is the middle of the 21-pixel ghost at (50, 50). (55, 55) lies inside the ghost yet
  // still shows the red panel.
  EXPECT_EQ(ScreenPixel(60, 60), RGB(0, 0, 255));
  EXPECT_EQ(ScreenPixel(55, 55), RGB(255, 0, 0));
  ghost->Repaint();
  EXPECT_GT(panel->paints, panelPaints);
}

// A spot that counts the notices of new system colours it hears.
class TColourSpot : public TSpot {
 public:
  using TSpot::TSpot;
  int notices = 0;
  // Notices are counted and then passed on, so TSpot's own handling of the message still runs.
  void WndProc(TMessage& m) override {
    if (m.Msg == CM_SYSCOLORCHANGE) ++notices;
    TSpot::WndProc(m);
  }
};

TEST_F(ControlTest, NewSystemColoursReachEveryControlAndEverythingIsPaintedInThem) {
  const int face = COLOR_BTNFACE;
  const COLORREF classic = GetSysColor(face), green = RGB(0, 200, 0);
  const SysColourRestore restore(face);
  auto* panel = Add<TBox>(form, "Panel", Bounds(0, 0, 100, 100), clBtnFace);
  auto* spot = Add<TColourSpot>(panel, "Spot", Bounds(10, 10, 20, 20), clBtnFace);
  form->Show();
  Pump();
  // Panel and spot both use clBtnFace, so before the change both read back the system's current
  // face colour.
  ASSERT_EQ(ScreenPixel(5, 5), classic);
  ASSERT_EQ(ScreenPixel(15, 15), classic);

  // The form hears it from the window system, the panel from the form, the
  // spot from the panel.
  ASSERT_TRUE(SetSysColors(1, &face, &green));
  EXPECT_EQ(GetSysColor(face), green);
  // The count is checked before any Pump, so the notice reaches the spot during SetSysColors
  // itself. The repaint in green waits for the Pump below.
  EXPECT_EQ(spot->notices, 1);
  Pump();
  EXPECT_EQ(ScreenPixel(5, 5), green);
  EXPECT_EQ(ScreenPixel(15, 15), green);

  // An unknown index changes nothing and tells no one.
  const int indexes[] = {face, 99};
  const COLORREF colours[] = {RGB(1, 2, 3), RGB(4, 5, 6)};
  // Index 99 makes the whole call fail, and the valid face entry in the same call is not applied
  // either.
  EXPECT_FALSE(SetSysColors(2, indexes, colours));
  EXPECT_EQ(GetSysColor(face), green);
  EXPECT_EQ(spot->notices, 1);
}

TEST_F(ControlTest, AlignedChildrenShareTheClientArea) {
  auto* top = Add<TBox>(form, "Top", Bounds(0, 0, 10, 30), clRed);
  auto* bottom = Add<TBox>(form, "Bottom", Bounds(0, 0, 10, 40), clBlue);
  auto* left = Add<TSpot>(form, "Left", Bounds(0, 0, 50, 10), clGreen);
  auto* client = Add<TBox>(form, "Client", Bounds(0, 0, 10, 10), clYellow);
  top->SetAlign(alTop);
  bottom->SetAlign(alBottom);
  left->SetAlign(alLeft);
  client->SetAlign(alClient);
  // Alignment applies as soon as SetAlign is called, before the form is shown. In a 400 by 300
  // client area, Top takes rows 0 to 30 and Bottom takes the last 40 rows, starting at y 260. Left
  // gets 300 - 30 - 40 = 230 rows from y 30, and Client gets the remaining 350 by 230.
  EXPECT_EQ(top->BoundsRect(), Bounds(0, 0, 400, 30));
  EXPECT_EQ(bottom->BoundsRect(), Bounds(0, 260, 400, 40));
  EXPECT_EQ(left->BoundsRect(), Bounds(0, 30, 50, 230));
  EXPECT_EQ(client->BoundsRect(), Bounds(50, 30, 350, 230));
  form->Show();
  form->SetBounds(0, 0, 300, 200);
  Pump();
  // With a 300 by 200 client area, Client is 300 - 50 = 250 wide and 200 - 30 - 40 = 130 high.
  EXPECT_EQ(client->BoundsRect(), Bounds(50, 30, 250, 130));
  EXPECT_EQ(bottom->BoundsRect(), Bounds(0, 160, 300, 40));
}

TEST_F(ControlTest, PublishedPropertiesReachTheWindow) {
  form->Show();
  // Setting the property by name goes through the same setter, so the window text changes as well.
  SetStrProp(form, "Caption", "Larkspur");
  EXPECT_EQ(GetWindowTextString(form->Handle()), "Larkspur");
  EXPECT_EQ(form->Caption(), "Larkspur");
  auto* box = Add<TBox>(form, "Box", Bounds(0, 0, 10, 10), clRed);
  SetStrProp(box, "Hint", "Press me");
  EXPECT_EQ(box->Hint(), "Press me");
  SetOrdProp(box, "Width", 33);
  EXPECT_EQ(box->Width(), 33);
  EXPECT_NE(GetPropInfo(form, "Font"), nullptr);
  EXPECT_EQ(GetPropInfo(form, "Font")->TypeName(), "TFont");
}

TEST_F(ControlTest, FontsAndColoursFollowTheParentUntilSetOwnly) {
  auto* box = Add<TBox>(form, "Box", Bounds(0, 0, 10, 10), clRed);
  auto* spot = Add<TSpot>(box, "Spot", Bounds(0, 0, 5, 5), clRed);
  // With ParentColor set, the spot follows the box's colour instead of the clRed it was created
  // with.
  spot->SetParentColor(true);
  form->Font()->SetName("Arial");
  EXPECT_EQ(spot->Font()->Name(), "Arial");
  box->SetColor(clNavy);
  EXPECT_EQ(spot->Color(), clNavy);
  // Naming the spot's own font clears ParentFont, so the later change to the form's font reaches
  // only the box.
  spot->Font()->SetName("Tahoma");
  EXPECT_FALSE(spot->ParentFont());
  form->Font()->SetName("Courier New");
  EXPECT_EQ(spot->Font()->Name(), "Tahoma");
  EXPECT_EQ(box->Font()->Name(), "Courier New");
}

TEST_F(ControlTest, CursorsShowWhereTheControlsAskAndTheHourglassEverywhere) {
  auto* box = Add<TBox>(form, "Box", Bounds(0, 0, 100, 100), clRed);
  box->SetCursor(crHandPoint);
  form->Show();
  Pump();
  THeadlessPresenter* presenter = Display().Headless();
  ASSERT_NE(presenter, nullptr);
  InjectMouseMove(OnForm(50, 50));
  EXPECT_EQ(presenter->Shape(), TPointerShape::Hand);
  InjectMouseMove(OnForm(150, 150));
  EXPECT_EQ(presenter->Shape(), TPointerShape::Arrow);
  // The screen cursor overrides every control, so the hourglass shows at once and even over the
  // box.
  Screen->SetCursor(crHourGlass);
  EXPECT_EQ(presenter->Shape(), TPointerShape::Wait);
  InjectMouseMove(OnForm(50, 50));
  EXPECT_EQ(presenter->Shape(), TPointerShape::Wait);
  // Restoring crDefault brings back the shape asked for by the control under the pointer, which is
  // still the box at (50, 50).
  Screen->SetCursor(crDefault);
  EXPECT_EQ(presenter->Shape(), TPointerShape::Hand);
}

TEST_F(ControlTest, AnExceptionInAHandlerIsShownAndTheProgramGoesOn) {
  auto* box = Add<TBox>(form, "Box", Bounds(0, 0, 100, 100), clRed);
  // Each click throws from OnClick. Both exceptions reach OnException, and message handling goes
  // on, so the second click is still delivered.
  box->OnClick = [](TObject*) { throw EInvalidOperation("boom"); };
  std::vector<std::string> shown;
  Application->OnException = [&](const std::exception& e) { shown.push_back(e.what()); };
  form->Show();
  Pump();
  InjectClick(OnForm(10, 10));
  InjectClick(OnForm(30, 30));  // not a double click
  EXPECT_EQ(shown, (std::vector<std::string>{"boom", "boom"}));
}

TEST_F(ControlTest, HintsShowAfterThePauseAndGoWithTheMouse) {
  TDrivenClockScope driven;
  auto* box = Add<TBox>(form, "Box", Bounds(0, 0, 100, 100), clRed);
  box->SetHint("Press me");
  box->SetShowHint(true);
  form->Show();
  Pump();
  InjectMouseMove(OnForm(50, 50));
  EXPECT_EQ(FindWindowA("THintWindow", nullptr), 0u);
  // The wait is measured from the move; the hint must appear after exactly
  // Application->HintPause() milliseconds.
  const uint64_t start = NowMs();
  while (FindWindowA("THintWindow", nullptr) == 0) MainLoop().HandleMessage();
  EXPECT_EQ(NowMs() - start, uint64_t(Application->HintPause()));
  EXPECT_EQ(GetWindowTextString(FindWindowA("THintWindow", nullptr)), "Press me");
  // Moving off the box removes the hint window at once, with no Pump needed.
  InjectMouseMove(OnForm(200, 200));
  EXPECT_EQ(FindWindowA("THintWindow", nullptr), 0u);
}

}  // namespace

namespace {

// A see-through control that, as the skinned controls do, has its parent
// paint into its own off-screen picture first and then draws over that.
class TSeeThrough : public TGraphicControl {
 public:
  explicit TSeeThrough(TComponent* owner) : TGraphicControl(owner) {}
  // Holds the pixel the parent painted under this control's top-left corner; it stays CLR_INVALID
  // until the first Paint.
  COLORREF under = CLR_INVALID;

 protected:
  void Paint() override {
    TBitmap buffer;
    buffer.SetPixelFormat(pf32bit);
    buffer.SetSize(Width(), Height());
    HDC dc = buffer.Canvas()->Handle();
    // SaveDC and RestoreDC keep the origin shift and the clip from reaching this control's own
    // drawing that follows.
    const int saved = SaveDC(dc);
    // With the origin at (Left, Top), the parent's point (Left, Top) lands on buffer (0, 0). For
    // Glass at (40, 40), this puts Picture's blue square in the buffer's corner.
    SetWindowOrgEx(dc, Left(), Top(), nullptr);
    IntersectClipRect(dc, 0, 0, Parent()->ClientWidth(), Parent()->ClientHeight());
    Parent()->PaintWindow(dc);
    RestoreDC(dc, saved);
    // Once the DC is restored, (0, 0) is the buffer's own corner again, so this reads the parent's
    // colour there.
    under = GetPixel(dc, 0, 0);
    buffer.Canvas()->Brush()->SetColor(clLime);
    // The lime square covers buffer pixels 5 to 9, which lie on the form at 45 to 49, since Glass
    // sits at (40, 40).
    buffer.Canvas()->FillRect(Rect(5, 5, 10, 10));
    Canvas()->Draw(0, 0, &buffer);
  }
};

// Paints red with a blue square at (40, 40).
class TPicture : public TCustomControl {
 public:
  explicit TPicture(TComponent* owner) : TCustomControl(owner) {}

 protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(clRed);
    Canvas()->FillRect(ClientRect());
    Canvas()->Brush()->SetColor(clBlue);
    Canvas()->FillRect(Bounds(40, 40, 20, 20));
  }
};

TEST_F(ControlTest, ASeeThroughControlBorrowsItsParentsPicture) {
  auto* picture = Add<TPicture>(form, "Picture", Bounds(0, 0, 100, 100), clRed);
  auto* glass = Add<TSeeThrough>(picture, "Glass", Bounds(40, 40, 20, 20), clNone);
  form->Show();
  Pump();
  EXPECT_EQ(glass->under, RGB(0, 0, 255));       // what lies beneath its corner
  EXPECT_EQ(ScreenPixel(41, 41), RGB(0, 0, 255));  // shown through
  EXPECT_EQ(ScreenPixel(46, 46), RGB(0, 255, 0));  // its own drawing
  // (30, 30) lies outside Glass, where Picture's red fill shows.
  EXPECT_EQ(ScreenPixel(30, 30), RGB(255, 0, 0));
}

}  // namespace

namespace {

class ControlLifeTest : public ControlFixture {};

TEST_F(ControlLifeTest, FreeingAChildTakesItOutOfItsParent) {
  auto* panel = Add<TBox>(form, "Panel", Bounds(0, 0, 200, 200), clSilver);
  auto* inner = Add<TBox>(panel, "Inner", Bounds(10, 10, 50, 50), clRed);
  auto* spot = Add<TSpot>(panel, "Spot", Bounds(100, 10, 50, 50), clBlue);
  form->Show();
  Pump();
  delete inner;
  delete spot;
  // Freeing a child removes it from its parent's control list, so both frees leave the panel
  // empty.
  EXPECT_EQ(panel->ControlCount(), 0);
  panel->SetBounds(0, 0, 150, 150);  // aligns and paints without the freed ones
  panel->Invalidate();
  Pump();
  // Inner's old place now shows the silver panel, so the repaint skipped the freed child.
  EXPECT_EQ(ScreenPixel(20, 20), RGB(192, 192, 192));
  delete panel;
  EXPECT_EQ(form->ControlCount(), 0);
}

TEST_F(ControlLifeTest, ChangingTheBorderOfAShownFormChangesItsFrame) {
  form->SetBorderStyle(bsSingle);
  form->Show();
  Pump();
  // With a single border, the frame takes part of the height, so the client area is smaller than
  // the window.
  const int framed = form->ClientHeight();
  EXPECT_LT(framed, form->Height());
  // Removing the border of a form that is already shown takes effect without a Pump: the client
  // area becomes the whole window.
  form->SetBorderStyle(bsNone);
  EXPECT_EQ(form->ClientRect(), Rect(0, 0, form->Width(), form->Height()));
  EXPECT_EQ(form->ClientOrigin(), form->BoundsRect().TopLeft());
}

}  // namespace
