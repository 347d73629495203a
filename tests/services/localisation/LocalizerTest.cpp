/*
 * Tests how the localizer moves texts from a language library onto windows. Each fixture test
 * builds forms owned by the application and gives each control the caption "designed", so any text
 * a test expects to stay untouched can be checked against that word. Loose key and text lists are
 * applied through applyComponentTexts. A TOrlMultilang is then pointed at a library path, loaded
 * with initFromDLL and switched with setLangIndex. Between tests the fixture resets the message
 * loop, the headless display, the window system and the application.
 */
#include "services/Localizer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/MessageLoop.h"
#include "platform/display/Display.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Label.h"
#include "platform/ui/Memo.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Window.h"
#include "services/ComponentTexts.h"
#include "services/TextSource.h"
#include "tests/support/TestSupport.h"

namespace {

class LocalizerTest : public ::testing::Test {
 protected:
  // The resets run before every test so that no form or window from an earlier test is still
  // reachable from Application when texts are applied.
  void SetUp() override {
    MainLoop().Reset();
    TDisplay::ResetHeadless("1024x768");
    ResetWindowSystem();
    Application->ResetForTests();
  }
  // Runs the same resets as SetUp in reverse order, leaving the next test with an empty
  // application.
  void TearDown() override {
    Application->ResetForTests();
    ResetWindowSystem();
    MainLoop().Reset();
  }

  // A form owned by the application, as the program makes its windows.
  TForm* NewForm(const char* name, const char* caption = "designed") {
    // Making Application the owner puts the form under the root that applyComponentTexts walks
    // from, so its texts can be found.
    auto* form = new TForm(Application);
    form->SetName(name);
    form->SetCaption(caption);
    return form;
  }
  template <class T>
  T* Add(TComponent* owner, const char* name, const char* caption = "designed") {
    auto* control = new T(owner);
    control->SetName(name);
    // The requires check sets a caption only on types that have SetCaption, so Add also builds
    // components that lack one.
    if constexpr (requires { control->SetCaption(caption); }) control->SetCaption(caption);
    return control;
  }
};

// The list is returned in a unique_ptr because the tests pass it on by reference or by get() while
// keeping ownership.
std::unique_ptr<TStringList> Strings(const std::vector<std::string>& texts) {
  auto list = std::make_unique<TStringList>();
  for (const std::string& text : texts) list->Add(text);
  return list;
}

}  // namespace

TEST(UnescapeText, EachEscapeKindInTurn) {
  struct Case { const char* stored; const char* shown; };
  const Case cases[] = {
      {"Title\\r\\nsecond", "Title\r\nsecond"},
      {"a\\tb \\\"quoted\\\"", "a\tb \"quoted\""},
      {"no escapes", "no escapes"},
      {"C:\\dir", "C:\\dir"},      // a backslash alone stays
      {"\\\\n", "\\\n"},            // a backslash is no escape: the second one starts \n
      {"end\\", "end\\"},
  };
  // Each failure also prints the stored form, so a failing case can be told apart from the rest.
  for (const Case& c : cases) EXPECT_EQ(unescapeText(c.stored), c.shown) << c.stored;
}

// Keys are the owner path, the control's name and the property's name.
TEST_F(LocalizerTest, TextsGoWhereTheirKeyPathsSay) {
  TForm* form = NewForm("frmA");
  auto* label = Add<TLabel>(form, "lblX");
  auto* panel = Add<TPanel>(form, "pnl");
  auto* deep = Add<TLabel>(panel, "lblDeep");  // owned by the panel
  auto* holder = new TComponent(form);          // not a control: the path starts again
  holder->SetName("holder");
  auto* held = Add<TLabel>(holder, "lblHeld");
  auto* unnamed = Add<TLabel>(form, "");
  auto* memo = Add<TMemo>(form, "memNotes");
  // Keys and texts pair up by index: key 7 repeats key 1 and must lose to it, key 5 has an empty
  // name and must match nothing, key 8 names no control, and key 9 names a property that is not
  // text.
  const auto keys = Strings({"frmA->Caption", "frmA->lblX->Caption", "frmA->lblX->Hint",
                                    "frmA->pnl->lblDeep->Caption", "holder->lblHeld->Caption",
                                    "frmA->->Caption", "frmA->memNotes->Lines", "frmA->lblX->Caption",
                                    "frmA->nothing->Caption", "frmA->lblX->Color"});
  const auto texts = Strings({"form", "label\\r\\ntwo lines", "hint", "deep", "held", "unnamed",
                                     "one\\ntwo", "second match", "nobody", "255"});
  // Starting at Application, the walk reaches both the forms and the non-control holder, whose key
  // begins with its own name.
  applyComponentTexts(Application, *keys, *texts);
  EXPECT_EQ(form->Caption(), "form");
  EXPECT_EQ(label->Caption(), "label\r\ntwo lines");  // the first matching key
  EXPECT_EQ(label->Hint(), "hint");
  EXPECT_EQ(deep->Caption(), "deep");
  EXPECT_EQ(held->Caption(), "held");
  EXPECT_EQ(unnamed->Caption(), "designed");
  // The stored "one\ntwo" is unescaped and split at the line break, so the memo gets two lines.
  ASSERT_EQ(memo->Lines()->Count(), 2);
  EXPECT_EQ(memo->Lines()->Strings(1), "two");
  EXPECT_NE(label->Color(), TColor(255));  // not a text property
}

