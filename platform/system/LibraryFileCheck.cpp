/*
 * Checks, before a library is loaded, that a path names a regular file holding a whole ELF shared
 * object for this machine. The file is opened without blocking and must be regular. The ELF header
 * must match the native class and byte order. The program header table must lie inside the file,
 * and every loadable segment's file bytes must lie inside the file too.
 */
#include "platform/system/LibraryFileCheck.h"

#include <endian.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using TElfHeader = ElfW(Ehdr);
using TProgramHeader = ElfW(Phdr);

#if __ELF_NATIVE_CLASS == 64
// Chosen at compile time to match the ElfW types read below, so a library of the other word size
// is refused rather than misread.
constexpr unsigned char kNativeClass = ELFCLASS64;
#else
constexpr unsigned char kNativeClass = ELFCLASS32;
#endif
#if __BYTE_ORDER == __LITTLE_ENDIAN
constexpr unsigned char kNativeByteOrder = ELFDATA2LSB;
#else
constexpr unsigned char kNativeByteOrder = ELFDATA2MSB;
#endif

// Closes the descriptor however the check ends.
class TReadOnlyFile {
 public:
  // Not blocking: a named pipe is refused, never waited on.
  explicit TReadOnlyFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
  ~TReadOnlyFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  TReadOnlyFile(const TReadOnlyFile&) = delete;
  TReadOnlyFile& operator=(const TReadOnlyFile&) = delete;

  int fd() const { return fd_; }
  // Reads exactly size bytes at offset; false when fewer are there.
  bool ReadAt(void* into, size_t size, off_t offset) const {
    auto* bytes = static_cast<char*>(into);
    for (size_t done = 0; done < size;) {
      const ssize_t n = ::pread(fd_, bytes + done, size - done, offset + off_t(done));
      if (n < 0 && errno == EINTR) continue;
      // A return of 0 is end of file: a 40-byte file asked for a 64-byte header yields false
      // instead of a half-filled header.
      if (n <= 0) return false;
      done += size_t(n);
    }
    return true;
  }

 private:
  int fd_;
};

// Whether the range [offset, offset + length) lies inside a file of size bytes,
// without letting the sum overflow.
bool InsideFile(uint64_t offset, uint64_t length, uint64_t size) { return length <= size && offset <= size - length; }

// e_phentsize must equal sizeof(TProgramHeader) so the table can be read straight into the vector;
// e_phnum above 0 keeps that table non-empty.
bool IsNativeSharedObjectHeader(const TElfHeader& header) {
  return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 && header.e_ident[EI_CLASS] == kNativeClass &&
         header.e_ident[EI_DATA] == kNativeByteOrder && header.e_ident[EI_VERSION] == EV_CURRENT &&
         header.e_type == ET_DYN && header.e_version == EV_CURRENT &&
         header.e_phentsize == sizeof(TProgramHeader) && header.e_phnum > 0;
}

}  // namespace

bool IsWholeSharedLibraryFile(const std::string& path) {
  const TReadOnlyFile file(path);
  struct stat st {};
  if (file.fd() < 0 || ::fstat(file.fd(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const uint64_t size = uint64_t(st.st_size);

  TElfHeader header{};
  if (!file.ReadAt(&header, sizeof header, 0) || !IsNativeSharedObjectHeader(header)) return false;
  const uint64_t tableSize = uint64_t(header.e_phnum) * sizeof(TProgramHeader);
  if (!InsideFile(header.e_phoff, tableSize, size)) return false;

  std::vector<TProgramHeader> segments(header.e_phnum);
  if (!file.ReadAt(segments.data(), tableSize, off_t(header.e_phoff))) return false;
  // Only p_filesz is checked, not p_memsz. For a file of 1000 bytes, offset 900 with filesz 200
  // fails because 900 > 1000 - 200.
  for (const TProgramHeader& segment : segments)
    if (segment.p_type == PT_LOAD && !InsideFile(segment.p_offset, segment.p_filesz, size)) return false;
  return true;
}
