#include "importtool/SampleArchive.h"

#include <minizip/unzip.h>

#include <vector>

#include "importtool/ArchiveSurvey.h"
#include "platform/core/FolderHandle.h"
#include "platform/core/Files.h"

namespace {

constexpr size_t kChunk = 64 * 1024;

// Each item is written under a temporary name of the form
// ".unpack-<process id>-<number>.tmp" in the target folder and renamed to its
// own name once whole. A process killed while unpacking leaves such a file
// behind; the next unpacking into that folder removes it. An item whose own
// name begins so is given another first character (UnpackedNameOf), so no
// song can be taken for a leftover.
constexpr std::string_view kUnpackTemporaryPrefix = ".unpack-";
constexpr std::string_view kUnpackTemporarySuffix = ".tmp";

// Closes the archive when it goes out of scope.
struct TZip {
  unzFile zip = nullptr;
  ~TZip() {
    if (zip != nullptr) unzClose(zip);
  }
};

// Whether the folder's file system has the room for every item; when it
// cannot say, the writes will.
bool RoomFor(const TArchiveSurvey& survey, TFolderHandle& folder, std::string& reason) {
  uint64_t free = 0, blockSize = 0;
  if (!folder.SpaceAvailable(free, blockSize)) return true;
  const uint64_t needed = SpaceNeeded(survey, blockSize);
  if (needed <= free) return true;
  reason = "the songs need " + std::to_string(needed) + " bytes and the disk has " + std::to_string(free) +
           " bytes free";
  return false;
}

enum class TItemOutcome { kWritten, kFailed, kNoSpace, kCancelled };

struct TWrittenItem {
  std::string temporary;
  std::string name;
  std::string storedName;
};

// Writes the surveyed items to temporary files, then renames them into place.
class TFlatUnpacking {
 public:
  TFlatUnpacking(unzFile zip, TFolderHandle& folder, const TUnpackWatch& watch)
      : zip_(zip), folder_(folder), watch_(watch), buffer_(kChunk) {}
  TUnpackResult Run(const TArchiveSurvey& survey);

 private:
  TItemOutcome WriteItem(const TPlannedItem& item, std::string& temporary);
  TItemOutcome CopyCurrentItem(TNewFile& out, uint64_t size);
  TItemOutcome Failure(int error);
  bool Cancelled() const { return watch_.cancelled && watch_.cancelled(); }
  void Commit(TUnpackResult& result);
  void DropTemporaries(size_t from = 0);

