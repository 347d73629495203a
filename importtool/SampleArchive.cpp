#include "importtool/SampleArchive.h"

#include <fcntl.h>
#include <minizip/unzip.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <vector>

#include "platform/core/Files.h"

namespace {

constexpr int kUnixHost = 3;  // "version made by" host: the external attributes hold a Unix mode
constexpr size_t kChunk = 64 * 1024;

// Closes a descriptor when it goes out of scope.
struct TFd {
  int fd = -1;
  ~TFd() {
    if (fd >= 0) close(fd);
  }
};

// An item stored with a Unix mode that is not a regular file (a link, a
// folder, a device, ...) is not unpacked.
bool IsSpecialItem(const unz_file_info64& info) {
  if ((info.version >> 8) != kUnixHost) return false;
  const unsigned mode = unsigned(info.external_fa >> 16);
  const unsigned type = mode & S_IFMT;
  return type != 0 && type != S_IFREG;
}

bool WriteAll(int fd, const char* data, size_t length) {
  while (length > 0) {
    const ssize_t n = write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    length -= size_t(n);
  }
  return true;
}

// A new file in the folder, under a name nobody else has.
int CreateTemporary(int folder, std::string& name) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = ".unpack-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".tmp";
    const int fd = openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Copies the current item of the archive into a temporary file and renames
// it to `name`; on any failure the temporary file is removed.
bool UnpackCurrentItem(unzFile zip, const unz_file_info64& info, int folder, const std::string& name) {
  if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
  std::string temporary;
  TFd out{CreateTemporary(folder, temporary)};
  bool ok = out.fd >= 0;
  uint64_t total = 0;
  std::vector<char> buffer(kChunk);
  while (ok) {
    const int n = unzReadCurrentFile(zip, buffer.data(), unsigned(buffer.size()));
    if (n < 0) ok = false;
    if (n <= 0) break;
    total += uint64_t(n);
    ok = total <= info.uncompressed_size && WriteAll(out.fd, buffer.data(), size_t(n));
  }
  // Closing the item checks its CRC once it has been read to its end.
  const bool crcOk = unzCloseCurrentFile(zip) == UNZ_OK;
  ok = ok && crcOk && total == info.uncompressed_size && out.fd >= 0 && fsync(out.fd) == 0;
  if (out.fd >= 0) {
    ok = close(out.fd) == 0 && ok;
    out.fd = -1;
  }
  if (ok) ok = renameat(folder, temporary.c_str(), folder, name.c_str()) == 0;
  if (!ok && !temporary.empty()) unlinkat(folder, temporary.c_str(), 0);
  return ok;
}

}  // namespace

std::string UnpackedNameOf(const std::string& storedName, const std::string& archiveName) {
  const size_t cut = storedName.find_last_of("/\\");
  std::string name = cut == std::string::npos ? storedName : storedName.substr(cut + 1);
  if (name == "." || name == ".." || name == archiveName) return "";
  return name;
}

TUnpackResult UnpackArchiveFlat(const std::string& archivePath, const std::string& targetFolder) {
  TUnpackResult result;
  unzFile zip = unzOpen64(archivePath.c_str());
  unz_global_info64 global{};
  if (zip == nullptr || unzGetGlobalInfo64(zip, &global) != UNZ_OK) {
    if (zip != nullptr) unzClose(zip);
    result.status = TUnpackStatus::kCannotOpen;
    return result;
  }
  TFd folder{open(targetFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  const std::string archiveName = ExtractFileName(archivePath);
  int step = folder.fd >= 0 ? unzGoToFirstFile(zip) : UNZ_ERRNO;
  for (uint64_t i = 0; i < global.number_entry; ++i) {
    unz_file_info64 info{};
    // A longer name is cut without its terminator: the last byte stays 0.
    char stored[1024] = {};
    if (step != UNZ_OK ||
        unzGetCurrentFileInfo64(zip, &info, stored, sizeof stored - 1, nullptr, 0, nullptr, 0) != UNZ_OK) {
      result.status = TUnpackStatus::kItemFailed;
      break;
    }
    const std::string name = UnpackedNameOf(stored, archiveName);
    if (name.empty() || IsSpecialItem(info)) {
      ++result.skipped;
    } else if (UnpackCurrentItem(zip, info, folder.fd, name)) {
      ++result.written;
    } else {
      result.status = TUnpackStatus::kItemFailed;
      result.failedItem = stored;
      break;
    }
    if (i + 1 < global.number_entry) step = unzGoToNextFile(zip);
  }
  if (result.written > 0) fsync(folder.fd);  // the renames survive a crash
  unzClose(zip);
  return result;
}
