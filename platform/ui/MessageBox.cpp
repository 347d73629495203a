// The program's own message box: the text, wrapped, over a row of push
// buttons in a dialog; Enter chooses the focused button (the first one at
// first), Escape the last.
#include <algorithm>

#include "platform/ui/Buttons.h"
#include "platform/ui/Forms.h"

namespace {

// Sets the face and a negative height, used for both the form's font and each button's, so
// measuring, painting and the buttons all share one font.
void UseBoxFont(TFont* font) {
  font->SetName("Tahoma");
  font->SetHeight(-11);
}

class TMessageBoxForm : public TForm {
 public:
  TMessageBoxForm(const std::string& text, const std::string& caption, unsigned type)
      : TForm(nullptr), text_(text) {
    // Input scripts reach the box and its buttons by these names
    // ("MessageBox->OK").
    SetName("MessageBox");
    SetBorderStyle(bsDialog);
    SetPosition(poMainFormCenter);
    SetCaption(caption);
    UseBoxFont(Font());
    // The low four bits of type pick the button set; any kind other than OK/Cancel or Yes/No gets
    // a single OK button, so buttons_ is never empty when its first and last entries are used
    // below.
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
    // With one button, that OK button is both default and cancel, so Enter and Escape both give
    // mrOk.
    buttons_.front()->SetDefault(true);
    buttons_.back()->SetCancel(true);
    // Layout must follow the AddButton calls because the row width it centres depends on how many
    // buttons there are.
    Layout();
  }

  const std::string& Text() const { return text_; }

 protected:
  // Uses the rectangle Layout measured and the same DrawTextA flags, so the text wraps exactly as
  // it was measured; DT_NOPREFIX shows '&' as itself.
  void Paint() override {
    HDC dc = Canvas()->Handle();
    SelectObject(dc, Font()->Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(clWindowText));
    TRect r = textRect_;
    DrawTextA(dc, text_.c_str(), int(text_.size()), &r, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  }

 private:
  void AddButton(const std::string& caption, TModalResult result) {
    auto* b = new TButton(this);
    b->SetName(caption);
    b->SetCaption(caption);
    b->SetModalResult(result);
    UseBoxFont(b->Font());
    b->SetParent(this);
    buttons_.push_back(b);
  }

  void Layout() {
    HDC measure = CreateCompatibleDC(nullptr);
    SelectObject(measure, Font()->Handle());
    // Text wraps at 360 pixels; DT_CALCRECT only measures, setting r to the wrapped text's width
    // and height without drawing.
    TRect r{0, 0, 360, 0};
    DrawTextA(measure, text_.c_str(), int(text_.size()), &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    DeleteDC(measure);
    const int gap = 8, buttonW = 75, buttonH = 25;
    // Buttons are 75 wide with 8 between them: two buttons make 2*75 + 8 = 158.
    const int row = int(buttons_.size()) * buttonW + (int(buttons_.size()) - 1) * gap;
    // The wider of text and button row plus a 16-pixel margin each side; text 200 wide over two
    // buttons gives 232.
    const int width = std::max(r.Width(), row) + 32;
    // At least 13 pixels high, so an empty text still leaves one line's space above the buttons.
    textRect_ = Bounds(16, 16, width - 32, std::max(r.Height(), 13));
    const int top = textRect_.Bottom + 16;
    // Centres the row: (232 - 158) / 2 = 37.
    int x = (width - row) / 2;
    for (TButton* b : buttons_) {
      b->SetBounds(x, top, buttonW, buttonH);
      x += buttonW + gap;
    }
    // Client height is the button top plus the button height and a 12-pixel bottom margin.
    SetClientSize(width, top + buttonH + 12);
    SetActiveControl(buttons_.front());
  }

  std::string text_;
  TRect textRect_;
  std::vector<TButton*> buttons_;  // owned by the form, left to right
};

}  // namespace

// Returns an empty string when the handle is not one of these boxes.
std::string MessageBoxText(HWND box) {
  const auto* form = dynamic_cast<const TMessageBoxForm*>(FindControl(box));
  return form != nullptr ? form->Text() : std::string();
}

int MessageBoxA(HWND, const char* text, const char* caption, unsigned type) {
  // A null text shows as empty and a null caption as "Error".
  TMessageBoxForm box(text != nullptr ? text : "", caption != nullptr ? caption : "Error", type);
  if (type & MB_SYSTEMMODAL) box.SetFormStyle(fsStayOnTop);
  const TModalResult result = box.ShowModal();
  box.BeforeDestruction();
  switch (result) {
    case mrYes: return IDYES;
    case mrNo: return IDNO;
    // A cancel result from a box whose kind is MB_OK is reported as IDOK; mrOk and any other
    // result fall to the default, IDOK as well.
    case mrCancel: return (type & 0xF) == MB_OK ? IDOK : IDCANCEL;
    default: return IDOK;
  }
}