  unzFile zip_;
  TFolderHandle& folder_;
  const TUnpackWatch& watch_;
  std::vector<char> buffer_;
  uint64_t done_ = 0;
  uint64_t total_ = 0;
  int lastError_ = 0;
  std::vector<TWrittenItem> written_;
};

TUnpackResult TFlatUnpacking::Run(const TArchiveSurvey& survey) {
  TUnpackResult result;
  total_ = survey.bytesToWrite;
  for (const TPlannedItem& item : survey.items) {
    if (item.name.empty()) {
      ++result.skipped;
      continue;
    }
    std::string temporary;
    const TItemOutcome outcome = WriteItem(item, temporary);
    if (outcome == TItemOutcome::kWritten) {
      written_.push_back({temporary, item.name, item.storedName});
      continue;
    }
    if (outcome == TItemOutcome::kFailed) {
      result.status = TUnpackStatus::kItemFailed;
      result.failedItem = item.storedName;
      Commit(result);
      return result;
    }
    result.status = outcome == TItemOutcome::kNoSpace ? TUnpackStatus::kNoSpace : TUnpackStatus::kCancelled;
    if (outcome == TItemOutcome::kNoSpace) result.reason = SysErrorMessage(lastError_);
    DropTemporaries();
    return result;
  }
  // The last moment a cancel leaves the folder as it was.
  if (Cancelled()) {
    result.status = TUnpackStatus::kCancelled;
    DropTemporaries();
    return result;
  }
  if (survey.broken) {
    result.status = TUnpackStatus::kItemFailed;
    result.failedItem = survey.brokenItem;
  }
  Commit(result);
  return result;
}

// Copies the item into a new temporary file; on any failure the file is
// removed and `temporary` left empty.
TItemOutcome TFlatUnpacking::WriteItem(const TPlannedItem& item, std::string& temporary) {
  unz64_file_pos position = item.position;
  if (unzGoToFilePos64(zip_, &position) != UNZ_OK || unzOpenCurrentFile(zip_) != UNZ_OK) return TItemOutcome::kFailed;
  TNewFile out = folder_.CreateTemporary(kUnpackTemporaryPrefix, kUnpackTemporarySuffix);
  const bool created = out.Opened();
  TItemOutcome outcome = created ? CopyCurrentItem(out, item.size) : Failure(out.Error());
  // Closing the item checks its CRC once it has been read to its end.
  const bool crcOk = unzCloseCurrentFile(zip_) == UNZ_OK;
  if (outcome == TItemOutcome::kWritten && !crcOk) outcome = TItemOutcome::kFailed;
  if (outcome == TItemOutcome::kWritten && !out.FlushToDisk()) outcome = Failure(out.Error());
  if (!out.Close() && outcome == TItemOutcome::kWritten) outcome = Failure(out.Error());
  if (outcome == TItemOutcome::kWritten) {
    temporary = out.Name();
  } else if (created) {
    folder_.Remove(out.Name());
  }
  return outcome;
}

// An item that holds more than it states is damaged, whatever its CRC says.
TItemOutcome TFlatUnpacking::CopyCurrentItem(TNewFile& out, uint64_t size) {
  uint64_t copied = 0;
  for (;;) {
    if (Cancelled()) return TItemOutcome::kCancelled;
    const int n = unzReadCurrentFile(zip_, buffer_.data(), unsigned(buffer_.size()));
    if (n < 0) return TItemOutcome::kFailed;
    if (n == 0) break;
    copied += uint64_t(n);
    if (copied > size) return TItemOutcome::kFailed;
    if (!out.Write(buffer_.data(), size_t(n))) return Failure(out.Error());
    done_ += uint64_t(n);
    if (watch_.progress) watch_.progress(done_, total_);
  }
  return copied == size ? TItemOutcome::kWritten : TItemOutcome::kFailed;
}

TItemOutcome TFlatUnpacking::Failure(int error) {
  lastError_ = error;
  return IsOutOfSpaceError(error) ? TItemOutcome::kNoSpace : TItemOutcome::kFailed;
}

// Renames the written items over their names in the archive's order, so a
// later item of the same name replaces an earlier one.
void TFlatUnpacking::Commit(TUnpackResult& result) {
  for (size_t i = 0; i < written_.size(); ++i) {
    const TWrittenItem& item = written_[i];
    if (!folder_.Rename(item.temporary, item.name)) {
      result.status = TUnpackStatus::kItemFailed;
      result.failedItem = item.storedName;
      DropTemporaries(i);
      break;
    }
    ++result.written;
  }
  written_.clear();
  if (result.written > 0) folder_.Sync();  // the renames survive a crash
}

void TFlatUnpacking::DropTemporaries(size_t from) {
  for (size_t i = from; i < written_.size(); ++i) folder_.Remove(written_[i].temporary);
  written_.clear();
}

// The file-name part of a stored name: the text after its last '/' or '\'.
std::string FileNamePart(const std::string& storedName) {
  const size_t cut = storedName.find_last_of("/\\");
  return cut == std::string::npos ? storedName : storedName.substr(cut + 1);
}

// A control character or a line break in a file name breaks every listing,
// log and dialog that shows it.
void ReplaceControlCharacters(std::string& name) {
  for (char& c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '_';
  }
}

}  // namespace

std::string UnpackedNameOf(const std::string& storedName, const std::string& archiveName) {
  std::string name = FileNamePart(storedName);
  ReplaceControlCharacters(name);
  if (name == "." || name == ".." || name == archiveName) return "";
  if (name.starts_with(kUnpackTemporaryPrefix)) name.front() = '_';
  return name;
}

TUnpackResult UnpackArchiveFlat(const std::string& archivePath, const std::string& targetFolder,
                                const TUnpackLimits& limits, const TUnpackWatch& watch) {
  TUnpackResult result;
  TZip archive{unzOpen64(archivePath.c_str())};
  unz_global_info64 global{};
  if (archive.zip == nullptr || unzGetGlobalInfo64(archive.zip, &global) != UNZ_OK) {
    result.status = TUnpackStatus::kCannotOpen;
    return result;
  }
  TFolderHandle folder(targetFolder);
  if (!folder.Opened()) {
    result.status = TUnpackStatus::kItemFailed;
    return result;
  }
  // What an unpacking killed before its renames left behind is removed here,
  // at the start of the next one into the same folder.
  folder.RemoveStaleTemporaries(kUnpackTemporaryPrefix, kUnpackTemporarySuffix);
  const TArchiveSurvey survey = SurveyArchive(archive.zip, ExtractFileName(archivePath), limits);
  if (!survey.damage.empty()) {
    result.status = TUnpackStatus::kDamaged;
    result.reason = survey.damage;
    return result;
  }
  if (!RoomFor(survey, folder, result.reason)) {
    result.status = TUnpackStatus::kNoSpace;
    return result;
  }
  return TFlatUnpacking(archive.zip, folder, watch).Run(survey);
}
