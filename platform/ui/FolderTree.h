// TFolderTree: a tree of the disk's folders to pick one from, the way the
// import wizard asks where to look for songs.
//
// Its top-level nodes are the file system's root "/" and the user's home
// folder; each node opens (with its expand box, a double click, Enter, Space
// or the Right key) to show its child folders, read from the disk the first
// time it opens, under the hourglass. Hidden folders (names starting with
// '.') are left out; links are followed unless they lead back up the node's
// own path (FolderTreeNodes.h).
//
// The tree shows folders only. What the program does with a choice is walk
// the chosen folder for song files, so a file in the tree would be a choice
// that leads nowhere, and the song files are counted on the page beside the
// tree anyway. Skins still set the text colours of files and of compressed
// items together with the folder colour; the tree keeps all three as they
// were set and paints its folders in the folder colour.
//
// Selecting: the mouse, Up/Down, Home/End, PageUp/PageDown, Left (closes the
// node, or goes to its parent), Right (opens it, or goes to its first child)
// and a typed letter (the next visible folder whose name starts with it).
// OnChange reports every new selection with its node; SelectedPath gives the
// selected folder's full path. The view scrolls with the wheel, with the
// scroll bar that shows while there are more rows than fit, and with the
// selection, which it keeps in sight.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/FolderTreeNodes.h"
#include "platform/ui/ScrollBar.h"

using TFolderTreeChangeEvent = std::function<void(TObject* Sender, TFolderNode* Node)>;

class TFolderTree : public TCustomControl {
  LARKSPUR_CLASS(TFolderTree, TCustomControl)

 public:
  explicit TFolderTree(TComponent* owner);
  ~TFolderTree() override;

  // Switching it on builds the top-level nodes (nothing selected, all
  // closed); switching it off drops every node.
  bool Active() const { return active_; }
  void SetActive(bool value);

  int RootCount() const { return int(roots_.size()); }
  TFolderNode* Root(int index) const { return roots_.at(size_t(index)).get(); }

  TFolderNode* Selected() const { return selected_; }
  // The selected folder's full path; empty when nothing is selected.
  std::string SelectedPath() const;

  // Opening reads the node's folders when it opens for the first time.
  void Expand(TFolderNode* node);
  void Collapse(TFolderNode* node);

  // The first row shown; kept within the rows there are.
  int TopRow() const { return topRow_; }
  void SetTopRow(int value);
  // Rows of nodes that can be seen by scrolling (open nodes' children
  // included), and the whole rows the control has room for.
  int RowCount() const { return int(rows_.size()); }
  int VisibleRowCount();
  // The node's row in client coordinates (above or below the client area
  // when scrolled out of sight); empty for a node in a closed branch.
  TRect DisplayRect(const TFolderNode* node);

  TColor FolderColor() const { return folderColor_; }
  void SetFolderColor(TColor value);
  TColor FileColor() const { return fileColor_; }
  void SetFileColor(TColor value) { fileColor_ = value; }
  TColor CompressedColor() const { return compressedColor_; }
  void SetCompressedColor(TColor value) { compressedColor_ = value; }

  TFolderTreeChangeEvent OnChange;

 protected:
  static void Publish(TPublisher& p);

  void Paint() override;
  void KeyDown(WORD& key, TShiftState shift) override;
  void KeyPress(char& key) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  bool DoMouseWheel(TShiftState shift, int delta, TPoint pos) override;
  void Resize() override;
  void CMFontChanged(TMessage& m) override;
  void WMSetFocus(TMessage& m) override;
  void WMKillFocus(TMessage& m) override;

 private:
  // Where a row's parts go: each level indents the expand box and the name.
  static constexpr int kIndent = 16;
  static constexpr int kBoxLeft = 4;  // from the level's indent
  static constexpr int kBoxWidth = 9;
  static constexpr int kTextLeft = 18;

  void BuildRoots();
  // The rows, from the top-level nodes down through every open node.
  void RebuildRows();
  int RowOf(const TFolderNode* node) const;
  // The row at a client height, or -1 below the last row.
  int RowAt(int y);
  int RowHeight();
  int LastTopRow();
  void MakeRowVisible(int row);
  bool NeedsScrollBar();
  // The client area less the scroll bar while it shows.
  TRect RowArea();
  void UpdateScrollBar();

  void Select(TFolderNode* node);
  void SelectRow(int row);
  void Toggle(TFolderNode* node);
  void CollapseOrGoToParent();
  void ExpandOrGoToFirstChild();
  void SelectByFirstLetter(char letter);
  bool OnExpandBox(const TFolderNode* node, int x) const;
  // The name in the font's character set: names on the disk are UTF-8, the
  // text the tree draws and the letters typed into it are 8-bit.
  std::string ShownName(const TFolderNode* node);

  // Painting (FolderTreePaint.cpp).
  void PaintRow(const TFolderNode* node, const TRect& row);
  void PaintExpandBox(const TFolderNode* node, const TRect& row);

  bool active_ = false;
  std::vector<std::unique_ptr<TFolderNode>> roots_;
  std::vector<TFolderNode*> rows_;
  TFolderNode* selected_ = nullptr;
  int topRow_ = 0;
  int rowHeight_ = 0;  // 0: to be measured in the current font
  TVertScrollBar scrollBar_;
  TWheelRows wheel_;
  TColor folderColor_ = clWindowText;
  TColor fileColor_ = clWindowText;
  TColor compressedColor_ = clBlue;
};
