#include "services/SkinPack.h"

#include <algorithm>
#include <atomic>

#include "engine/BlockStream.h"
#include "engine/BufferedStream.h"
#include "platform/core/Files.h"
#include "platform/core/StringList.h"
#include "platform/core/SysUtils.h"
#include "platform/gfx/Jpeg.h"

namespace {

std::atomic<bool> skinFoldersAllowed{false};

// The largest numbered image list a skin may hold.
constexpr int kMaxListImages = 99;

// Names and small entries lie close together; large ones are skipped by a seek.
constexpr int64_t kIndexBufferSize = 8 << 10;

// Pack names are built as the skin's name followed by ".skin"; skin names
// may hold dots of their own ("neo.blue"), so only that one extension is
// taken off a name.
constexpr const char* kPackExtension = ".skin";

std::string KindFolder(bool imageSet) {
  return GetProgramFolder() + (imageSet ? "data/plugins/" : "data/skins/");
}

std::string PackFileOf(const std::string& name, bool imageSet) {
  return ResolvePathCase(KindFolder(imageSet) + name + kPackExtension);
}

std::string FolderOf(const std::string& name, bool imageSet) {
  return IncludeTrailingPathDelimiter(ResolvePathCase(KindFolder(imageSet) + name));
}

bool HasExtension(const std::string& name, const char* extension) {
  return SameText(ExtractFileExt(name), extension);
}

void MakeTransparent(TBitmap* bitmap) {
  bitmap->SetTransparentMode(tmAuto);
  bitmap->SetTransparent(true);
}

}  // namespace

std::string SkinNameOf(const std::string& name) {
  const std::string fileName = ExtractFileName(name);
  return HasExtension(fileName, kPackExtension) ? ChangeFileExt(fileName, "") : fileName;
}

void SetSkinFoldersAllowed(bool allowed) { skinFoldersAllowed.store(allowed); }
bool SkinFoldersAllowed() { return skinFoldersAllowed.load(); }

int ProbeSkin(const std::string& name, bool imageSet) {
  if (FileExists(PackFileOf(name, imageSet))) return 2;
  if (!SkinFoldersAllowed()) return 0;
  if (imageSet) return 1;
  return FileExists(ResolvePathCase(FolderOf(name, false) + "skin.bmp")) ? 1 : 0;
}

TSkinPack::TSkinPack(std::string temporaryFolder) : temporaryFolder_(std::move(temporaryFolder)) {}

TSkinPack::~TSkinPack() { Close(); }

bool TSkinPack::Open(const std::string& name, bool imageSet) {
  name_ = SkinNameOf(name);
  const int found = ProbeSkin(name_, imageSet);
  if (found == 0) return false;
  packStream_.reset();
  entries_.clear();
  firstByName_.clear();
  hasMain_ = false;
  if (found == 1) {
    state_ = kFolder;
    packPath_.clear();
    folderPath_ = FolderOf(name_, imageSet);
    return true;
  }
  packStream_ = std::make_unique<TFileStream>(PackFileOf(name_, imageSet), fmOpenRead | fmShareDenyWrite);
  state_ = kPack;
  packPath_ = packStream_->FileName();
  folderPath_.clear();
  ReadIndex();
  return true;
}

// Reads the blocks of the pack without trusting any count or length: an
// entry needs at least two block headers (its name and its data), so the
// count is held against the bytes left before anything is set aside. The
// headers are read through a small buffer: one system call per block would
// cost more than the rest of the work.
void TSkinPack::ReadIndex() {
  packStream_->SetPosition(0);
  TBufferedReadStream file(*packStream_, kIndexBufferSize);
  const int64_t fileSize = file.Size();
  std::string tag;
  int64_t length = 0;
  if (!ReadBlockHeader(file, tag, length)) return;
  mainOffset_ = file.Position();
  mainSize_ = length;
  hasMain_ = length <= fileSize - mainOffset_;
  if (!hasMain_) return;
  file.Seek(length, TSeekOrigin::soCurrent);

  int32_t count = 0;
  if (!ReadValueBlock(file, count) || count <= 0) return;
  const int64_t room = (fileSize - file.Position()) / (2 * kBlockHeaderSize);
  const size_t wanted = static_cast<size_t>(std::min<int64_t>(count, room));
  std::vector<std::string> names;
  names.reserve(wanted);
  for (std::string name; names.size() < wanted && ReadStringBlock(file, name);) names.push_back(name);

  entries_.reserve(names.size());
  for (std::string& name : names) {
    if (!ReadBlockHeader(file, tag, length) || length > fileSize - file.Position()) break;
    const TSkinPackEntry entry{std::move(name), file.Position(), length};
    file.Seek(length, TSeekOrigin::soCurrent);
    firstByName_.try_emplace(LowerCase(entry.Name), entries_.size());
    entries_.push_back(entry);
  }
}

bool TSkinPack::Close() {
  packStream_.reset();
  packPath_.clear();
  folderPath_.clear();
  state_ = kClosed;
  return true;
}

