#include "platform/core/Stream.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

int64_t TStream::Size() {
  int64_t here = Seek(0, TSeekOrigin::soCurrent);
  int64_t end = Seek(0, TSeekOrigin::soEnd);
  Seek(here, TSeekOrigin::soBeginning);
  return end;
}

void TStream::ReadBuffer(void* buffer, int64_t count) {
  if (count != 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
  if (count != 0 && Write(buffer, count) != count) throw EWriteError("Stream write error");
}

int64_t TStream::CopyFrom(TStream& source, int64_t count) {
  if (count == 0) {
    source.SetPosition(0);
    count = source.Size();
  }
  constexpr int64_t kChunk = 1 << 16;
  std::vector<uint8_t> buffer(static_cast<size_t>(std::min(count, kChunk)));
  int64_t left = count;
  while (left > 0) {
    int64_t n = std::min(left, kChunk);
    source.ReadBuffer(buffer.data(), n);
    WriteBuffer(buffer.data(), n);
    left -= n;
  }
  return count;
}

// --- TMemoryStream ----------------------------------------------------------

int64_t TMemoryStream::Read(void* buffer, int64_t count) {
  if (count <= 0 || position_ >= size_) return 0;
  int64_t n = std::min(count, size_ - position_);
  std::memcpy(buffer, data_.data() + position_, static_cast<size_t>(n));
  position_ += n;
  return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
  if (count <= 0) return 0;
  int64_t end = position_ + count;
  if (end > size_) {
    Reserve(end);
    // Bytes between the old end and a position past it read as zeros.
    if (position_ > size_)
      std::memset(data_.data() + size_, 0, static_cast<size_t>(position_ - size_));
    size_ = end;
  }
  std::memcpy(data_.data() + position_, buffer, static_cast<size_t>(count));
  position_ = end;
  return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
  int64_t base = origin == TSeekOrigin::soBeginning ? 0
                 : origin == TSeekOrigin::soCurrent ? position_
                                                    : size_;
  int64_t target = base + offset;
  // A position before the start is refused; past the end is allowed.
  if (target >= 0) position_ = target;
  return position_;
}

void TMemoryStream::SetSize(int64_t size) {
  if (size < 0) size = 0;
  Reserve(size);
  if (size > size_) std::memset(data_.data() + size_, 0, static_cast<size_t>(size - size_));
  size_ = size;
  if (position_ > size_) position_ = size_;
}

void TMemoryStream::Reserve(int64_t capacity) {
  if (capacity <= static_cast<int64_t>(data_.size())) return;
  // Grow geometrically so appending byte by byte stays linear.
  int64_t grown = std::max<int64_t>(capacity, static_cast<int64_t>(data_.size()) * 3 / 2 + 64);
  data_.resize(static_cast<size_t>(grown));
}

void TMemoryStream::Clear() {
  data_.clear();
  data_.shrink_to_fit();
  size_ = 0;
  position_ = 0;
}

void TMemoryStream::LoadFromStream(TStream& stream) {
  stream.SetPosition(0);
  int64_t size = stream.Size();
  SetSize(size);
  position_ = 0;
  if (size != 0) stream.ReadBuffer(data_.data(), size);
}

void TMemoryStream::LoadFromFile(const std::string& path) {
  TFileStream file(path, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(file);
}

void TMemoryStream::SaveToStream(TStream& stream) {
  if (size_ != 0) stream.WriteBuffer(data_.data(), size_);
}

void TMemoryStream::SaveToFile(const std::string& path) {
  TFileStream file(path, fmCreate);
  SaveToStream(file);
}

// --- TFileStream ------------------------------------------------------------

namespace {

// The advisory lock a share mode takes.
int LockFor(uint16_t mode) {
  switch (mode & 0x00F0) {
    case fmShareCompat:
    case fmShareExclusive:
    case fmShareDenyRead:
      return LOCK_EX;
    case fmShareDenyWrite:
      return LOCK_SH;
    default:
      return 0;
  }
}

// A stream reads and writes a file's bytes, seeks and sizes them: only a
// regular file can do all of that. A named pipe, a device or a socket under a
// song's or a catalogue's name would block its reader or feed it for ever.
constexpr int kNotARegularFile = -1;

std::string OsErrorText(int error) {
  if (error == EWOULDBLOCK) return "The file is in use by another process.";
  if (error == kNotARegularFile) return "It is not a regular file.";
  return std::strerror(error);
}

// 0 for a regular file, else why the stream refuses it. Reads and writes
// block again once the file is known to be one.
int RegularFileError(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return kNotARegularFile;
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return errno;
  return 0;
}

// 0 when the lock (LOCK_EX, LOCK_SH or none) is taken, else errno.
int TakeLock(int fd, int lock) {
  if (lock == 0 || ::flock(fd, lock | LOCK_NB) == 0) return 0;
  return errno;
}

[[noreturn]] void ThrowOpenError(const std::string& path, bool create, int error) {
  if (create) throw EFCreateError("Cannot create file \"" + path + "\". " + OsErrorText(error));
  throw EFOpenError("Cannot open file \"" + path + "\". " + OsErrorText(error));
}

}  // namespace

TFileStream::TFileStream(const std::string& path, uint16_t mode) : path_(path) {
  const bool create = (mode & 0xFF00) == fmCreate;
  // Opened without blocking, so a named pipe without a writer (or a device
  // that waits for its hardware) cannot hang the open before it is refused.
  int flags = O_CLOEXEC | O_NONBLOCK;
  if (create) {
    flags |= O_RDWR | O_CREAT;
  } else {
    switch (mode & 0x0003) {
      case fmOpenWrite: flags |= O_WRONLY; break;
      case fmOpenReadWrite: flags |= O_RDWR; break;
      default: flags |= O_RDONLY; break;
    }
  }
  fd_ = ::open(path.c_str(), flags, 0644);
  int error = fd_ < 0 ? errno : 0;
  if (error == ENXIO) error = kNotARegularFile;  // a pipe or device with no one at its other end
  if (fd_ >= 0) error = RegularFileError(fd_);
  if (error == 0) error = TakeLock(fd_, LockFor(create ? static_cast<uint16_t>(mode & 0x00F0) : mode));
  if (error != 0 && fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (fd_ < 0) ThrowOpenError(path, create, error);
  // Emptying an existing file waits until the lock is ours, so a file held by
  // another process is never truncated under it.
  if (create && ::ftruncate(fd_, 0) != 0) {
    error = errno;
    ::close(fd_);
    fd_ = -1;
    ThrowOpenError(path, create, error);
  }
}

void TFileStream::Lock(uint16_t shareMode) {
  if (int error = TakeLock(fd_, LockFor(shareMode)); error != 0) ThrowOpenError(path_, false, error);
}

bool TFileStream::IsAtPath() const {
  struct stat open {}, named {};
  return ::fstat(fd_, &open) == 0 && ::stat(path_.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

bool TFileStream::RenameTo(const std::string& newPath) {
  if (::rename(path_.c_str(), newPath.c_str()) != 0) return false;
  path_ = newPath;
  return true;
}

TFileStream::~TFileStream() {
  if (fd_ >= 0) ::close(fd_);
}

int64_t TFileStream::Read(void* buffer, int64_t count) {
  int64_t total = 0;
  auto* out = static_cast<uint8_t*>(buffer);
  while (total < count) {
    ssize_t n = ::read(fd_, out + total, static_cast<size_t>(std::min<int64_t>(count - total, 1 << 30)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    total += n;
  }
  return total;
}

int64_t TFileStream::Write(const void* buffer, int64_t count) {
  int64_t total = 0;
  auto* in = static_cast<const uint8_t*>(buffer);
  while (total < count) {
    ssize_t n = ::write(fd_, in + total, static_cast<size_t>(std::min<int64_t>(count - total, 1 << 30)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    total += n;
  }
  return total;
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
  int whence = origin == TSeekOrigin::soBeginning ? SEEK_SET
               : origin == TSeekOrigin::soCurrent ? SEEK_CUR
                                                  : SEEK_END;
  off_t result = ::lseek(fd_, static_cast<off_t>(offset), whence);
  if (result < 0) return ::lseek(fd_, 0, SEEK_CUR);
  return result;
}

void TFileStream::SetSize(int64_t size) {
  if (::ftruncate(fd_, static_cast<off_t>(size)) != 0)
    throw EStreamError("Cannot set the size of \"" + path_ + "\". " + OsErrorText(errno));
  if (Position() > size) Seek(size, TSeekOrigin::soBeginning);
}

bool TFileStream::FlushToDisk() { return ::fsync(fd_) == 0; }
