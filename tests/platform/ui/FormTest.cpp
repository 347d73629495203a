// Forms: modal loops, closing, activation, the keyboard with preview and
// tab order, a form's window subclassed, a shaped form.
#include <thread>

#include "platform/display/HeadlessPresenter.h"
#include "tests/platform/ui/TestControls.h"

namespace {

// Fixture that adds ownerless, borderless top-level dialogs. It keeps them in dialogs_ and deletes
// them in TearDown, before the base fixture's own teardown runs.
class FormTest : public ControlFixture {
 protected:
  // With bsNone the form has no caption or frame, so r is its client area on the screen. The
  // tests' click points rely on this: OK at 10,10 in a dialog at 100,100 is hit at screen 115,115.
  TForm* Dialog(TRect r) {
    auto* d = new TForm(nullptr);
    d->SetBorderStyle(bsNone);
    d->SetBoundsRect(r);
    dialogs_.emplace_back(d);
    return d;
  }
  std::vector<std::unique_ptr<TForm>> dialogs_;
  // Set by Application->CreateForm in the tests that need an application main form; it starts null
  // so that CreateForm has a pointer to fill.
  TForm* dialogMain_ = nullptr;  // owned by the application
  void TearDown() override {
    // Dialogs go first, so every one is deleted while the base fixture is still set up.
    dialogs_.clear();
    ControlFixture::TearDown();
  }
};

TEST_F(FormTest, AModalFormBlocksTheOthersAndReturnsItsResult) {
  auto* behind = Add<TBox>(form, "Behind", Bounds(0, 0, 400, 300), clRed);
  form->Show();
  TForm* dialog = Dialog(Bounds(100, 100, 200, 100));
  auto* ok = new TBox(dialog);
  ok->SetBounds(10, 10, 50, 30);
  ok->SetParent(dialog);
  ok->OnClick = [&](TObject*) { dialog->SetModalResult(mrOk); };
  int behindClicks = 0;
  behind->OnClick = [&](TObject*) { ++behindClicks; };
  // Posted work runs only once ShowModal's own loop starts pumping, so these checks see the dialog
  // while it is modal.
  MainLoop().Post([&] {
    EXPECT_TRUE(dialog->Modal());
    EXPECT_EQ(GetActiveWindow(), dialog->Handle());
    InjectClick({20, 20});    // on the main form: disabled
    // The OK box covers screen 110..160 by 110..140 (the dialog origin 100,100 plus the box at
    // 10,10, 50x30). Its handler sets mrOk, which ends the modal loop.
    InjectClick({115, 115});  // OK
  });
  // ShowModal returns only after a modal result is set. Afterwards the dialog is hidden and the
  // main form is active again, so the click that was ignored while modal now reaches behind.
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_EQ(behindClicks, 0);
  EXPECT_FALSE(dialog->Visible());
  EXPECT_EQ(GetActiveWindow(), form->Handle());
  InjectClick({20, 20});
  EXPECT_EQ(behindClicks, 1);
}

TEST_F(FormTest, ClosingAModalFormAsksItAndGivesCancel) {
  form->Show();
  TForm* dialog = Dialog(Bounds(100, 100, 200, 100));
  int queries = 0;
  // The first query gives 1 > 1, which is false, so the Close is refused. The second gives 2 > 1,
  // so exactly one OnClose runs.
  dialog->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = ++queries > 1; };
  std::vector<TCloseAction> actions;
  dialog->OnClose = [&](TObject*, TCloseAction& action) { actions.push_back(action); };
  MainLoop().Post([&] {
    dialog->Close();                          // refused by the query
    // Posted again so that the second Close runs on a later turn of the modal loop, after the
    // refused one has returned.
    MainLoop().Post([&] { dialog->Close(); });
  });
  // A modal form closed with no result set yields mrCancel, and OnClose sees caHide as its action.
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  EXPECT_EQ(queries, 2);
  EXPECT_EQ(actions, std::vector<TCloseAction>{caHide});
}

