// The folder tree over a small folder tree made for each test, standing in
// for the user's home folder:
//
//   home/ Alpha/ inner/          Alpha/loop -> home (an ancestor)
//         beta/                  Alpha/self -> Alpha (itself)
//         Gamma/                 Gamma/toAlpha -> ../Alpha (a sibling)
//         locked/ (no access)    .hidden/  notes.txt  songs.zip
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/ui/FolderTree.h"
#include "tests/platform/ui/TestControls.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> ChildNames(const TFolderNode* node) {
  std::vector<std::string> names;
  for (int i = 0; i < node->Count(); ++i) names.push_back(node->Child(i)->Name());
  return names;
}

TFolderNode* ChildNamed(const TFolderNode* node, const std::string& name) {
  for (int i = 0; i < node->Count(); ++i)
    if (node->Child(i)->Name() == name) return node->Child(i);
  ADD_FAILURE() << "no child " << name << " under " << node->Path();
  return nullptr;
}

}  // namespace

class FolderTreeTest : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    for (const char* folder : {"Alpha/inner", "beta", "Gamma", "locked", ".hidden"})
      fs::create_directories(home.file(folder));
    testsupport::WriteFile(home.file("notes.txt"), "x");
    testsupport::WriteFile(home.file("songs.zip"), "PK");
    fs::create_directory_symlink(home.path(), home.file("Alpha/loop"));
    fs::create_directory_symlink(".", home.file("Alpha/self"));
    fs::create_directory_symlink("../Alpha", home.file("Gamma/toAlpha"));
    ::chmod(home.file("locked").c_str(), 0);

    tree = new TFolderTree(form);
    tree->SetBounds(10, 10, 200, 120);
    tree->SetParent(form);
    tree->OnChange = [this](TObject* sender, TFolderNode* node) {
      EXPECT_EQ(sender, tree);
      changes.push_back(node != nullptr ? node->Path() : "(none)");
    };
    tree->SetActive(true);
    form->SetActiveControl(tree);
    form->Show();
    Pump();
  }
  void TearDown() override {
    ::chmod(home.file("locked").c_str(), 0755);  // so the folder can be removed
    ControlFixture::TearDown();
  }

  TFolderNode* Home() const { return tree->Root(1); }
  // Makes the tree exactly that many rows high.
  void ShowRows(int count) { tree->SetHeight(count * tree->DisplayRect(Home()).Height()); }
  TPoint OnTree(TFolderNode* node, int x) {
    const TRect row = tree->DisplayRect(node);
    return tree->ClientToScreen({x, row.Top + row.Height() / 2});
  }
  TPoint OnName(TFolderNode* node) { return OnTree(node, node->Level() * 16 + 24); }
  TPoint OnBox(TFolderNode* node) { return OnTree(node, node->Level() * 16 + 8); }

  testsupport::TempDir home;
  testsupport::TScopedEnv homeVariable{"HOME", home.path()};
  TFolderTree* tree = nullptr;
  std::vector<std::string> changes;
};

TEST_F(FolderTreeTest, ActivatingShowsTheRootAndTheHomeFolderClosedWithNothingSelected) {
  ASSERT_EQ(tree->RootCount(), 2);
  EXPECT_EQ(tree->Root(0)->Path(), "/");
  EXPECT_EQ(Home()->Path(), home.path());
  EXPECT_EQ(tree->RowCount(), 2);
  EXPECT_FALSE(Home()->ChildrenRead());  // nothing is read before it is opened
  EXPECT_TRUE(Home()->MayHaveChildren());
  EXPECT_EQ(tree->Selected(), nullptr);
  EXPECT_EQ(tree->SelectedPath(), "");
  EXPECT_TRUE(changes.empty());

  tree->SetActive(false);
  EXPECT_EQ(tree->RootCount(), 0);
  EXPECT_EQ(tree->RowCount(), 0);
}

TEST_F(FolderTreeTest, OpeningListsVisibleFoldersInNameOrderIgnoringCase) {
  tree->Expand(Home());
  EXPECT_EQ(ChildNames(Home()), (std::vector<std::string>{"Alpha", "beta", "Gamma", "locked"}));
  EXPECT_EQ(tree->RowCount(), 6);
  EXPECT_EQ(ChildNamed(Home(), "beta")->Path(), home.file("beta"));
}

