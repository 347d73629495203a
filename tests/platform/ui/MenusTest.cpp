// Popup menus: picking by mouse and by key, dismissing, items that cannot
// be picked, sub-menus, and the click that runs after Popup returns.
#include "platform/ui/Menus.h"
#include "platform/ui/Panel.h"
#include "tests/platform/ui/TestControls.h"

namespace {

class MenuTest : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    menu = new TPopupMenu(form);
    photo = Item(menu->Items(), "&Photo");
    disco = Item(menu->Items(), "&Disco photo");
    Item(menu->Items(), "-");
    fireworks = Item(menu->Items(), "&Fireworks");
    black = Item(menu->Items(), "&Black screen");
    form->Show();
  }

  TMenuItem* Item(TMenuItem* parent, const char* caption) {
    auto* item = new TMenuItem(form);
    item->SetCaption(caption);
    item->OnClick = [this, caption](TObject*) { log.push_back(caption); };
    parent->Add(item);
    return item;
  }

  // Runs the actions inside the menu's loop, then returns what was logged
  // once the posted click has run.
  std::vector<std::string> PopupWith(std::function<void()> actions, TPoint at = {100, 100}) {
    MainLoop().Post(std::move(actions));
    menu->Popup(at.X, at.Y);
    EXPECT_EQ(FindWindowA("TPopupMenu", nullptr), HWND(0));  // gone once Popup returns
    EXPECT_TRUE(log.empty());                                // the click comes later
    Pump();
    return Take();
  }

  TPopupMenu* menu = nullptr;
  TMenuItem *photo = nullptr, *disco = nullptr, *fireworks = nullptr, *black = nullptr;
};

TEST_F(MenuTest, AClickOnAnItemPicksIt) {
  EXPECT_EQ(PopupWith([] {
              HWND w = FindWindowA("TPopupMenu", nullptr);
              TRect r;
              GetWindowRect(w, &r);
              EXPECT_EQ(r.Left, 100);
              EXPECT_EQ(r.Top, 100);
              InjectClick({r.Left + 20, r.Top + 3 + 4});  // the first item
            }),
            std::vector<std::string>{"&Photo"});
}

TEST_F(MenuTest, KeysMoveAndPickAndTheAcceleratorPicksAtOnce) {
  EXPECT_EQ(PopupWith([] {
              InjectKeyPress(VK_DOWN);
              InjectKeyPress(VK_DOWN);
              InjectKeyPress(VK_DOWN);  // over the separator to Fireworks
              InjectKeyPress(VK_RETURN);
            }),
            std::vector<std::string>{"&Fireworks"});
  EXPECT_EQ(PopupWith([] { InjectKeyPress('B', "b"); }), std::vector<std::string>{"&Black screen"});
  EXPECT_EQ(PopupWith([] { InjectKeyPress(VK_UP); InjectKeyPress(VK_RETURN); }),
            std::vector<std::string>{"&Black screen"});  // up from nothing: the last one
}

TEST_F(MenuTest, EscapeAndAClickOutsideDismissWithoutAClick) {
  int formClicks = 0;
  auto* under = Add<TBox>(form, "Under", Bounds(0, 0, 50, 50), clRed);
  under->OnClick = [&](TObject*) { ++formClicks; };
  EXPECT_TRUE(PopupWith([] { InjectKeyPress(VK_ESCAPE); }).empty());
  EXPECT_TRUE(PopupWith([] { InjectClick({10, 10}); }).empty());
  EXPECT_EQ(formClicks, 0);  // the click that closed the menu went nowhere else
  InjectClick({10, 10});
  EXPECT_EQ(formClicks, 1);
}

TEST_F(MenuTest, DisabledAndHiddenItemsCannotBePicked) {
  photo->SetEnabled(false);
  disco->SetVisible(false);
  EXPECT_TRUE(PopupWith([] {
                HWND w = FindWindowA("TPopupMenu", nullptr);
                TRect r;
                GetWindowRect(w, &r);
                InjectClick({r.Left + 20, r.Top + 3 + 4});  // Photo, disabled
                InjectKeyPress('P', "p");
                InjectKeyPress('D', "d");                     // hidden
                InjectKeyPress(VK_ESCAPE);
              }).empty());
  // The keys skip both: Down lands on Fireworks.
  EXPECT_EQ(PopupWith([] { InjectKeyPress(VK_DOWN); InjectKeyPress(VK_RETURN); }),
            std::vector<std::string>{"&Fireworks"});
}

