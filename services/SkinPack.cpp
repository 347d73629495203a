#include "services/SkinPack.h"

#include <algorithm>
#include <atomic>

#include "engine/catalogue/BlockStream.h"
#include "engine/catalogue/BufferedStream.h"
#include "platform/core/Files.h"
#include "platform/core/StringList.h"
#include "platform/core/SysUtils.h"
#include "platform/gfx/Jpeg.h"
#include "platform/gfx/Picture.h"

namespace {

std::atomic<bool> skinFoldersAllowed{false};

// The largest numbered image list a skin may hold.
constexpr int kMaxListImages = 99;

// Names and small entries lie close together; large ones are skipped by a seek.
constexpr int64_t kIndexBufferSize = 8 << 10;

// Nothing a skin shows is larger than the 800 x 600 screen. Twice each side
// leaves room for pictures cut up or scaled down, and holds one picture to
// 1600 x 1200 (7.7 MB decoded), where the picture readers alone take up to
// 2^25 pixels (128 MB) from a file of a few bytes.
constexpr int kMaxPictureWidth = 1600;
constexpr int kMaxPictureHeight = 1200;
// A shipped skin decodes about 6 million pixels in all (eight 800 x 600
// backgrounds and some 210 small pictures). Four times that leaves room for a
// skin drawn at twice the screen's size, and holds what a damaged skin can
// make the program decode to about 100 MB.
constexpr int64_t kMaxSkinPixels = 24'000'000;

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

bool IsPictureName(const std::string& name) { return HasExtension(name, ".bmp") || HasExtension(name, ".jpg"); }

void MakeTransparent(TBitmap* bitmap) {
  bitmap->SetTransparentMode(tmAuto);
  bitmap->SetTransparent(true);
}

void AddBlankImage(TImageList* list) {
  TBitmap blank;
  blank.SetSize(list->Width(), list->Height());
  MakeTransparent(&blank);  // all of it the lower-left colour
  list->Add(&blank, nullptr);
}

std::unique_ptr<TMemoryStream> InMemory(TStream& file) {
  auto bytes = std::make_unique<TMemoryStream>();
  bytes->LoadFromStream(file);
  bytes->SetPosition(0);
  return bytes;
}

}  // namespace

std::string SkinNameOf(const std::string& name) {
  const std::string fileName = ExtractFileName(name);
  return HasExtension(fileName, kPackExtension) ? ChangeFileExt(fileName, "") : fileName;
}

void SetSkinFoldersAllowed(bool allowed) { skinFoldersAllowed.store(allowed); }
bool SkinFoldersAllowed() { return skinFoldersAllowed.load(); }

TSkinFound ProbeSkin(const std::string& name, bool imageSet) {
  if (FileExists(PackFileOf(name, imageSet))) return TSkinFound::Pack;
  if (!SkinFoldersAllowed()) return TSkinFound::Nowhere;
  if (imageSet) return TSkinFound::Folder;
  return FileExists(ResolvePathCase(FolderOf(name, false) + "skin.bmp")) ? TSkinFound::Folder : TSkinFound::Nowhere;
}

TSkinPack::TSkinPack(std::string temporaryFolder) : temporaryFolder_(std::move(temporaryFolder)) {}

TSkinPack::~TSkinPack() { Close(); }

bool TSkinPack::Open(const std::string& name, bool imageSet) {
  name_ = SkinNameOf(name);
  const TSkinFound found = ProbeSkin(name_, imageSet);
  if (found == TSkinFound::Nowhere) return false;
  packStream_.reset();
  entries_.clear();
  firstByName_.clear();
  hasMain_ = false;
  damaged_ = false;
  decodedPixels_ = 0;
  counted_.clear();
  if (found == TSkinFound::Folder) {
    state_ = TState::Folder;
    packPath_.clear();
    folderPath_ = FolderOf(name_, imageSet);
    return true;
  }
  packStream_ = std::make_unique<TFileStream>(PackFileOf(name_, imageSet), fmOpenRead | fmShareDenyWrite);
  state_ = TState::Pack;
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
  // Whatever ends the reading below before all that the pack states was read
  // leaves the pack marked damaged.
  damaged_ = true;
  if (!ReadBlockHeader(file, tag, length)) return;
  mainOffset_ = file.Position();
  mainSize_ = length;
  hasMain_ = length <= fileSize - mainOffset_;
  if (!hasMain_) return;
  file.Seek(length, TSeekOrigin::soCurrent);

  int32_t count = 0;
  if (!ReadValueBlock(file, count) || count < 0) return;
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
  damaged_ = entries_.size() < size_t(count);
}

