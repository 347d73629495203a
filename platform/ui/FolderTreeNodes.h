// The folders of a folder tree. Each node is one folder, named by the path
// the user followed to reach it (links stay in the path as they were
// opened), and reads its child folders the first time it is opened.
//
// Links are followed, except one that leads back to a folder already on the
// node's own path: a link loop would otherwise open without end. Folders are
// told apart by device and inode, so a loop through any number of links, or a
// link to an ancestor under another name, is still recognised.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

// Which folder on the disk a node shows, whatever path led to it.
struct TFolderIdentity {
  dev_t Device = 0;
  ino_t Inode = 0;
  friend bool operator==(const TFolderIdentity&, const TFolderIdentity&) = default;
};

class TFolderNode {
 public:
  // A top-level node for a folder, or nullptr when path is not a folder.
  static std::unique_ptr<TFolderNode> MakeRoot(const std::string& path);

  TFolderNode(std::string name, std::string path, TFolderNode* parent, TFolderIdentity identity);
  TFolderNode(const TFolderNode&) = delete;
  TFolderNode& operator=(const TFolderNode&) = delete;

  // What the tree shows: the folder's own name (a root shows its path).
  const std::string& Name() const { return name_; }
  // The full path, without a trailing '/' except for the file system's root.
  const std::string& Path() const { return path_; }
  TFolderNode* Parent() const { return parent_; }
  // 0 for a root.
  int Level() const;
  bool IsAncestorOf(const TFolderNode* node) const;

  int Count() const { return int(children_.size()); }
  TFolderNode* Child(int index) const { return children_.at(size_t(index)).get(); }

  bool Expanded() const { return expanded_; }
  void SetExpanded(bool value) { expanded_ = value && !children_.empty(); }

  bool ChildrenRead() const { return childrenRead_; }
  // A folder not read yet may hold folders, so it offers to open; once read,
  // only one that has child folders does.
  bool MayHaveChildren() const { return !childrenRead_ || !children_.empty(); }
  // Reads the visible child folders, sorted by name ignoring case, the first
  // time it is called. A folder that cannot be read (no permission, gone
  // meanwhile) simply has no children: browsing goes on without an error.
  void ReadChildren();

 private:
  // Whether the folder is this one or one above it.
  bool OnPath(const TFolderIdentity& identity) const;

  std::string name_;
  std::string path_;
  TFolderNode* parent_;
  TFolderIdentity identity_;
  std::vector<std::unique_ptr<TFolderNode>> children_;
  bool childrenRead_ = false;
  bool expanded_ = false;
};
