/*
 * Reads settings files into an IniDocument and writes them back whole through WriteFileAtomically.
 * ReadWholeFile tells a missing file, which reads as empty, from one that cannot be read or is too
 * large, and Load records why, so that later writes refuse to overwrite it. Every public read and
 * change of TCustomIniFile calls Refresh first, and every change calls Changed after. TIniFile
 * uses these two to read the file again when its stat stamp differs and to save after each change;
 * TMemIniFile leaves them empty and saves only on UpdateFile.
 */
#include "platform/core/IniFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/StringList.h"
#include "platform/core/SysUtils.h"

namespace {

enum class ReadResult { kRead, kMissing, kFailed, kTooLarge };

// Settings take a few kilobytes. A file past this size is junk (or made to
// cost memory and minutes) and is not read at all: it is treated like a
// file that cannot be read.
constexpr off_t kMostIniFileBytes = 1 << 20;

ReadResult ReadWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  // Not blocking on a named pipe or a device: only a regular file is read.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  // ENOTDIR counts as missing, since a part of the path that is not a folder means the file is not
  // there either; any other error, such as no permission, counts as failed.
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? ReadResult::kMissing : ReadResult::kFailed;
  struct stat st {};
  // fstat on the open descriptor checks the very file that will be read, not whatever the path
  // names a moment later.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return ReadResult::kFailed;
  }
  ReadResult result = st.st_size > kMostIniFileBytes ? ReadResult::kTooLarge : ReadResult::kRead;
  char buffer[65536];
  // Bounded as it is read too: the file may grow meanwhile.
  while (result == ReadResult::kRead) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    // Any other read error ends the loop as failed; the running total is checked before appending,
    // so no more than 1 MB is ever held.
    if (n < 0) result = ReadResult::kFailed;
    else if (bytes.size() + size_t(n) > size_t(kMostIniFileBytes)) result = ReadResult::kTooLarge;
    else bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  // On any failure the partial bytes go, so Load parses an empty document instead of part of a
  // file.
  if (result != ReadResult::kRead) bytes.clear();
  return result;
}

std::string ReasonUnreadable(ReadResult result) {
  return result == ReadResult::kTooLarge ? "it is larger than 1 MB, more than settings ever take"
                                         : "it exists but cannot be read";
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

}  // namespace

// --- TCustomIniFile -------------------------------------------------------------

std::string TCustomIniFile::ActualPath() const {
  // The name as given wins whenever it names a file; only otherwise is a file whose name differs
  // in case looked for.
  return FileExists(fileName_) ? fileName_ : ResolvePathCase(fileName_);
}

bool TCustomIniFile::Load(const std::string& path) {
  std::string bytes;
  ReadResult result = ReadWholeFile(path, bytes);
  // Parsed even on failure, with the bytes empty, so the document of an earlier load does not
  // survive.
  document_.Parse(bytes);
  whyUnreadable_ = result == ReadResult::kRead || result == ReadResult::kMissing ? "" : ReasonUnreadable(result);
  return whyUnreadable_.empty();
}

void TCustomIniFile::Save(const std::string& path) {
  std::string error;
  if (!WriteFileAtomically(path, document_.Serialize(), &error))
    throw EIniFileException("Unable to write to " + path + " (" + error + ")");
}

std::string TCustomIniFile::ReadString(std::string_view section, std::string_view ident,
                                       std::string_view fallback) {
  Refresh();
  std::string value;
  return document_.Read(section, ident, value) ? value : std::string(fallback);
}

void TCustomIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value) {
  Refresh();
  document_.Write(section, ident, value);
  Changed();
}

int TCustomIniFile::ReadInteger(std::string_view section, std::string_view ident, int fallback) {
  return StrToIntDef(ReadString(section, ident, ""), fallback);
}

void TCustomIniFile::WriteInteger(std::string_view section, std::string_view ident, int value) {
  WriteString(section, ident, IntToStr(value));
}