bool TSkinPack::Close() {
  packStream_.reset();
  packPath_.clear();
  folderPath_.clear();
  state_ = TState::Closed;
  return true;
}

const TSkinPackEntry* TSkinPack::Find(const std::string& name) const {
  auto at = firstByName_.find(LowerCase(name));
  return at == firstByName_.end() ? nullptr : &entries_[at->second];
}

std::string TSkinPack::FolderFile(const std::string& name) const { return ResolvePathCase(folderPath_ + name); }

bool TSkinPack::Contains(const std::string& name) const {
  switch (state_) {
    case TState::Folder: return FileExists(FolderFile(name));
    case TState::Pack: return Find(name) != nullptr;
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
  if (state_ == TState::Folder) {
    const std::string path = FolderFile(name);
    if (!FileExists(path)) return nullptr;
    try {
      return std::make_unique<TFileStream>(path, fmOpenRead | fmShareDenyWrite);
    } catch (const Exception&) {
      damaged_ = true;  // there, but not to be read (its rights, a lock)
      return nullptr;
    }
  }
  if (state_ != TState::Pack) return nullptr;
  const TSkinPackEntry* entry = Find(name);
  return entry == nullptr ? nullptr : CopyOfBytes(entry->Offset, entry->Size);
}

std::unique_ptr<TStream> TSkinPack::GetMainBitmapStream() {
  if (state_ == TState::Folder) return GetStream("skin.bmp");
  if (state_ != TState::Pack || !hasMain_) return nullptr;
  return CopyOfBytes(mainOffset_, mainSize_);
}

std::string TSkinPack::NextTempFileName() {
  ++temporaryCounter_;
  return temporaryFolder_ + Format("%05d.tmp", temporaryCounter_);
}

std::unique_ptr<TMemIniFile> TSkinPack::GetIni(const std::string& name) {
  if (state_ == TState::Folder) return std::make_unique<TMemIniFile>(FolderFile(name));
  if (state_ != TState::Pack) return nullptr;
  std::unique_ptr<TStream> bytes = GetStream(name);
  if (!bytes) return nullptr;
  TStringList lines;
  lines.LoadFromStream(*bytes);
  auto ini = std::make_unique<TMemIniFile>(NextTempFileName());
  ini->SetStrings(lines);
  return ini;
}

std::unique_ptr<TStream> TSkinPack::PictureBytes(const std::string& name) {
  std::unique_ptr<TStream> bytes = GetStream(name);
  if (!bytes && state_ == TState::Pack && SameText(name, "skin.bmp")) bytes = GetMainBitmapStream();
  if (!bytes || state_ != TState::Folder) return bytes;
  try {
    return InMemory(*bytes);  // a file of the folder: the size is read before the decoding
  } catch (const Exception&) {
    damaged_ = true;
    return nullptr;
  }
}

bool TSkinPack::AdmitPicture(const std::string& name, TStream& bytes) {
  int width = 0, height = 0;
  // Bytes whose size cannot be read are left to the decoder, which refuses them.
  if (!ReadPictureSize(bytes, width, height)) return true;
  if (width > kMaxPictureWidth || height > kMaxPictureHeight) return false;
  const std::string key = LowerCase(name);
  if (counted_.count(key) != 0) return true;
  const int64_t pixels = int64_t(width) * height;
  if (decodedPixels_ + pixels > kMaxSkinPixels) return false;
  counted_.insert(key);
  decodedPixels_ += pixels;
  return true;
}

bool TSkinPack::DecodePicture(const std::string& name, TStream& bytes, const std::function<void(TStream&)>& decode) {
  bool decoded = false;
  try {
    decoded = AdmitPicture(name, bytes);
    if (decoded) decode(bytes);
  } catch (const std::exception&) {
    decoded = false;  // the graphics layer's error, or no memory for the picture
  }
  if (!decoded) damaged_ = true;
  return decoded;
}

bool TSkinPack::LoadBitmap(TBitmap* bitmap, const std::string& name, bool transparent) {
  std::unique_ptr<TStream> bytes = PictureBytes(name);
  if (!bytes) {
    if (state_ == TState::Folder) bitmap->Clear();
    return false;
  }
  if (!DecodePicture(name, *bytes, [bitmap](TStream& s) { bitmap->LoadFromStream(s); })) {
    bitmap->Clear();
    return false;
  }
  if (transparent) MakeTransparent(bitmap);
  return true;
}

bool TSkinPack::LoadPicture(TPicture* picture, const std::string& name) {
  std::unique_ptr<TStream> bytes = PictureBytes(name);
  if (!bytes) {
    if (state_ == TState::Folder) picture->SetGraphic(nullptr);
    return false;
  }
  bool loaded = true;
  if (HasExtension(name, ".jpg")) {
    loaded = DecodePicture(name, *bytes, [picture](TStream& s) {
      TJPEGImage jpeg;
      jpeg.LoadFromStream(s);
      picture->SetGraphic(&jpeg);
    });
  } else if (HasExtension(name, ".bmp")) {
    loaded = DecodePicture(name, *bytes, [picture](TStream& s) { picture->Bitmap()->LoadFromStream(s); });
  }
  if (!loaded) picture->SetGraphic(nullptr);
  return loaded;
}

std::vector<std::string> TSkinPack::PictureNames() const {
  std::vector<std::string> names;
  if (state_ == TState::Pack) {
    for (const TSkinPackEntry& entry : entries_)
      if (IsPictureName(entry.Name)) names.push_back(entry.Name);
  } else if (state_ == TState::Folder) {
    TSearchRec rec;
    for (int found = FindFirst(folderPath_ + "*.*", faReadOnly | faArchive, rec); found == 0; found = FindNext(rec))
      if (IsPictureName(rec.Name)) names.push_back(rec.Name);
    FindClose(rec);
  }
  return names;
}

bool TSkinPack::CheckPictures() {
  if (state_ == TState::Closed) return false;
  TBitmap main;
  LoadBitmap(&main, "skin.bmp", false);
  for (const std::string& name : PictureNames()) {
    if (counted_.count(LowerCase(name)) != 0) continue;  // equal names: the first is the one shown
    std::unique_ptr<TStream> bytes = PictureBytes(name);
    if (!bytes) continue;
    // Decoded and dropped: no window holds it.
    DecodePicture(name, *bytes, [jpeg = HasExtension(name, ".jpg")](TStream& s) {
      if (jpeg) TJPEGImage().LoadFromStream(s);
      else TBitmap().LoadFromStream(s);
    });
  }
  return !damaged_;
}

bool SkinOpensWhole(const std::string& name, const std::string& temporaryFolder) {
  TSkinPack trial(temporaryFolder);
  try {
    return trial.Open(name, false) && trial.CheckPictures();
  } catch (const Exception&) {
    return false;  // a pack there that cannot be opened
  }
}

// A member that does not load keeps its place as a blank image of the
// list's size, so the members after it keep their numbers.
int TSkinPack::LoadImageList(TSkinPack* pack, TImageList* list, const std::string& nameFormat,
                             const std::string& maskFormat, bool takeSize, bool clear) {
  if (clear) list->Clear();
  int added = 0;
  int blanksBeforeSize = 0;  // damaged members met before the list took its size
  bool sized = !takeSize;
  for (int i = 1; i <= kMaxListImages; ++i) {
    const std::string name = Format(nameFormat.c_str(), i);
    if (!pack->Contains(name)) break;
    ++added;
    TBitmap image;
    if (!pack->LoadBitmap(&image, name, true)) {
      if (sized) AddBlankImage(list);
      else ++blanksBeforeSize;
      continue;
    }
    TBitmap mask;
    bool masked = false;
    if (!maskFormat.empty()) {
      const std::string maskName = Format(maskFormat.c_str(), i);
      masked = pack->Contains(maskName) && pack->LoadBitmap(&mask, maskName, false);
    }
    if (!sized) {
      // Takes the size of the first member that loads (emptying the list).
      list->SetWidth(image.Width());
      list->SetHeight(image.Height());
      for (; blanksBeforeSize > 0; --blanksBeforeSize) AddBlankImage(list);
      sized = true;
    }
    list->Add(&image, masked ? &mask : nullptr);
  }
  return added;
}

bool TSkinPack::LoadSkinBitmap(TSkinPack* pack, TBitmap* bitmap, bool transparent) {
  return pack->LoadBitmap(bitmap, "skin.bmp", transparent);
}