TEST_F(FormTest, TerminatingEndsModalLoopsAndClosingTheMainFormTerminates) {
  Application->CreateForm(dialogMain_);
  EXPECT_EQ(Application->MainForm(), dialogMain_);
  dialogMain_->Show();
  TForm* dialog = Dialog(Bounds(0, 0, 50, 50));
  MainLoop().Post([&] { dialogMain_->Close(); });  // from inside the modal loop: the program ends
  // Ending the program ends the dialog's modal loop with mrCancel, and Terminated stays true
  // afterwards.
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(FormTest, FocusMovesWithTabAndTheMouseWithEnterAndExit) {
  auto* a = Add<TBox>(form, "A", Bounds(0, 0, 50, 50), clRed);
  auto* b = Add<TBox>(form, "B", Bounds(60, 0, 50, 50), clRed);
  auto* c = Add<TBox>(form, "C", Bounds(120, 0, 50, 50), clRed);
  auto* d = Add<TBox>(form, "D", Bounds(180, 0, 50, 50), clRed);
  for (TBox* box : {a, b, c, d}) {
    box->SetTabStop(true);
    const std::string n = box->Name();
    box->OnEnter = [this, n](TObject*) { log.push_back("enter " + n); };
    box->OnExit = [this, n](TObject*) { log.push_back("exit " + n); };
  }
  c->SetEnabled(false);
  // Moving B to tab position 3 gives the order A, C, D, B. Since C is disabled, Tab cycles A → D →
  // B → A.
  b->SetTabOrder(3);  // A, C, D, B
  form->SetActiveControl(a);
  form->Show();
  // Lets the shown form process its messages so that focus reaches a before the check.
  Pump();
  EXPECT_EQ(GetFocus(), a->Handle());
  // Discards the events logged so far, so the moves only hold what the key presses cause.
  Take();
  InjectKeyPress(VK_TAB);
  EXPECT_EQ(form->ActiveControl(), d);  // C is disabled
  InjectKeyPress(VK_TAB);
  EXPECT_EQ(form->ActiveControl(), b);
  InjectKeyPress(VK_TAB);
  EXPECT_EQ(form->ActiveControl(), a);
  // With Shift held, Tab steps backward and wraps from A, the first in the order, to B, the last.
  InjectKey(VK_SHIFT, true);
  InjectKeyPress(VK_TAB);
  InjectKey(VK_SHIFT, false);
  EXPECT_EQ(form->ActiveControl(), b);
  std::vector<std::string> moves;
  // rfind(prefix, 0) == 0 is a starts-with test that keeps only the enter and exit entries.
  for (const std::string& e : Take())
    if (e.rfind("enter", 0) == 0 || e.rfind("exit", 0) == 0) moves.push_back(e);
  EXPECT_EQ(moves, (std::vector<std::string>{"exit A", "enter D", "exit D", "enter B", "exit B",
                                             "enter A", "exit A", "enter B"}));
  // The form point 200,10 lies inside D (180..230 by 0..50). The click focuses D, and Screen
  // reports D as its active control.
  InjectClick(OnForm(200, 10));
  EXPECT_EQ(GetFocus(), d->Handle());
  EXPECT_EQ(Screen->ActiveControl(), d);
}

TEST_F(FormTest, KeyPreviewLetsTheFormSeeAndTakeKeysFirst) {
  auto* box = Add<TBox>(form, "Box", Bounds(0, 0, 50, 50), clRed);
  box->SetTabStop(true);
  std::string seen;
  box->OnKeyPress = [&](TObject*, char& key) { seen += std::string("box:") + key + " "; };
  box->OnKeyDown = [&](TObject*, WORD& key, TShiftState) { seen += "down:" + std::to_string(key) + " "; };
  form->SetKeyPreview(true);
  form->OnKeyPress = [&](TObject*, char& key) {
    seen += std::string("form:") + (key == '\r' ? 'R' : key) + " ";
    // Clearing the key in the form's handler swallows 'x'. The expected log has "form:x" but no
    // "box:x".
    if (key == 'x') key = 0;
  };
  form->SetActiveControl(box);
  form->Show();
  Pump();
  InjectKeyPress('A', "a");
  InjectKeyPress('X', "x");
  InjectKeyPress(VK_RETURN);
  // For each key, the box's OnKeyDown runs first (65, 88 and 13 are 'A', 'X' and Return), then the
  // form's OnKeyPress, then the box's. The form logs '\r' as R.
  EXPECT_EQ(seen, "down:65 form:a box:a down:88 form:x down:13 form:R box:\r ");
}

TEST_F(FormTest, ASubclassedFormWindowSeesEraseActivateAndDestroy) {
  form->Show();
  Pump();
  const HWND h = form->Handle();
  std::vector<UINT> seen;
  // Saved so that the stub can forward messages to the form's own procedure and put it back on
  // WM_DESTROY.
  WNDPROC previous = reinterpret_cast<WNDPROC>(GetWindowLongA(h, GWL_WNDPROC));
  WNDPROC stub = nullptr;
  // The stub records erase, activate and destroy messages. It swallows erasing and forwards
  // everything else to the previous procedure.
  stub = MakeObjectInstance([&](TMessage& m) {
    if (m.Msg == WM_ERASEBKGND || m.Msg == WM_ACTIVATE || m.Msg == WM_DESTROY) seen.push_back(m.Msg);
    if (m.Msg == WM_ERASEBKGND) {
      m.Result = 0;  // never erased
      return;
    }
    // The previous procedure is restored before WM_DESTROY is forwarded, so the window no longer
    // calls the stub once FreeObjectInstance releases it below.
    if (m.Msg == WM_DESTROY) SetWindowLongA(h, GWL_WNDPROC, LONG_PTR(previous));
    m.Result = CallWindowProcA(previous, h, m.Msg, m.WParam, m.LParam);
  });
  SetWindowLongA(h, GWL_WNDPROC, LONG_PTR(stub));
  int activations = 0;
  form->OnActivate = [&](TObject*) { ++activations; };
  // Showing another form deactivates this form, and showing this form again reactivates it. That
  // reactivation is the one OnActivate counts.
  TForm* other = Dialog(Bounds(500, 0, 50, 50));
  other->Show();
  form->Show();
  form->Invalidate();
  Pump();
  EXPECT_EQ(activations, 1);  // the form still hears of its activation
  // Deleting the form destroys its window, which gives the last WM_ACTIVATE and then WM_DESTROY.
  // The pointer is cleared so the fixture's form no longer refers to a deleted object.
  delete form;
  form = nullptr;
  // Freed only after the window is gone and its procedure has been restored.
  FreeObjectInstance(stub);
  // Deactivated by the other form, activated again, deactivated as it dies.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), WM_ACTIVATE), 3);
  EXPECT_GE(std::count(seen.begin(), seen.end(), WM_ERASEBKGND), 1);
  EXPECT_EQ(seen.back(), UINT(WM_DESTROY));
}

TEST_F(FormTest, AShapedFormIsHitOnlyInsideItsRegion) {
  auto* back = Add<TBox>(form, "Back", Bounds(0, 0, 400, 300), clRed);
  form->Show();
  TForm* shaped = Dialog(Bounds(0, 0, 100, 100));
  auto* face = new TBox(shaped);
  face->SetName("Face");
  face->SetAlign(alClient);
  face->SetParent(shaped);
  Watch(face);
  Watch(back);
  shaped->Show();
  // The ellipse leaves the corners of the 100x100 form outside the region. 50,50 hits Face; 3,3 is
  // inside the form's box but outside the shape, so it falls through to Back on the main form.
  SetWindowRgn(shaped->Handle(), CreateEllipticRgn(0, 0, 100, 100), true);
  Pump();
  // Drops the events from showing and painting, leaving only the two clicks.
  Take();
  InjectClick({50, 50});
  InjectClick({3, 3});
  std::vector<std::string> clicks;
  for (const std::string& e : Take())
    if (e.rfind("click", 0) == 0) clicks.push_back(e);
  EXPECT_EQ(clicks, (std::vector<std::string>{"click Face", "click Back"}));
}

TEST_F(FormTest, PositionCentresOnTheScreenOrTheMainForm) {
  Application->CreateForm(dialogMain_);
  dialogMain_->SetBounds(100, 100, 400, 300);
  dialogMain_->Show();
  TForm* centred = Dialog(Bounds(0, 0, 201, 100));
  centred->SetPosition(poScreenCenter);
  centred->Show();
  // On the 1024x768 screen, integer centring gives (1024-201)/2 = 411 and (768-100)/2 = 334.
  EXPECT_EQ(centred->BoundsRect(), Bounds((1024 - 201) / 2, (768 - 100) / 2, 201, 100));
  TForm* onMain = Dialog(Bounds(0, 0, 100, 100));
  onMain->SetPosition(poMainFormCenter);
  onMain->Show();
  // The main form at 100,100 with size 400x300 has its centre at 300,250. A 100x100 form centred
  // there starts at 250,200.
  EXPECT_EQ(onMain->BoundsRect(), Bounds(250, 200, 100, 100));
}

TEST_F(FormTest, ADialogBorderGivesACaptionThatDragsTheForm) {
  TForm* dialog = Dialog(Bounds(100, 100, 300, 200));
  dialog->SetBorderStyle(bsDialog);
  dialog->SetCaption("Larkspur Import Tool");
  dialog->Show();
  Pump();
  const TPoint client = dialog->ClientOrigin();
  // The client starts 3 pixels inside the window on the left and 3 pixels plus the caption height
  // from the top, so the client width is 300 - 2*3 = 294.
  EXPECT_EQ(client, (TPoint{103, 103 + GetSystemMetrics(SM_CYCAPTION)}));
  EXPECT_EQ(dialog->ClientWidth(), 294);
  // 200,110 is above the client area, in the caption, so dragging by 50,50 moves the form from
  // 100,100 to 150,150 with its size unchanged.
  InjectDrag({200, 110}, {250, 160});
  EXPECT_EQ(dialog->BoundsRect(), Bounds(150, 150, 300, 200));
}

}  // namespace

