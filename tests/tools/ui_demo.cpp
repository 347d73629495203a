// A form with windowed and windowless controls and a shaped window, to try
// the window system by hand (under X11 or Xvfb) and to drive it headless
// with an input script in CI.
//
// The form: a push button that counts clicks, a windowless switch, two
// fields that take typing (Tab moves between them), two lists whose items
// drag from one to the other, a button that opens a modal dialog, one that
// shows the hourglass for a second, and a round window on top that drags
// with the mouse. The status line tells what happened last. At exit it
// prints a summary line (the CI test checks it).
//
// With --800x600 the primary monitor is switched to 800 x 600 for the run
// (the presenter then shows it full screen, scaled) and restored at the end.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/TerminationSignals.h"
#include "platform/display/DisplaySettings.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/Forms.h"

namespace {

void PaintText(TCanvas* canvas, const std::string& text, TRect r, unsigned format) {
  HDC dc = canvas->Handle();
  SelectObject(dc, canvas->Font()->Handle());
  SetTextColor(dc, ColorToRGB(canvas->Font()->Color()));
  SetBkMode(dc, TRANSPARENT);
  DrawTextA(dc, text.c_str(), int(text.size()), &r, format | DT_NOPREFIX);
}

// A push button drawn by hand: raised, lit under the mouse, sunk while held.
class TDemoButton : public TCustomControl {
 public:
  TDemoButton(TComponent* owner, const std::string& caption) : TCustomControl(owner) {
    SetCaption(caption);
    SetTabStop(true);
    SetControlStyle(ControlStyle() | csOpaque);
  }

 protected:
  void Paint() override {
    TRect r = ClientRect();
    Canvas()->Brush()->SetColor(hover_ ? TColor(0xF0E0C0) : clBtnFace);
    Canvas()->FillRect(r);
    DrawEdge(Canvas()->Handle(), &r, down_ ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    Canvas()->Font()->Assign(Font());
    PaintText(Canvas(), Caption(), ClientRect(), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (Focused()) {
      TRect f = ClientRect();
      InflateRect(f, -4, -4);
      Canvas()->DrawFocusRect(f);
    }
  }
  void CMMouseEnter(TMessage& m) override {
    hover_ = true;
    Invalidate();
    TCustomControl::CMMouseEnter(m);
  }
  void CMMouseLeave(TMessage& m) override {
    hover_ = false;
    Invalidate();
    TCustomControl::CMMouseLeave(m);
  }
  void MouseDown(TMouseButton b, TShiftState s, int x, int y) override {
    down_ = b == mbLeft;
    Repaint();
    TCustomControl::MouseDown(b, s, x, y);
  }
  void MouseUp(TMouseButton b, TShiftState s, int x, int y) override {
    down_ = false;
    Repaint();
    TCustomControl::MouseUp(b, s, x, y);
  }
  void KeyDown(WORD& key, TShiftState shift) override {
    if (key == VK_SPACE) {
      key = 0;
      Click();
      return;
    }
    TCustomControl::KeyDown(key, shift);
  }
  void CMFocusChanged(TMessage& m) override {
    Invalidate();
    TCustomControl::CMFocusChanged(m);
  }

 private:
  bool hover_ = false;
  bool down_ = false;
};

// A windowless switch: a lamp that each click turns on or off.
class TDemoSwitch : public TGraphicControl {
 public:
  explicit TDemoSwitch(TComponent* owner) : TGraphicControl(owner) {}
  bool on = false;

 protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(Parent()->Color());
    Canvas()->FillRect(ClientRect());
    Canvas()->Pen()->SetColor(clBlack);
    Canvas()->Brush()->SetColor(on ? clLime : clGray);
    Canvas()->Ellipse(0, 0, Height(), Height());
    Canvas()->Font()->Assign(Font());
    PaintText(Canvas(), on ? "On" : "Off", Rect(Height() + 6, 0, Width(), Height()), DT_VCENTER | DT_SINGLELINE);
  }
  void Click() override {
    on = !on;
    Repaint();
    TGraphicControl::Click();
  }
};

// A field that shows what is typed into it while it has the focus.
class TDemoField : public TCustomControl {
 public:
  explicit TDemoField(TComponent* owner) : TCustomControl(owner) {
    SetTabStop(true);
    SetColor(clWhite);
    SetCursor(crIBeam);
  }

