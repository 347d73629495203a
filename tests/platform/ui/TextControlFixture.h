// A form with text controls, driven by injected keys and mouse.
#pragma once

#include <string>

#include "platform/ui/Clipboard.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "tests/platform/ui/TestControls.h"

class TextControlFixture : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    ResetClipboard();
  }
  void TearDown() override {
    ResetClipboard();
    ControlFixture::TearDown();
  }

  TEdit* AddEdit(const char* name, TRect r, const std::string& text = "") {
    auto* edit = new TEdit(form);
    edit->SetName(name);
    edit->SetBoundsRect(r);
    edit->SetParent(form);
    edit->SetText(text);
    return edit;
  }

  // A key with modifiers held around it (ssShift, ssCtrl, ssAlt).
  static void Press(WORD key, TShiftState mods = 0, const std::string& text = "") {
    Modifiers(mods, true);
    InjectKeyPress(key, text);
    Modifiers(mods, false);
  }

  static void Modifiers(TShiftState mods, bool down) {
    if (mods & ssCtrl) InjectKey(VK_CONTROL, down);
    if (mods & ssShift) InjectKey(VK_SHIFT, down);
    if (mods & ssAlt) InjectKey(VK_MENU, down);
  }

  // The width of text in the control's font, as the control measures it.
  static int Width(TControl* control, const std::string& text) {
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, control->Font()->Handle());
    SIZE size;
    GetTextExtentPoint32A(dc, text.data(), int(text.size()), &size);
    DeleteDC(dc);
    return size.cx;
  }

  // A point of an edit's text line, x pixels from where its text starts
  // (inside the sunken border and the margin).
  static TPoint OnText(TEdit* edit, int x) {
    return ClientPointOnDesktop(edit->Handle(), {3 + x, edit->ClientHeight() / 2});
  }
};
