// Folder nodes: identity, place in the tree and the lazy listing of child
// folders.
#include "platform/ui/FolderTreeNodes.h"

#include <sys/stat.h>

#include "platform/core/Files.h"

namespace {

// The folder a path leads to (links followed); false when it is no folder.
bool IdentifyFolder(const std::string& path, TFolderIdentity& identity) {
  // stat follows symbolic links, so the identity is that of the folder a link leads to. A dangling
  // link or a file fails the check.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  identity = {st.st_dev, st.st_ino};
  return true;
}

bool IsVisibleFolder(const TDirEntry& entry) {
  // Only directories count. One with the hidden attribute is left out of the tree.
  return (entry.Attr & faDirectory) != 0 && (entry.Attr & faHidden) == 0;
}

}  // namespace

std::unique_ptr<TFolderNode> TFolderNode::MakeRoot(const std::string& path) {
  const std::string folder = ExcludeTrailingPathDelimiter(path);
  TFolderIdentity identity;
  // A root shows its whole path as its name. An empty path, or one that leads to no folder, gives
  // nullptr.
  if (folder.empty() || !IdentifyFolder(folder, identity)) return nullptr;
  return std::make_unique<TFolderNode>(folder, folder, nullptr, identity);
}

TFolderNode::TFolderNode(std::string name, std::string path, TFolderNode* parent,
                         TFolderIdentity identity)
    : name_(std::move(name)), path_(std::move(path)), parent_(parent), identity_(identity) {}

int TFolderNode::Level() const {
  int level = 0;
  // Counts the parents up to the root: a root is 0 and its child is 1.
  for (const TFolderNode* n = parent_; n != nullptr; n = n->parent_) ++level;
  return level;
}

bool TFolderNode::IsAncestorOf(const TFolderNode* node) const {
  // Starts at the node's parent, so a node is never its own ancestor, and a null node has none.
  for (const TFolderNode* n = node != nullptr ? node->parent_ : nullptr; n != nullptr; n = n->parent_)
    if (n == this) return true;
  return false;
}

bool TFolderNode::OnPath(const TFolderIdentity& identity) const {
  // Includes this node itself, so a link back to the folder being read is caught too.
  for (const TFolderNode* n = this; n != nullptr; n = n->parent_)
    if (n->identity_ == identity) return true;
  return false;
}

void TFolderNode::ReadChildren() {
  if (childrenRead_) return;
  // The flag is set before listing, so a folder that cannot be listed is not tried again on the
  // next open and stays childless.
  childrenRead_ = true;
  std::vector<TDirEntry> entries;
  if (!ListDirectory(path_, entries)) return;
  const std::string prefix = IncludeTrailingPathDelimiter(path_);
  for (TDirEntry& entry : entries) {
    if (!IsVisibleFolder(entry)) continue;
    std::string childPath = prefix + entry.Name;
    TFolderIdentity identity;
    // Skips an entry that is no longer a folder after links, and a child whose device and inode
    // are already on this node's path, such as a link to an ancestor. This keeps expansion from
    // looping.
    if (!IdentifyFolder(childPath, identity) || OnPath(identity)) continue;
    // The child keeps a raw pointer to this node as its parent, and children_ owns the child.
    children_.push_back(
        std::make_unique<TFolderNode>(std::move(entry.Name), std::move(childPath), this, identity));
  }
}