TEST_F(MenuTest, ASubMenuOpensByKeyAndByMouseAndItsItemsArePicked) {
  TMenuItem* rain = Item(photo, "Rain.jpg");
  Item(photo, "Sea");
  EXPECT_EQ(PopupWith([] {
              InjectKeyPress(VK_DOWN);   // Photo
              InjectKeyPress(VK_RIGHT);  // opens it on its first item
              InjectKeyPress(VK_DOWN);
              InjectKeyPress(VK_RETURN);
            }),
            std::vector<std::string>{"Sea"});
  // Left closes the sub-menu again; Escape then closes the menu.
  EXPECT_TRUE(PopupWith([] {
                InjectKeyPress('P', "p");
                InjectKeyPress(VK_LEFT);
                InjectKeyPress(VK_RETURN);  // Photo is selected: opens again
                InjectKeyPress(VK_ESCAPE);
                InjectKeyPress(VK_ESCAPE);
              }).empty());
  EXPECT_EQ(PopupWith([] {
              HWND menuWindow = FindWindowA("TPopupMenu", nullptr);
              TRect r;
              GetWindowRect(menuWindow, &r);
              InjectMouseMove({r.Left + 20, r.Top + 3 + 4});  // over Photo: its sub-menu opens
              HWND sub = FindWindowA("TPopupMenu", nullptr);
              ASSERT_NE(sub, menuWindow);
              TRect s;
              GetWindowRect(sub, &s);
              EXPECT_GE(s.Left, r.Right - 3);  // beside the menu
              InjectClick({s.Left + 20, s.Top + 3 + 4});
            }),
            std::vector<std::string>{"Rain.jpg"});
  (void)rain;
}

TEST_F(MenuTest, AnItemWithSubItemsIsNotPickedItself) {
  Item(photo, "Rain.jpg");
  EXPECT_TRUE(PopupWith([] {
                HWND w = FindWindowA("TPopupMenu", nullptr);
                TRect r;
                GetWindowRect(w, &r);
                InjectClick({r.Left + 20, r.Top + 3 + 4});
                InjectKeyPress(VK_ESCAPE);
                InjectKeyPress(VK_ESCAPE);
              }).empty());
}

TEST_F(MenuTest, AMenuNearTheScreensEdgeStaysOnTheScreen) {
  PopupWith([] {
    TRect r;
    GetWindowRect(FindWindowA("TPopupMenu", nullptr), &r);
    EXPECT_LE(r.Right, 1024);
    EXPECT_LE(r.Bottom, 768);
    EXPECT_GT(r.Width(), 20);
    InjectKeyPress(VK_ESCAPE);
  }, {1020, 760});
}

TEST_F(MenuTest, FreeingTheMenuWhileItShowsDismissesIt) {
  EXPECT_TRUE(PopupWith([this] {
                delete black;
                black = nullptr;
              }).empty());
}

TEST_F(MenuTest, AControlsPopupMenuOpensAtThePointerOnARightClickAndForgetsAFreedMenu) {
  auto* box = new TPanel(form);
  box->SetBounds(50, 60, 100, 40);
  box->SetParent(form);
  box->SetPopupMenu(menu);
  // The release reaches OnMouseUp first, then the menu opens.
  box->OnMouseUp = [](TObject*, TMouseButton, TShiftState, int, int) {
    MainLoop().Post([] {
      TRect r;
      GetWindowRect(FindWindowA("TPopupMenu", nullptr), &r);
      EXPECT_EQ(r.Left, 60);
      EXPECT_EQ(r.Top, 70);
      InjectKeyPress(VK_DOWN);  // the first item
      InjectKeyPress(VK_RETURN);
    });
  };
  InjectClick({60, 70}, TPointerButton::Right);
  Pump();
  EXPECT_EQ(Take(), std::vector<std::string>{"&Photo"});
  delete menu;
  menu = nullptr;
  EXPECT_EQ(box->PopupMenu(), nullptr);
  box->OnMouseUp = nullptr;
  InjectClick({60, 70}, TPointerButton::Right);  // nothing to pop up any more
  Pump();
  EXPECT_EQ(FindWindowA("TPopupMenu", nullptr), HWND(0));
}

TEST(ShortCutTextTest, NamesModifiersAndKeys) {
  EXPECT_EQ(ShortCutToText(0), "");
  EXPECT_EQ(ShortCutToText(scCtrl | 'S'), "Ctrl+S");
  EXPECT_EQ(ShortCutToText(TShortCut(scShift | WORD(VK_F10))), "Shift+F10");
  EXPECT_EQ(ShortCutToText(VK_DELETE), "Del");
}

TEST(MenuItemTest, ItemsFormATreeThatFreesItsBranches) {
  TMenuItem root(nullptr);
  auto* a = new TMenuItem(nullptr);
  auto* b = new TMenuItem(nullptr);
  root.Add(a);
  a->Add(b);
  EXPECT_EQ(b->Parent(), a);
  EXPECT_THROW(root.Add(b), EMenuError);
  EXPECT_THROW(b->Add(a), EMenuError);
  a->SetCaption("&Save && quit");
  EXPECT_EQ(a->Accelerator(), 'S');
  root.Delete(0);  // frees a and b
  EXPECT_EQ(root.Count(), 0);
}

}  // namespace