TEST_F(FolderTreeTest, LinksBackUpTheOwnPathAreLeftOutAndOthersFollowed) {
  tree->Expand(Home());
  TFolderNode* alpha = ChildNamed(Home(), "Alpha");
  tree->Expand(alpha);
  EXPECT_EQ(ChildNames(alpha), std::vector<std::string>{"inner"});  // not loop, not self

  TFolderNode* gamma = ChildNamed(Home(), "Gamma");
  tree->Expand(gamma);
  ASSERT_EQ(ChildNames(gamma), std::vector<std::string>{"toAlpha"});
  TFolderNode* throughLink = gamma->Child(0);
  EXPECT_EQ(throughLink->Path(), home.file("Gamma/toAlpha"));
  tree->Expand(throughLink);
  // Seen from Gamma, Alpha's links point up the path again (self, and home).
  ASSERT_EQ(ChildNames(throughLink), std::vector<std::string>{"inner"});
  EXPECT_EQ(throughLink->Child(0)->Path(), home.file("Gamma/toAlpha/inner"));
}

TEST_F(FolderTreeTest, AnUnreadableFolderOpensEmptyWithoutAnError) {
  if (::geteuid() == 0) GTEST_SKIP() << "every folder is readable for root";
  TFolderNode* locked = (tree->Expand(Home()), ChildNamed(Home(), "locked"));
  tree->Expand(locked);
  EXPECT_TRUE(locked->ChildrenRead());
  EXPECT_EQ(locked->Count(), 0);
  EXPECT_FALSE(locked->Expanded());
  EXPECT_FALSE(locked->MayHaveChildren());  // its expand box goes away
}

TEST_F(FolderTreeTest, AFolderWithoutFoldersLosesItsExpandBoxOnceOpened) {
  tree->Expand(Home());
  TFolderNode* beta = ChildNamed(Home(), "beta");
  EXPECT_TRUE(beta->MayHaveChildren());
  tree->Expand(beta);
  EXPECT_FALSE(beta->MayHaveChildren());
  EXPECT_FALSE(beta->Expanded());
}