const TSkinPackEntry* TSkinPack::Find(const std::string& name) const {
  auto at = firstByName_.find(LowerCase(name));
  return at == firstByName_.end() ? nullptr : &entries_[at->second];
}

std::string TSkinPack::FolderFile(const std::string& name) const { return ResolvePathCase(folderPath_ + name); }

bool TSkinPack::Contains(const std::string& name) const {
  switch (state_) {
    case kFolder: return FileExists(FolderFile(name));
    case kPack: return Find(name) != nullptr;
    default: return false;
  }
}

// The bytes are read again from the file; a pack cut short since it was
// opened gives nullptr rather than a partial copy.
std::unique_ptr<TMemoryStream> TSkinPack::CopyOfBytes(int64_t offset, int64_t size) {
  auto copy = std::make_unique<TMemoryStream>();
  copy->SetSize(size);
  packStream_->SetPosition(offset);
  if (size > 0 && packStream_->Read(copy->Memory(), size) != size) return nullptr;
  copy->SetPosition(0);
  return copy;
}

std::unique_ptr<TStream> TSkinPack::GetStream(const std::string& name) {
  if (state_ == kFolder) {
    const std::string path = FolderFile(name);
    if (!FileExists(path)) return nullptr;
    return std::make_unique<TFileStream>(path, fmOpenRead | fmShareDenyWrite);
  }
  if (state_ != kPack) return nullptr;
  const TSkinPackEntry* entry = Find(name);
  return entry == nullptr ? nullptr : CopyOfBytes(entry->Offset, entry->Size);
}

std::unique_ptr<TStream> TSkinPack::GetMainBitmapStream() {
  if (state_ == kFolder) return GetStream("skin.bmp");
  if (state_ != kPack || !hasMain_) return nullptr;
  return CopyOfBytes(mainOffset_, mainSize_);
}

std::string TSkinPack::NextTempFileName() {
  ++temporaryCounter_;
  return temporaryFolder_ + Format("%05d.tmp", temporaryCounter_);
}

std::unique_ptr<TMemIniFile> TSkinPack::GetIni(const std::string& name) {
  if (state_ == kFolder) return std::make_unique<TMemIniFile>(FolderFile(name));
  if (state_ != kPack) return nullptr;
  std::unique_ptr<TStream> bytes = GetStream(name);
  if (!bytes) return nullptr;
  TStringList lines;
  lines.LoadFromStream(*bytes);
  auto ini = std::make_unique<TMemIniFile>(NextTempFileName());
  ini->SetStrings(lines);
  return ini;
}

bool TSkinPack::LoadBitmap(TBitmap* bitmap, const std::string& name, bool transparent) {
  std::unique_ptr<TStream> bytes = GetStream(name);
  if (!bytes && state_ == kPack && SameText(name, "skin.bmp")) bytes = GetMainBitmapStream();
  if (!bytes) {
    if (state_ == kFolder) bitmap->Clear();
    return false;
  }
  bitmap->LoadFromStream(*bytes);
  if (transparent) MakeTransparent(bitmap);
  return true;
}

bool TSkinPack::LoadPicture(TPicture* picture, const std::string& name) {
  if (state_ == kFolder) {
    const std::string path = FolderFile(name);
    if (!FileExists(path)) {
      picture->SetGraphic(nullptr);
      return false;
    }
    picture->LoadFromFile(path);
    return true;
  }
  std::unique_ptr<TStream> bytes = GetStream(name);
  if (!bytes) return false;
  if (HasExtension(name, ".jpg")) {
    TJPEGImage jpeg;
    jpeg.LoadFromStream(*bytes);
    picture->SetGraphic(&jpeg);
  } else if (HasExtension(name, ".bmp")) {
    picture->Bitmap()->LoadFromStream(*bytes);
  }
  return true;
}

int TSkinPack::LoadImageList(TSkinPack* pack, TImageList* list, const std::string& nameFormat,
                             const std::string& maskFormat, bool takeSize, bool clear) {
  if (clear) list->Clear();
  int added = 0;
  for (int i = 1; i <= kMaxListImages; ++i) {
    const std::string name = Format(nameFormat.c_str(), i);
    if (!pack->Contains(name)) break;
    TBitmap image;
    pack->LoadBitmap(&image, name, true);
    TBitmap mask;
    bool masked = false;
    if (!maskFormat.empty()) {
      const std::string maskName = Format(maskFormat.c_str(), i);
      masked = pack->Contains(maskName) && pack->LoadBitmap(&mask, maskName, false);
    }
    if (i == 1 && takeSize) {
      list->SetWidth(image.Width());
      list->SetHeight(image.Height());
    }
    list->Add(&image, masked ? &mask : nullptr);
    ++added;
  }
  return added;
}

bool TSkinPack::LoadSkinBitmap(TSkinPack* pack, TBitmap* bitmap, bool transparent) {
  return pack->LoadBitmap(bitmap, "skin.bmp", transparent);
}