 protected:
  void Paint() override {
    TRect r = ClientRect();
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(r);
    DrawEdge(Canvas()->Handle(), &r, EDGE_SUNKEN, BF_RECT);
    Canvas()->Font()->Assign(Font());
    PaintText(Canvas(), Text() + (Focused() ? "|" : ""), Rect(6, 0, Width() - 4, Height()),
         DT_VCENTER | DT_SINGLELINE);
  }
  void KeyPress(char& key) override {
    TCustomControl::KeyPress(key);
    if (key == '\b') {
      std::string t = Text();
      if (!t.empty()) t.pop_back();
      SetText(t);
    } else if (static_cast<unsigned char>(key) >= 32) {
      SetText(Text() + key);
    }
    Invalidate();
  }
  void CMFocusChanged(TMessage& m) override {
    Invalidate();
    TCustomControl::CMFocusChanged(m);
  }
};

// A list of names; an item dragged onto the other list moves there.
class TDemoList : public TGraphicControl {
 public:
  explicit TDemoList(TComponent* owner) : TGraphicControl(owner) { SetControlStyle(ControlStyle() | csOpaque); }
  std::vector<std::string> items;
  int pressed = -1;
  static constexpr int kRow = 22;

  int ItemAt(int y) const {
    const int i = (y - 4) / kRow;
    return y >= 4 && i < int(items.size()) ? i : -1;
  }

 protected:
  void Paint() override {
    TRect r = ClientRect();
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(r);
    Canvas()->Brush()->SetColor(clBlack);
    Canvas()->FrameRect(r);
    Canvas()->Font()->Assign(Font());
    for (size_t i = 0; i < items.size(); ++i)
      PaintText(Canvas(), items[i], Bounds(8, 4 + int(i) * kRow, Width() - 12, kRow), DT_VCENTER | DT_SINGLELINE);
  }
};

class TDemoForm : public TForm {
  LARKSPUR_CLASS(TDemoForm, TForm)

 public:
  TDemoForm(TComponent* owner) : TForm(owner) {
    SetCaption("Larkspur window demo");
    SetBorderStyle(bsSingle);
    SetPosition(poScreenCenter);
    SetClientSize(600, 420);
    SetColor(TColor(0xE8D8C8));
    SetKeyPreview(true);
    Font()->SetName("Tahoma");
    Font()->SetHeight(-13);

    button_ = Place(new TDemoButton(this, "Press me"), Bounds(20, 20, 120, 32));
    button_->OnClick = [this](TObject*) {
      ++clicks_;
      Status("button pressed " + std::to_string(clicks_) + " times");
    };
    switch_ = Place(new TDemoSwitch(this), Bounds(160, 24, 100, 24));
    switch_->OnClick = [this](TObject*) { Status(std::string("switch ") + (switch_->on ? "on" : "off")); };
    first_ = Place(new TDemoField(this), Bounds(20, 70, 260, 28));
    second_ = Place(new TDemoField(this), Bounds(300, 70, 280, 28));
    left_ = Place(new TDemoList(this), Bounds(20, 120, 260, 160));
    right_ = Place(new TDemoList(this), Bounds(300, 120, 280, 160));
    left_->items = {"Autumn Leaves", "Blue Moon", "Summertime"};
    left_->SetColor(clWhite);
    right_->SetColor(TColor(0xE0FFE0));
    for (TDemoList* list : {left_, right_}) WireList(list);
    modal_ = Place(new TDemoButton(this, "Dialog..."), Bounds(20, 300, 120, 32));
    modal_->OnClick = [this](TObject*) { ShowDialog(); };
    busy_ = Place(new TDemoButton(this, "Hourglass"), Bounds(160, 300, 120, 32));
    busy_->OnClick = [this](TObject*) { Busy(); };
    OnPaint = [this](TObject*) {
      Canvas()->Font()->Assign(Font());
      PaintText(Canvas(), status_, Rect(20, 350, ClientWidth() - 20, ClientHeight() - 10), DT_LEFT | DT_WORDBREAK);
    };
    OnKeyPress = [this](TObject*, char& key) {
      if (key == '\x1b') {
        key = 0;
        Close();
      }
    };
    SetActiveControl(first_);
  }

  std::string Summary() const {
    return "clicks=" + std::to_string(clicks_) + " switch=" + (switch_->on ? "on" : "off") + " first=" +
           first_->Text() + " second=" + second_->Text() + " right=" + std::to_string(right_->items.size()) +
           " dialog=" + std::to_string(dialogResult_);
  }

 private:
  template <class T>
  T* Place(T* control, TRect r) {
    control->SetBoundsRect(r);
    control->SetParent(this);
    return control;
  }

  void Status(const std::string& text) {
    status_ = text;
    Invalidate();
  }