TEST_F(FolderTreeTest, ClickingAFolderReportsItsFullPath) {
  tree->Expand(Home());
  TFolderNode* gamma = ChildNamed(Home(), "Gamma");
  InjectClick(OnName(gamma));
  EXPECT_EQ(tree->Selected(), gamma);
  EXPECT_EQ(tree->SelectedPath(), home.file("Gamma"));
  EXPECT_EQ(changes, std::vector<std::string>{home.file("Gamma")});
  EXPECT_EQ(GetFocus(), tree->Handle());

  InjectClick(OnName(gamma));  // the same folder again is no change
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(FolderTreeTest, TheExpandBoxAndADoubleClickOpenAndClose) {
  InjectClick(OnBox(Home()));
  EXPECT_TRUE(Home()->Expanded());
  EXPECT_EQ(tree->Selected(), nullptr);  // the box does not select
  InjectClick(OnBox(Home()));
  EXPECT_FALSE(Home()->Expanded());

  InjectDoubleClick(OnName(Home()));
  EXPECT_TRUE(Home()->Expanded());
  EXPECT_EQ(tree->Selected(), Home());
  InjectDoubleClick(OnName(Home()));
  EXPECT_FALSE(Home()->Expanded());
}

TEST_F(FolderTreeTest, KeysMoveOpenAndClose) {
  struct Step {
    WORD key;
    const char* text;
    std::string selected;  // relative to home; "/" for the root
    bool homeOpen;
  };
  const Step steps[] = {
      {VK_DOWN, "", "/", false},           // nothing selected: the first row
      {VK_DOWN, "", "", false},            // home
      {VK_RIGHT, "", "", true},            // opens
      {VK_RIGHT, "", "Alpha", true},       // first child
      {VK_DOWN, "", "beta", true},
      {VK_END, "", "locked", true},
      {VK_UP, "", "Gamma", true},
      {VK_LEFT, "", "", true},             // a closed folder goes to its parent
      {VK_LEFT, "", "", false},            // an open one closes
      {VK_RETURN, "\r", "", true},         // Enter opens and closes
      {VK_SPACE, " ", "", false},          // so does Space
      {VK_SPACE, " ", "", true},
      {'B', "b", "beta", true},            // first letter, case ignored
      {'G', "g", "Gamma", true},
      {'A', "a", "Alpha", true},
      {VK_HOME, "", "/", true},
      {VK_LEFT, "", "/", true},            // the root has no parent
      {VK_NEXT, "", "beta", true},         // a page: one row less than shown
      {VK_PRIOR, "", "/", true},
  };
  ShowRows(4);
  for (const Step& step : steps) {
    InjectKeyPress(step.key, step.text);
    const std::string expected = step.selected == "/"  ? "/"
                                 : step.selected.empty() ? home.path()
                                                         : home.file(step.selected);
    EXPECT_EQ(tree->SelectedPath(), expected) << "after key " << step.key;
    EXPECT_EQ(Home()->Expanded(), step.homeOpen) << "after key " << step.key;
  }
}

TEST_F(FolderTreeTest, NamesOutsideAsciiAreFoundByTheirTypedFirstLetter) {
  fs::create_directory(home.file("\xC3\x89t\xC3\xA9"));  // "Été" on the disk, in UTF-8
  tree->Expand(Home());
  InjectKeyPress(VK_HOME);
  InjectKeyPress('E', "\xC3\x89");  // "É", which reaches the tree in its font's set
  EXPECT_EQ(tree->SelectedPath(), home.file("\xC3\x89t\xC3\xA9"));
}

TEST_F(FolderTreeTest, ClosingABranchMovesTheSelectionOutOfIt) {
  tree->Expand(Home());
  TFolderNode* alpha = ChildNamed(Home(), "Alpha");
  tree->Expand(alpha);
  InjectClick(OnName(alpha->Child(0)));
  changes.clear();
  InjectClick(OnBox(Home()));
  EXPECT_EQ(tree->Selected(), Home());
  EXPECT_EQ(changes, std::vector<std::string>{home.path()});
}

TEST_F(FolderTreeTest, TheWheelAndTheSelectionScrollTheView) {
  tree->Expand(Home());
  tree->Expand(ChildNamed(Home(), "Alpha"));
  tree->Expand(ChildNamed(Home(), "Gamma"));
  const int rows = tree->RowCount();  // /, home, Alpha, inner, beta, Gamma, toAlpha, locked
  ASSERT_EQ(rows, 8);
  ShowRows(4);
  const int shown = tree->VisibleRowCount();
  ASSERT_EQ(shown, 4);

  tree->SetTopRow(0);
  InjectWheel(-120, OnName(Home()));
  EXPECT_EQ(tree->TopRow(), 3);
  InjectWheel(-1200, OnName(Home()));
  EXPECT_EQ(tree->TopRow(), rows - shown);  // no further than the last row
  InjectWheel(1200, OnName(Home()));
  EXPECT_EQ(tree->TopRow(), 0);

  tree->SetFocus();
  InjectKeyPress(VK_END);
  EXPECT_EQ(tree->TopRow(), rows - shown);  // the selection stays in sight
  EXPECT_EQ(tree->DisplayRect(tree->Selected()).Bottom, shown * tree->DisplayRect(Home()).Height());
  InjectKeyPress(VK_HOME);
  EXPECT_EQ(tree->TopRow(), 0);
}

TEST_F(FolderTreeTest, TheScrollBarShowsOnlyWhenRowsDoNotFitAndScrolls) {
  ShowRows(4);
  EXPECT_EQ(tree->DisplayRect(Home()).Right, tree->ClientWidth());  // two rows: no bar
  tree->Expand(Home());
  tree->Expand(ChildNamed(Home(), "Alpha"));
  tree->SetTopRow(0);
  const int rowsRight = tree->ClientWidth() - TVertScrollBar::Width;
  EXPECT_EQ(tree->DisplayRect(Home()).Right, rowsRight);
  const TPoint downArrow = tree->ClientToScreen({tree->ClientWidth() - 4, tree->ClientHeight() - 4});
  InjectClick(downArrow);
  EXPECT_EQ(tree->TopRow(), 1);
  EXPECT_EQ(tree->Selected(), nullptr);  // the bar takes the click for itself
  tree->Collapse(Home());
  EXPECT_EQ(tree->TopRow(), 0);  // two rows fit again
  EXPECT_EQ(tree->DisplayRect(Home()).Right, tree->ClientWidth());
}

TEST_F(FolderTreeTest, SkinSettingsAreReachableByName) {
  SetOrdProp(tree, "Color", clBlack);
  SetOrdProp(tree, "FolderColor", clYellow);
  SetOrdProp(tree, "FileColor", clWhite);
  SetOrdProp(tree, "CompressedColor", clAqua);
  EXPECT_EQ(tree->Color(), clBlack);
  EXPECT_EQ(tree->FolderColor(), clYellow);
  EXPECT_EQ(tree->FileColor(), clWhite);
  EXPECT_EQ(tree->CompressedColor(), clAqua);
  EXPECT_EQ(GetObjectProp(tree, "Font"), tree->Font());
}

TEST_F(FolderTreeTest, PaintsFoldersInTheFolderColourOnTheTreeColour) {
  tree->SetColor(clBlack);
  tree->SetFolderColor(clYellow);
  tree->Font()->SetSize(12);
  Pump();
  const TRect row = tree->DisplayRect(Home());
  const TPoint corner = tree->ClientToScreen({row.Right - 2, row.Bottom - 1});
  EXPECT_EQ(ScreenPixel(corner.X, corner.Y), COLORREF(clBlack));
  // Some pixel of the home folder's name is drawn in the folder colour.
  bool yellow = false;
  for (int x = 18; x < row.Right && !yellow; ++x)
    for (int y = row.Top; y < row.Bottom && !yellow; ++y) {
      const TPoint p = tree->ClientToScreen({x, y});
      yellow = ScreenPixel(p.X, p.Y) == COLORREF(clYellow);
    }
  EXPECT_TRUE(yellow);
}