TEST_F(LocalizerTest, AFilterNamesTheTextPropertiesToSet) {
  TForm* form = NewForm("frmA");
  auto* label = Add<TLabel>(form, "lblX");
  const auto keys = Strings({"frmA->lblX->Caption", "frmA->lblX->Hint"});
  const auto texts = Strings({"caption", "hint"});
  // The filter lists property names, and only keys whose property appears in it are applied.
  const auto filter = Strings({"Hint"});
  applyComponentTexts(Application, *keys, *texts, filter.get());
  EXPECT_EQ(label->Caption(), "designed");
  EXPECT_EQ(label->Hint(), "hint");
}

TEST_F(LocalizerTest, SwitchingTheLanguageRelabelsEveryWindow) {
  TForm* jukeBox = NewForm("frmJukeBox");
  auto* action = Add<TLabel>(jukeBox, "lblAction");
  TForm* hiScore = NewForm("frmHiScore");
  auto* first = Add<TLabel>(hiScore, "Label21");
  // Owned by the jukebox form; the event below must report this object as its sender.
  auto* localizer = new TOrlMultilang(jukeBox);
  std::vector<std::pair<int, int>> changes;
  localizer->OnLanguageChange = [&](TObject* sender, int oldIndex, int newIndex) {
    EXPECT_EQ(sender, localizer);
    changes.emplace_back(oldIndex, newIndex);
  };
  localizer->SetDLLName(LARKSPUR_LOC_LIBRARY);
  localizer->initFromDLL();
  EXPECT_EQ(localizer->LanguageCodes()->Text(), "us\r\nfr\r\nch\r\n");
  EXPECT_EQ(localizer->LanguageLib()->Text(), "US\r\nFR\r\nCH\r\n");
  // After loading, the library's first language is current, but no text has been applied yet, as
  // the unchanged caption below shows.
  EXPECT_EQ(localizer->getLangIndex(), 0);

  EXPECT_FALSE(localizer->setLangIndex(3));  // the language count
  EXPECT_EQ(action->Caption(), "designed");
  // A rejected index leaves every caption alone and fires no change event.
  EXPECT_TRUE(changes.empty());

  EXPECT_TRUE(localizer->setLangIndex(1));
  EXPECT_EQ(action->Caption(), "Exploration ...");
  EXPECT_EQ(first->Caption(), "1.");
  EXPECT_TRUE(localizer->setLangIndex(2));
  EXPECT_EQ(localizer->getLangIndex(), 2);
  // Standard texts asked of the global source follow the language the localizer switched to.
  EXPECT_EQ(ORMLGlobal->getStdResource(72, "Melody off"), "\xb1\xdb\xab\xdf\xc3\xf6");  // Big5 for the text at 3101
  // Only the two successful switches fire events, each with its old and new index.
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}}));
}

TEST_F(LocalizerTest, StoredEscapesBecomeLineBreaksOnScreen) {
  TForm* form = NewForm("frmStub");
  auto* title = Add<TLabel>(form, "lblTitle");
  auto* notes = Add<TMemo>(form, "memNotes");
  // Without an owner it lives on the stack and is destroyed when the test ends.
  TOrlMultilang localizer(nullptr);
  localizer.SetDLLName(LOC_STUB_FULL);
  localizer.initFromDLL();
  ASSERT_TRUE(localizer.setLangIndex(0));
  EXPECT_EQ(title->Caption(), "Title\r\nsecond line");
  // The memo text shows each stored line ending in a CRLF pair.
  EXPECT_EQ(notes->Lines()->Text(), "one\r\ntwo\r\n");
}

TEST_F(LocalizerTest, WhatALanguageLacksKeepsTheTextItHad) {
  TForm* form = NewForm("frmStub");
  auto* title = Add<TLabel>(form, "lblTitle");
  auto* notes = Add<TMemo>(form, "memNotes");
  // Gives the memo a designed line, so the test can show it survives both languages.
  notes->Lines()->Add("designed");
  TOrlMultilang localizer(nullptr);
  localizer.SetDLLName(LOC_STUB_GAPS);
  localizer.initFromDLL();
  // The second language has no texts at all.
  ASSERT_TRUE(localizer.setLangIndex(1));
  EXPECT_EQ(title->Caption(), "designed");
  EXPECT_EQ(notes->Lines()->Text(), "designed\r\n");
  // The first lacks the notes' text only.
  ASSERT_TRUE(localizer.setLangIndex(0));
  EXPECT_EQ(title->Caption(), "Title\r\nsecond line");
  EXPECT_EQ(notes->Lines()->Text(), "designed\r\n");
}

