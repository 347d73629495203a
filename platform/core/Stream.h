// Streams of bytes: the abstract TStream with the class library's read and
// write rules, an in-memory stream and a file stream with share modes.
//
// Read() returns what it could read (fewer bytes at the end); ReadBuffer()
// insists on the whole count and raises EReadError otherwise. Positions and
// sizes are 64-bit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Object.h"

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream : public TObject {
 public:
  // Returns the number of bytes read: fewer than count only at the end.
  virtual int64_t Read(void* buffer, int64_t count) = 0;
  // Returns the number of bytes written: fewer than count only on failure.
  virtual int64_t Write(const void* buffer, int64_t count) = 0;
  // Returns the new position.
  virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;

  int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
  void SetPosition(int64_t position) { Seek(position, TSeekOrigin::soBeginning); }
  virtual int64_t Size();
  virtual void SetSize(int64_t size) = 0;

  // Reads exactly count bytes or raises EReadError ("Stream read error").
  void ReadBuffer(void* buffer, int64_t count);
  // Writes exactly count bytes or raises EWriteError ("Stream write error").
  void WriteBuffer(const void* buffer, int64_t count);
  // Copies count bytes from source's current position; a count of 0 copies
  // the whole source from its beginning. Returns the bytes copied.
  int64_t CopyFrom(TStream& source, int64_t count);
};

// A stream over a growable block of memory. Memory() stays valid until the
// size grows past the capacity or the stream is cleared.
class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;

  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t Size() override { return size_; }
  void SetSize(int64_t size) override;

  uint8_t* Memory() { return data_.data(); }
  const uint8_t* Memory() const { return data_.data(); }
  void Clear();

  // Replaces the contents with the whole of stream (from its beginning) or file.
  void LoadFromStream(TStream& stream);
  void LoadFromFile(const std::string& path);
  void SaveToStream(TStream& stream);
  void SaveToFile(const std::string& path);

 private:
  void Reserve(int64_t capacity);

  std::vector<uint8_t> data_;  // data_.size() is the capacity
  int64_t size_ = 0;
  int64_t position_ = 0;
};

// Open modes of TFileStream: one access mode, or'ed with one share mode.
// fmCreate creates the file (or empties an existing one) for reading and writing.
enum : uint16_t {
  fmOpenRead = 0x0000,
  fmOpenWrite = 0x0001,
  fmOpenReadWrite = 0x0002,
  fmShareCompat = 0x0000,
  fmShareExclusive = 0x0010,
  fmShareDenyWrite = 0x0020,
  fmShareDenyRead = 0x0030,
  fmShareDenyNone = 0x0040,
  fmCreate = 0xFF00,
};

// A stream over an open file. Sharing follows the original platform, where a
// file opened in compatibility or exclusive mode cannot be opened again until
// it is closed: such opens take an exclusive advisory lock (flock), deny-write
// opens a shared one and deny-none opens none, so Larkspur and LKSNetImport
// (and two streams of one process) honour each other's locks. A refused open
// raises EFOpenError (EFCreateError for fmCreate). Only regular files open: a
// named pipe, a device or a folder is refused at once, without blocking.
class TFileStream : public TStream {
 public:
  TFileStream(const std::string& path, uint16_t mode);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  void SetSize(int64_t size) override;

  const std::string& FileName() const { return path_; }
  // Takes the advisory lock of a share mode on a stream opened with
  // fmShareDenyNone; raises EFOpenError when another holder has it.
  void Lock(uint16_t shareMode);
  // Whether the path still names the open file. A lock taken on a file that
  // was renamed over or deleted meanwhile guards nothing.
  bool IsAtPath() const;
  // Renames the open file; the stream keeps it open under the new name.
  bool RenameTo(const std::string& newPath);
  int Handle() const { return fd_; }
  // Forces written data to the disk (fsync); false when that failed.
  bool FlushToDisk();

 private:
  std::string path_;
  int fd_ = -1;
};