namespace {

class ScreenTest : public ControlFixture {
 protected:
  // A primary 1024x768 monitor at the origin and a second 1280x1024 monitor to its right at
  // 1024,0.
  std::string MonitorSpec() const override { return "1024x768 ; 1280x1024 at=1024,0"; }
};

// A switch into full screen is shown once a window that has painted stands
// on the switched monitor: until then the presenter keeps what it showed,
// and its first full-screen frame already holds the window, never the bare
// desktop the window system fills in where no window is.
TEST_F(ScreenTest, ASwitchedMonitorIsShownOnceAPaintedWindowStandsOnIt) {
  THeadlessPresenter* presenter = Display().Headless();
  std::vector<COLORREF> fullScreenFrames;  // the switched monitor's first pixel in each
  // Runs on each presented frame and records the switched monitor's first pixel only in
  // full-screen frames.
  presenter->SetPresentObserver([&] {
    if (presenter->View().FullScreen) fullScreenFrames.push_back(ScreenPixel(1024, 0));
  });
  Display().SwitchMode(1, {800, 600, 32, 60});
  Pump();
  // At 0,0 the form stands on the primary monitor, so the switched monitor still has no window and
  // the presenter stays as it was.
  form->SetBounds(0, 0, 400, 300);  // on the other monitor
  form->Show();
  Pump();
  EXPECT_FALSE(presenter->View().FullScreen);
  EXPECT_TRUE(presenter->TopWindows().empty()) << "the presenter still shows what it showed";

  // A white borderless window covering the whole switched 800x600 monitor; the presenter's
  // full-screen area is expected to equal its bounds.
  TForm screen(nullptr);
  screen.SetBorderStyle(bsNone);
  screen.SetColor(clWhite);
  screen.SetBounds(1024, 0, 800, 600);
  screen.Show();
  Pump();
  // Removed here, before the observer's by-reference captures go out of scope.
  presenter->SetPresentObserver(nullptr);
  EXPECT_TRUE(presenter->View().FullScreen);
  EXPECT_EQ(presenter->View().Area, Bounds(1024, 0, 800, 600));
  EXPECT_EQ(presenter->TopWindows().size(), 2u);
  ASSERT_FALSE(fullScreenFrames.empty());
  // Every full-screen frame must already show the white window at 1024,0.
  for (COLORREF pixel : fullScreenFrames) EXPECT_EQ(pixel, RGB(255, 255, 255));
}

TEST_F(ScreenTest, MonitorsFollowTheModesTheProgramSwitchedTo) {
  ASSERT_EQ(Screen->MonitorCount(), 2);
  EXPECT_EQ(Screen->Monitors(1)->MonitorNum(), 1);
  EXPECT_EQ(Screen->Monitors(1)->BoundsRect(), Bounds(1024, 0, 1280, 1024));
  EXPECT_TRUE(Screen->Monitors(0)->Primary());
  Display().SwitchMode(1, {800, 600, 32, 60});
  // Only the switched monitor's size changes; its origin stays at 1024,0.
  EXPECT_EQ(Screen->Monitors(1)->BoundsRect(), Bounds(1024, 0, 800, 600));
  EXPECT_EQ(Screen->Width(), 1024);  // the primary monitor's
  // A form placed at the switched monitor's origin fills what it shows.
  form->SetBounds(Screen->Monitors(1)->Left(), Screen->Monitors(1)->Top(), 800, 600);
  form->Show();
  Pump();
  EXPECT_EQ(Display().Headless()->View().Area, form->BoundsRect());
  // 1024,0 is the form's first pixel, expected white. 1023,0 is on the primary monitor, where no
  // window stands.
  EXPECT_EQ(ScreenPixel(1024, 0), RGB(255, 255, 255));
  EXPECT_EQ(ScreenPixel(1023, 0), Desktop());
}

}  // namespace