// A string table holds at most 65,536 strings: a library that states two
// billion languages or component texts is damaged, and the windows keep
// their texts.
TEST_F(LocalizerTest, CountsNoLibraryCanHoldLeaveTheDesignedTexts) {
  TForm* form = NewForm("frmStub");
  auto* title = Add<TLabel>(form, "lblTitle");
  {
    TOrlMultilang localizer(nullptr);
    localizer.SetDLLName(LOC_STUB_HUGE_LANGUAGES);
    localizer.initFromDLL();
    // An impossible language count leaves the list empty, so even index 0 cannot be chosen.
    EXPECT_EQ(localizer.LanguageCodes()->Count(), 0);
    EXPECT_FALSE(localizer.setLangIndex(0));
  }
  EXPECT_EQ(title->Caption(), "designed");
  TOrlMultilang localizer(nullptr);
  localizer.SetDLLName(LOC_STUB_HUGE_COMPONENTS);
  localizer.initFromDLL();
  // With an impossible component count, the language list is still read, but switching to its
  // single language applies nothing.
  EXPECT_EQ(localizer.LanguageCodes()->Text(), "xx\r\n");
  EXPECT_TRUE(localizer.setLangIndex(0));
  EXPECT_EQ(title->Caption(), "designed");
  // Standard texts follow the component texts: without their count none is found.
  EXPECT_EQ(localizer.TextSource().getStdResource(1, "default"), "default");
}

TEST_F(LocalizerTest, WithoutTheLibraryNoLanguageCanBeChosen) {
  TForm* form = NewForm("frmJukeBox");
  auto* action = Add<TLabel>(form, "lblAction");
  TOrlMultilang localizer(nullptr);
  localizer.SetDLLName("/nonexistent/LarkspurLoc.so");
  localizer.initFromDLL();
  EXPECT_EQ(localizer.LanguageCodes()->Count(), 0);
  EXPECT_FALSE(localizer.setLangIndex(0));
  EXPECT_EQ(action->Caption(), "designed");
  // A missing library leaves standard texts at the default the caller passes.
  EXPECT_EQ(localizer.TextSource().getStdResource(72, "Melody off"), "Melody off");
}

// A library cut short (an interrupted copy, a full disk during installation)
// is there but cannot be loaded: it counts as missing, so the windows keep
// their designed texts, and the user is to hear of it. A missing library or
// a whole one has nothing to tell.
TEST_F(LocalizerTest, ACutShortLibraryCountsAsMissingAndIsToBeTold) {
  TForm* form = NewForm("frmJukeBox");
  auto* action = Add<TLabel>(form, "lblAction");
  // Every damaged case is a prefix of the real library, so its header is genuine but its contents
  // are cut off.
  const std::string whole = testsupport::ReadFile(LARKSPUR_LOC_LIBRARY);
  testsupport::TempDir dir;
  struct Case {
    const char* what;
    std::string bytes;  // none: no file
    int languages;
    bool told;
  } cases[] = {
      {"cut to 4096 bytes", whole.substr(0, 4096), 0, true},
      {"cut to half", whole.substr(0, whole.size() / 2), 0, true},
      {"missing", "", 0, false},
      {"whole", whole, 3, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A numbered name gives each case its own file in the temporary directory.
    const std::string path = dir.file("LarkspurLoc" + std::to_string(++n) + ".so");
    if (!c.bytes.empty()) testsupport::WriteFile(path, c.bytes);
    TOrlMultilang localizer(nullptr);
    localizer.SetDLLName(path);
    localizer.initFromDLL();
    EXPECT_EQ(localizer.LanguageCodes()->Count(), c.languages);
    // Index 1 exists only when the library yields more than one language, and only then do the
    // captions change.
    EXPECT_EQ(localizer.setLangIndex(1), c.languages > 1);
    EXPECT_EQ(action->Caption(), c.languages > 1 ? "Exploration ..." : "designed");
    // The notice must name the file's path in double quotes.
    if (c.told) EXPECT_NE(localizer.LoadNotice().find("\"" + path + "\""), std::string::npos) << localizer.LoadNotice();
    else EXPECT_EQ(localizer.LoadNotice(), "");
    // Restores the caption, so the next case again starts from "designed".
    action->SetCaption("designed");
  }
}
