// What the tests of the skinned dialogs share: a fresh headless desktop, a
// program folder whose skins are written by the test (pictures of one colour
// each, so one pixel tells which picture shows), and a way to answer a modal
// dialog as the user would, once it is up.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/automation/InputInjection.h"
#include "platform/core/MessageLoop.h"
#include "platform/ui/Forms.h"
#include "services/SkinPack.h"
#include "tests/platform/ui/WindowFixture.h"
#include "tests/services/SkinFixtures.h"

class DialogFixture : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    Application->ResetForTests();
  }
  void TearDown() override {
    Application->ResetForTests();
    WindowFixture::TearDown();
  }

  // A pack skin "Test" with the entries given, opened into pack_.
  void OpenSkin(const skinfixtures::TEntries& entries) {
    folder_.Put("data/skins/Test.skin", skinfixtures::PackBytes(skinfixtures::SolidBmp(clWhite), entries));
    ASSERT_TRUE(pack_.Open("Test", false));
  }

  // Runs show() (which shows a form modally) and, once the form is up and
  // painted, user() from inside its modal loop. A dialog that user() left
  // open is closed with result -1 and fails the test.
  template <class TShow>
  static auto AnswerModal(TCustomForm* form, const TShow& show, const std::function<void()>& user) {
    return AnswerModal([form] { return form; }, show, user);
  }
  // The same for a form that show() makes: shown() finds it once it is up.
  template <class TShow>
  static auto AnswerModal(const std::function<TCustomForm*()>& shown, const TShow& show,
                          const std::function<void()>& user) {
    MainLoop().Post([shown, user] {
      Pump();
      TCustomForm* form = shown();
      ASSERT_NE(form, nullptr) << "no dialog came";
      user();
      Pump();
      if (form->Visible() && form->ModalResult() == mrNone) {
        ADD_FAILURE() << "the dialog is still open";
        form->SetModalResult(-1);
      }
    });
    return show();
  }

  static void ClickAt(TCustomForm* form, int x, int y) {
    InjectClick(ClientPointOnDesktop(form->Handle(), TPoint{x, y}));
    Pump();
  }

  // The desktop pixel at a client point of the form.
  static COLORREF PixelOf(TCustomForm* form, int x, int y) {
    const TPoint p = form->ClientToScreen(TPoint{x, y});
    return ScreenPixel(p.X, p.Y);
  }

  skinfixtures::ProgramFolder folder_;
  TSkinPack pack_{folder_.TempPrefix()};
};

// Colours of JPEG pictures come back near, not equal.
inline bool NearColour(COLORREF actual, TColor expected, int tolerance = 12) {
  const COLORREF e = ColorToRGB(expected);
  for (int shift : {0, 8, 16}) {
    const int a = int((actual >> shift) & 0xFF), b = int((e >> shift) & 0xFF);
    if (a - b > tolerance || b - a > tolerance) return false;
  }
  return true;
}