namespace {

// A form that takes device notifications in its message dispatch, as the
// screens that capture sound do.
class TListeningForm : public TForm {
 public:
  using TForm::TForm;
  // LParam of each intercepted notification, in arrival order.
  std::vector<LPARAM> data;

 protected:
  // Takes message 0x3C0 before TForm's dispatch and consumes it; every other message goes on to
  // TForm::WndProc.
  void WndProc(TMessage& m) override {
    if (m.Msg == 0x3C0) {  // a filled capture buffer
      data.push_back(m.LParam);
      return;
    }
    TForm::WndProc(m);
  }
};

class NotificationTest : public ControlFixture {};

TEST_F(NotificationTest, DeviceNotificationsFromAnotherThreadReachTheForm) {
  TListeningForm listener(nullptr);
  const HWND target = listener.Handle();
  // Only the HWND value, read on the test thread, crosses to the worker.
  std::thread device([target] {
    for (LPARAM i = 1; i <= 3; ++i) PostMessageA(target, 0x3C0, 0, i);
  });
  // Joining first means all three messages are queued before Pump, so a single Pump delivers them
  // in posting order.
  device.join();
  Pump();
  EXPECT_EQ(listener.data, (std::vector<LPARAM>{1, 2, 3}));
}

TEST_F(NotificationTest, AHiddenWindowReceivesCopyData) {
  std::string received;
  // Starts at 99 so that the later check for 0 shows the handler read dwData.
  ULONG_PTR tag = 99;
  HWND hidden = AllocateHWnd([&](TMessage& m) {
    if (m.Msg == WM_COPYDATA) {
      const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(m.LParam);
      tag = block->dwData;
      received.assign(static_cast<const char*>(block->lpData), block->cbData);
      // This result becomes SendMessageA's return value below.
      m.Result = 1;
      return;
    }
    m.Result = DefWindowProcA(0, m.Msg, m.WParam, m.LParam);
  });
  ASSERT_NE(hidden, 0u);
  EXPECT_FALSE(IsWindowVisible(hidden));
  char text[] = "Larkspur.exe";
  // cbData is sizeof text, which counts the terminating zero, so received holds that byte too. The
  // expected string is built with the same size.
  COPYDATASTRUCT block{0, sizeof text, text};
  EXPECT_EQ(SendMessageA(hidden, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block)), 1);
  EXPECT_EQ(tag, 0u);
  EXPECT_EQ(received, std::string(text, sizeof text));
  DeallocateHWnd(hidden);
  // After DeallocateHWnd the handle no longer names a window.
  EXPECT_FALSE(IsWindow(hidden));
}

}  // namespace