bool TCustomIniFile::ReadBool(std::string_view section, std::string_view ident, bool fallback) {
  // The fallback goes in as 1 or 0, so a missing or non-numeric value returns it unchanged; "2" or
  // "-1" read as true, "0" as false.
  return ReadInteger(section, ident, fallback ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(std::string_view section, std::string_view ident, bool value) {
  WriteString(section, ident, value ? "1" : "0");
}

double TCustomIniFile::ReadFloat(std::string_view section, std::string_view ident, double fallback) {
  return StrToFloatDef(ReadString(section, ident, ""), fallback);
}

void TCustomIniFile::WriteFloat(std::string_view section, std::string_view ident, double value) {
  WriteString(section, ident, FloatToStr(value));
}

void TCustomIniFile::ReadSection(std::string_view section, TStrings& strings) {
  Refresh();
  document_.KeyNames(section, strings);
}

void TCustomIniFile::ReadSections(TStrings& strings) {
  Refresh();
  document_.SectionNames(strings);
}

void TCustomIniFile::ReadSectionValues(std::string_view section, TStrings& strings) {
  Refresh();
  document_.KeyValues(section, strings);
}

bool TCustomIniFile::SectionExists(std::string_view section) {
  Refresh();
  return document_.HasSection(section);
}

bool TCustomIniFile::ValueExists(std::string_view section, std::string_view ident) {
  Refresh();
  return document_.HasKey(section, ident);
}

void TCustomIniFile::EraseSection(std::string_view section) {
  Refresh();
  document_.EraseSection(section);
  Changed();
}

void TCustomIniFile::DeleteKey(std::string_view section, std::string_view ident) {
  Refresh();
  document_.DeleteKey(section, ident);
  Changed();
}

// --- TIniFile -------------------------------------------------------------------

bool TIniFile::Stamp::operator==(const Stamp& other) const {
  // Two stamps of a missing file are zero alike and compare equal, so a missing file is not read
  // again at every access.
  return exists == other.exists && device == other.device && inode == other.inode && size == other.size &&
         SameTime(modified, other.modified) && SameTime(changed, other.changed);
}

TIniFile::Stamp TIniFile::StampOf(const std::string& path) {
  Stamp stamp;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return stamp;
  stamp.exists = true;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.size = st.st_size;
  stamp.modified = st.st_mtim;
  stamp.changed = st.st_ctim;
  return stamp;
}

void TIniFile::Refresh() {
  std::string path = ActualPath();
  // Stamped before reading: a change made while reading shows as a new
  // stamp at the next access, which then reads the file again.
  Stamp stamp = StampOf(path);
  // The path is compared too, since ActualPath can resolve to another file when one whose name
  // differs in case appears or goes.
  if (cached_ && path == cachedPath_ && stamp == cachedStamp_) return;
  readable_ = Load(path);
  cachedPath_ = std::move(path);
  cachedStamp_ = stamp;
  cached_ = true;
}

void TIniFile::Changed() {
  // Whatever happens below, memory must not hold a change the disk lacks.
  cached_ = false;
  // With cached_ already false, a throw here or in Save makes the next access read the disk again,
  // dropping the change held in memory.
  if (!readable_)
    throw EIniFileException("Unable to write to " + cachedPath_ + " (" + WhyUnreadable() + ")");
  Save(cachedPath_);
  // Stamped again after its own write, so the next Refresh takes the new file as what memory
  // already holds and does not read it.
  cachedStamp_ = StampOf(cachedPath_);
  cached_ = true;
}

// --- TMemIniFile ----------------------------------------------------------------

TMemIniFile::TMemIniFile(std::string fileName) : TCustomIniFile(std::move(fileName)) {
  loadFailed_ = !Load(ActualPath());
}

void TMemIniFile::UpdateFile() {
  if (loadFailed_)
    throw EIniFileException("Unable to write to " + FileName() + " (when loaded, " + WhyUnreadable() + ")");
  Save(ActualPath());
}

void TMemIniFile::SetStrings(const TStrings& lines) {
  document_.SetLines(lines);
  // Contents replaced wholly by the caller no longer depend on the file that failed to load, so
  // UpdateFile may write again.
  loadFailed_ = false;
}

void TMemIniFile::GetStrings(TStrings& lines) const { document_.GetLines(lines); }

void TMemIniFile::Clear() {
  document_.Clear();
  loadFailed_ = false;
}
