// Small controls for the control-model tests: a windowed box and a
// windowless spot that paint themselves in their colour, and a fixture with
// a form on a fresh headless desktop and a log of what happened.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/DragDrop.h"
#include "platform/ui/Forms.h"
#include "tests/platform/ui/WindowFixture.h"

class TBox : public TCustomControl {
 public:
  explicit TBox(TComponent* owner) : TCustomControl(owner) {
    SetControlStyle(ControlStyle() | csAcceptsControls | csOpaque);
  }
  int paints = 0;

 protected:
  void Paint() override {
    ++paints;
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
  }
};

class TSpot : public TGraphicControl {
 public:
  explicit TSpot(TComponent* owner, bool opaque = true) : TGraphicControl(owner) {
    if (opaque) SetControlStyle(ControlStyle() | csOpaque);
  }
  int paints = 0;
  // Only the middle is painted when set: the rest shows what lies beneath.
  bool dotOnly = false;

 protected:
  void Paint() override {
    ++paints;
    Canvas()->Brush()->SetColor(Color());
    const TRect all = ClientRect();
    Canvas()->FillRect(dotOnly ? Rect(all.Width() / 2, all.Height() / 2, all.Width() / 2 + 1,
                                      all.Height() / 2 + 1)
                               : all);
  }
};

class ControlFixture : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    log.clear();
    Application->ResetForTests();
    MainLoop().Reset();
    form = new TForm(nullptr);
    form->SetName("Main");
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 400, 300);
    form->SetColor(clWhite);
  }
  void TearDown() override {
    delete form;
    Application->ResetForTests();
    WindowFixture::TearDown();
  }

  // How many pixels of a row, from x to x + width, have the colour.
  int CountRow(int x, int y, int width, TColor color) {
    int n = 0;
    for (int i = 0; i < width; ++i) n += ScreenPixel(x + i, y) == ColorToRGB(color);
    return n;
  }

  template <class T>
  T* Add(TWinControl* parent, const char* name, TRect r, TColor color) {
    auto* c = new T(form);
    c->SetName(name);
    c->SetBoundsRect(r);
    c->SetColor(color);
    c->SetParent(parent);
    Watch(c);
    return c;
  }

  // Logs the control's clicks, presses, releases, enters and leaves.
  void Watch(TControl* c) {
    const std::string n = c->Name();
    c->OnClick = [this, n](TObject*) { log.push_back("click " + n); };
    c->OnMouseDown = [this, n](TObject*, TMouseButton, TShiftState, int x, int y) {
      log.push_back("down " + n + " " + std::to_string(x) + "," + std::to_string(y));
    };
    c->OnMouseUp = [this, n](TObject*, TMouseButton, TShiftState, int x, int y) {
      log.push_back("up " + n + " " + std::to_string(x) + "," + std::to_string(y));
    };
    c->OnMouseEnter = [this, n](TObject*) { log.push_back("enter " + n); };
    c->OnMouseLeave = [this, n](TObject*) { log.push_back("leave " + n); };
  }

  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }

  TPoint OnForm(int x, int y) { return form->ClientToScreen({x, y}); }

  TForm* form = nullptr;
  std::vector<std::string> log;
};