namespace {

class SurfaceDragTest : public ControlFixture {};

// As the shaped dialogs do: a windowless surface over the whole form moves
// the form by the mouse's displacement since the press.
TEST_F(SurfaceDragTest, ASurfaceDragsItsFormByTheMouseDisplacement) {
  form->SetBounds(100, 100, 200, 150);
  auto* surface = Add<TSpot>(form, "Surface", Bounds(0, 0, 10, 10), clTeal);
  surface->SetAlign(alClient);
  TPoint start;
  // The press point, in surface coordinates.
  surface->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) { start = {x, y}; };
  surface->OnMouseMove = [&](TObject*, TShiftState shift, int x, int y) {
    // The surface moves with the form, so after each move x - start is the mouse displacement
    // since the last move. Adding it to the form's position keeps the press point under the mouse.
    if (shift & ssLeft) form->SetBounds(form->Left() + x - start.X, form->Top() + y - start.Y, form->Width(), form->Height());
  };
  form->Show();
  Pump();
  // Dragging from 150,150 to 180,170 in 5 steps moves the form by 30,20, from 100,100 to 130,120.
  InjectDrag({150, 150}, {180, 170}, 5);
  EXPECT_EQ(form->BoundsRect(), Bounds(130, 120, 200, 150));
  Pump();
  // 131,121 is just inside the moved form, on the teal surface; 129,121 lies left of the form's
  // new edge.
  EXPECT_EQ(ScreenPixel(131, 121), RGB(0, 128, 128));
  EXPECT_EQ(ScreenPixel(129, 121), Desktop());
}

}  // namespace
