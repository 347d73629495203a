// Working inside one folder through a handle held open on it.
//
// The names given to a folder handle are taken in the folder it was opened
// on, whatever its path names later: a folder renamed, or its path replaced
// by a link meanwhile, cannot send the work elsewhere. A name is taken as it
// stands: a new file is never made through a link of that name, and removing
// a name removes it, never what a link of that name points at.
//
// Temporary files are named prefix + process id + "-" + number + suffix
// (".unpack-4711-0.tmp"), so the files of a process that was killed before it
// removed or renamed them can be told from those of one still running.
//
// A call that fails keeps the system's error number in Error(); what it
// means in words is SysErrorMessage's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A file made new for writing by a folder handle; closed when it goes.
class TNewFile {
 public:
  TNewFile() = default;
  TNewFile(TNewFile&& other) noexcept;
  TNewFile& operator=(TNewFile&& other) noexcept;
  ~TNewFile();

  bool Opened() const { return fd_ >= 0; }
  // The name in its folder; kept after Close().
  const std::string& Name() const { return name_; }
  int Error() const { return error_; }

  // Writes all of data. A write that makes no progress counts as a full disk.
  bool Write(const void* data, size_t length);
  // Forces what was written to the disk (fsync).
  bool FlushToDisk();
  // False when the system reports at the close a write that failed.
  bool Close();

 private:
  friend class TFolderHandle;
  bool Fail();

  int fd_ = -1;
  int error_ = 0;
  std::string name_;
};

class TFolderHandle {
 public:
  // Opens the folder; Opened() says whether that worked.
  explicit TFolderHandle(const std::string& path);
  ~TFolderHandle();
  TFolderHandle(const TFolderHandle&) = delete;
  TFolderHandle& operator=(const TFolderHandle&) = delete;

  bool Opened() const { return fd_ >= 0; }
  int Error() const { return error_; }

  // A new, empty file under the first free name of this process's
  // temporary names with this prefix and suffix (see above); not Opened(),
  // with its Error(), when none could be made.
  TNewFile CreateTemporary(std::string_view prefix, std::string_view suffix);
  // Removes the temporary files with this prefix and suffix that processes
  // which no longer run left behind: only regular files, never through a
  // link (a link of such a name is left alone). Returns how many went.
  int RemoveStaleTemporaries(std::string_view prefix, std::string_view suffix);

  // Renames `from` to `to` in one step, replacing what `to` named.
  bool Rename(const std::string& from, const std::string& to);
  // Removes the name (a link itself, never what it points at); not a folder.
  bool Remove(const std::string& name);
  // Makes the names made, renamed and removed in the folder survive a crash
  // (fsync of the folder).
  bool Sync();
  // The bytes this user may still write on the folder's file system, and its
  // block size (what a file's size is rounded up to on the disk); false when
  // the system cannot say.
  bool SpaceAvailable(uint64_t& freeBytes, uint64_t& blockSize);

 private:
  bool Fail();

  int fd_ = -1;
  int error_ = 0;
};

// Whether an error number says that the disk is full or the user's quota
// spent.
bool IsOutOfSpaceError(int error);
// The system's error number in words.
std::string SysErrorMessage(int error);