  void WireList(TDemoList* list) {
    list->OnMouseDown = [list](TObject*, TMouseButton, TShiftState, int, int y) { list->pressed = list->ItemAt(y); };
    list->OnMouseMove = [list](TObject*, TShiftState shift, int, int) {
      if ((shift & ssLeft) && list->pressed >= 0) list->BeginDrag(false, 15);
    };
    list->OnDragOver = [](TObject* sender, TObject* source, int, int, TDragState, bool& accept) {
      accept = source != sender && dynamic_cast<TDemoList*>(source) != nullptr;
    };
    list->OnDragDrop = [this, list](TObject*, TObject* source, int, int) {
      auto* from = static_cast<TDemoList*>(source);
      if (from->pressed < 0 || from->pressed >= int(from->items.size())) return;
      const std::string item = from->items[size_t(from->pressed)];
      from->items.erase(from->items.begin() + from->pressed);
      from->pressed = -1;
      list->items.push_back(item);
      from->Invalidate();
      list->Invalidate();
      Status("moved \"" + item + "\"");
    };
  }

  void ShowDialog() {
    TForm dialog(nullptr);
    dialog.SetCaption("A modal dialog");
    dialog.SetBorderStyle(bsDialog);
    dialog.SetPosition(poMainFormCenter);
    dialog.SetClientSize(260, 110);
    auto* ok = new TDemoButton(&dialog, "OK");
    ok->SetBounds(70, 60, 120, 32);
    ok->SetParent(&dialog);
    ok->OnClick = [&dialog](TObject*) { dialog.SetModalResult(mrOk); };
    dialog.OnPaint = [&dialog](TObject*) {
      PaintText(dialog.Canvas(), "The form behind takes no clicks now.", Rect(10, 10, 250, 50), DT_CENTER | DT_WORDBREAK);
    };
    dialogResult_ = dialog.ShowModal();
    Status(dialogResult_ == mrOk ? "dialog: OK" : "dialog: cancelled");
    dialog.BeforeDestruction();
  }

  // A second of work in the UI thread, under the hourglass.
  void Busy() {
    Screen->SetCursor(crHourGlass);
    Status("working...");
    Update();
    for (int i = 0; i < 20; ++i) {
      Sleep(50);
      Application->ProcessMessages();
    }
    Screen->SetCursor(crDefault);
    Status("done");
  }

  TDemoButton* button_;
  TDemoSwitch* switch_;
  TDemoField* first_;
  TDemoField* second_;
  TDemoList* left_;
  TDemoList* right_;
  TDemoButton* modal_;
  TDemoButton* busy_;
  std::string status_ = "Click, type, Tab, drag an item to the other list, drag the round window.";
  int clicks_ = 0;
  int dialogResult_ = 0;
};

// A round window that stays on top and moves with the mouse.
class TRoundForm : public TForm {
  LARKSPUR_CLASS(TRoundForm, TForm)

 public:
  explicit TRoundForm(TComponent* owner) : TForm(owner) {
    SetBorderStyle(bsNone);
    SetFormStyle(fsStayOnTop);
    SetBounds(40, 40, 120, 120);
    SetColor(TColor(0xC06030));
    Font()->SetName("Tahoma");
    Font()->SetHeight(-12);
    Font()->SetColor(clWhite);
    OnShow = [this](TObject*) { SetWindowRgn(Handle(), CreateEllipticRgn(0, 0, 120, 120), true); };
    OnPaint = [this](TObject*) {
      Canvas()->Font()->Assign(Font());
      PaintText(Canvas(), "Drag me", ClientRect(), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    };
    OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int x, int y) { grab_ = {x, y}; };
    OnMouseMove = [this](TObject*, TShiftState shift, int x, int y) {
      if (shift & ssLeft) SetBounds(Left() + x - grab_.X, Top() + y - grab_.Y, Width(), Height());
    };
  }

 private:
  TPoint grab_;
};

// Switches the primary monitor to 800 x 600 at 32 bits, as the program does
// at start; false when it does not offer that mode.
bool SwitchTo800x600() {
  DEVMODEA mode;
  mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
  mode.dmPelsWidth = 800;
  mode.dmPelsHeight = 600;
  mode.dmBitsPerPel = 32;
  return ChangeDisplaySettingsExA(nullptr, &mode, 0, CDS_FULLSCREEN, nullptr) == DISP_CHANGE_SUCCESSFUL;
}

}  // namespace

int main(int argc, char** argv) {
  // Before any thread starts: the termination signals close the demo's
  // windows through the main loop.
  BlockTerminationSignals();
  const bool small = argc > 1 && std::string(argv[1]) == "--800x600";
  TDemoForm* demo = nullptr;
  TRoundForm* round = nullptr;
  try {
    if (small && !SwitchTo800x600()) std::fprintf(stderr, "ui_demo: no 800x600 mode\n");
    Application->Initialize();
    Application->CreateForm(demo);
    Application->CreateForm(round);
    round->Show();
    Application->Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ui_demo: %s\n", e.what());
    return 1;
  }
  std::printf("ui_demo: %s\n", demo->Summary().c_str());
  if (small) ChangeDisplaySettingsExA(nullptr, nullptr, 0, 0, nullptr);
  return 0;
}
