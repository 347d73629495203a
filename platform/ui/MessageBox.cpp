// The program's own message box: the text, wrapped, over a row of push
// buttons in a dialog; Enter chooses the first button, Escape the last.
#include <algorithm>
#include <cstdio>

#include "platform/ui/Forms.h"

namespace {

void UseBoxFont(TFont* font) {
  font->SetName("Tahoma");
  font->SetHeight(-11);
}

// A push button of the box.
class TBoxButton : public TCustomControl {
 public:
  TBoxButton(TComponent* owner, const std::string& caption, TModalResult result)
      : TCustomControl(owner), result_(result) {
    SetCaption(caption);
    SetTabStop(true);
    SetBounds(0, 0, 75, 25);
  }

 protected:
  void Paint() override {
    TRect r = ClientRect();
    HDC dc = Canvas()->Handle();
    DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed_ ? unsigned{DFCS_PUSHED} : 0u));
    Canvas()->Font()->Assign(Font());
    Canvas()->Brush()->SetStyle(bsClear);
    const std::string text = Caption();
    SetBkMode(dc, TRANSPARENT);
    SelectObject(dc, Canvas()->Font()->Handle());
    SetTextColor(dc, ColorToRGB(clBtnText));
    DrawTextA(dc, text.c_str(), int(text.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (Focused()) {
      TRect focus = r;
      InflateRect(focus, -4, -4);
      DrawFocusRect(dc, &focus);
    }
  }
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
    if (button == mbLeft) Press(true);
    TCustomControl::MouseDown(button, shift, x, y);
  }
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override {
    if (button == mbLeft) Press(false);
    TCustomControl::MouseUp(button, shift, x, y);
  }
  void Click() override {
    if (auto* form = GetParentForm(this)) form->SetModalResult(result_);
    TCustomControl::Click();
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
  void Press(bool down) {
    pressed_ = down;
    Repaint();
  }
  TModalResult result_;
  bool pressed_ = false;
};

class TMessageBoxForm : public TForm {
 public:
  TMessageBoxForm(const std::string& text, const std::string& caption, unsigned type)
      : TForm(nullptr), text_(text) {
    SetBorderStyle(bsDialog);
    SetPosition(poMainFormCenter);
    SetKeyPreview(true);
    SetCaption(caption);
    UseBoxFont(Font());
    const unsigned kind = type & 0xF;
    if (kind == MB_OKCANCEL) {
      AddButton("OK", mrOk);
      AddButton("Cancel", mrCancel);
    } else if (kind == MB_YESNO) {
      AddButton("Yes", mrYes);
      AddButton("No", mrNo);
    } else {
      AddButton("OK", mrOk);
    }
    escape_ = buttons_.back()->result;
    Layout();
  }

 protected:
  void Paint() override {
    HDC dc = Canvas()->Handle();
    SelectObject(dc, Font()->Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(clWindowText));
    TRect r = textRect_;
    DrawTextA(dc, text_.c_str(), int(text_.size()), &r, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  }
  void KeyPress(char& key) override {
    if (key == '\r') {
      key = 0;
      TWinControl* focused = ActiveControl();
      TModalResult chosen = buttons_.front()->result;
      for (auto& b : buttons_)
        if (b->control == focused) chosen = b->result;
      SetModalResult(chosen);
    } else if (key == '\x1b') {
      key = 0;
      SetModalResult(escape_);
    }
    TForm::KeyPress(key);
  }

 private:
  struct TButtonEntry {
    TBoxButton* control;
    TModalResult result;
  };

  void AddButton(const std::string& caption, TModalResult result) {
    auto* b = new TBoxButton(this, caption, result);
    UseBoxFont(b->Font());
    b->SetParent(this);
    buttons_.push_back(std::make_unique<TButtonEntry>(TButtonEntry{b, result}));
  }

  void Layout() {
    HDC measure = CreateCompatibleDC(nullptr);
    SelectObject(measure, Font()->Handle());
    TRect r{0, 0, 360, 0};
    DrawTextA(measure, text_.c_str(), int(text_.size()), &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    DeleteDC(measure);
    const int gap = 8, buttonW = 75, buttonH = 25;
    const int row = int(buttons_.size()) * buttonW + (int(buttons_.size()) - 1) * gap;
    const int width = std::max(r.Width(), row) + 32;
    textRect_ = Bounds(16, 16, width - 32, std::max(r.Height(), 13));
    const int top = textRect_.Bottom + 16;
    int x = (width - row) / 2;
    for (auto& b : buttons_) {
      b->control->SetBounds(x, top, buttonW, buttonH);
      x += buttonW + gap;
    }
    SetClientSize(width, top + buttonH + 12);
    SetActiveControl(buttons_.front()->control);
  }

  std::string text_;
  TRect textRect_;
  std::vector<std::unique_ptr<TButtonEntry>> buttons_;
  TModalResult escape_ = mrCancel;
};

}  // namespace

int MessageBoxA(HWND, const char* text, const char* caption, unsigned type) {
  TMessageBoxForm box(text != nullptr ? text : "", caption != nullptr ? caption : "Error", type);
  if (type & MB_SYSTEMMODAL) box.SetFormStyle(fsStayOnTop);
  const TModalResult result = box.ShowModal();
  box.BeforeDestruction();
  switch (result) {
    case mrYes: return IDYES;
    case mrNo: return IDNO;
    case mrCancel: return (type & 0xF) == MB_OK ? IDOK : IDCANCEL;
    default: return IDOK;
  }
}
