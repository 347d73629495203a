// TTheadFileEnumerator: a worker thread that walks a folder tree breadth-first
// for the files whose extension is in a list, adds up their sizes and reports
// to the UI thread as it goes (the import wizard's search for songs).
//
// Every event is a synchronised call: the walk waits while the UI thread runs
// the handler, so handlers may read the found files and the total. OnFile
// comes at the start, after every matching file and at the end (finished);
// OnDirDone after every folder whose listing could be read. Files directly in
// a folder come before those of its sub-folders, level by level.
//
// Links to folders are followed, but no folder (device and inode) is listed
// twice, so a link back to an ancestor or two folders linking to each other
// end the walk like any tree. Paths are reported as they were reached, from
// the root as the disk spells it (a root typed in other letter case is found).
//
// Cancel() stops the walk after the entry in hand: that folder's OnDirDone
// still comes, no further folder is listed, and the final OnFile says
// cancelled. A Cancel() before the thread starts is honoured at once.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/StringList.h"
#include "platform/core/Thread.h"

class TTheadFileEnumerator : public TThread {
 public:
  using TFileEvent = std::function<void(double& total, TStringList* files, bool cancelled, bool finished)>;
  using TDirDoneEvent = std::function<void(double& total, int folderFiles, const std::string& folder,
                                           bool cancelled, bool finished)>;

  // Suspended: set the fields below, then Start().
  TTheadFileEnumerator();
  // Asks a running walk to end and waits for it (serving its synchronised
  // calls) before the found files go away.
  ~TTheadFileEnumerator() override;

  std::string RootFolder;
  // Extensions with their dots, separated by commas (".KAR,.MID,.MIDI"); case
  // does not matter, blanks are not trimmed; empty means every file.
  std::string ExtensionList;
  TFileEvent OnFile;
  TDirDoneEvent OnDirDone;

  // Any thread.
  void Cancel() { cancelled_.store(true); }
  bool Cancelled() const { return cancelled_.load(); }
  bool WalkFinished() const { return finished_.load(); }

  // Read these in the handlers, or after the walk has ended.
  double TotalSize() const { return total_; }
  TStringList* Files() const { return files_.get(); }
  int FolderFileCount() const { return folderFileCount_; }
  // The folder being listed, without a trailing delimiter.
  const std::string& CurrentFolder() const { return currentFolder_; }

 protected:
  void Execute() override;

 private:
  // Walks the tree from RootFolder, reporting each wanted file and folder.
  void ScanFolders(const std::vector<std::string>& extensions);
  void AddFile(const std::string& path, int64_t size);
  bool StopAsked() const { return Cancelled() || Terminated(); }
  void ReportFile();
  void ReportFolderDone();

  std::unique_ptr<TStringList> files_;
  double total_ = 0;
  int folderFileCount_ = 0;
  std::string currentFolder_;
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> finished_{false};
};
