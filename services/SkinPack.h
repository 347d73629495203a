// Skins and image sets: one container that reads either a pack file
// ("<name>.skin", tagged blocks) or a plain folder of the same name.
//
// A pack holds, in this order: the main picture (for a skin its preview,
// "skin.bmp"), a 4-byte entry count n, n text blocks with the entry names and
// n binary blocks with the entries' bytes. A pack is a file from outside:
// Open reads only as many entries as the file can hold, stops at the first
// block it cannot read and keeps only entries whose bytes lie inside the
// file, so a damaged or truncated pack opens at once with what it has.
//
// Skins live in "data/skins/" and image sets in "data/plugins/" under the
// program folder. Pack files, folders and the files in them are found
// whatever their letter case, as skins made on a case-blind file system
// expect; entry names in a pack match without regard to case and the first
// of equal names wins. The folder form is allowed only while the process-wide
// skin-folder switch is on.
//
// Everything handed out (streams, pictures, ini objects) is a copy that the
// caller owns and that stays valid after Close. Missing entries are never
// errors: the call returns false or nullptr and the caller keeps its look.
//
// A damaged skin never stops a window's skin step: a picture that does not
// decode, or that is larger than a skin needs, is refused, its target takes
// its designed (empty) look, and the pack remembers that it is damaged. So
// that a skin cannot make the program spend memory without end, what one
// skin decodes while it is open is bounded in all, each picture counted once
// whatever number of windows take it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/IniFiles.h"
#include "platform/core/Stream.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/Picture.h"

// The skin-folder switch: off at program start; the main window sets it from
// its settings.
void SetSkinFoldersAllowed(bool allowed);
bool SkinFoldersAllowed();

// The skin or image-set name in a name that may carry a path and the pack
// extension: "dir/neo.blue.skin" and "neo.blue" both give "neo.blue".
std::string SkinNameOf(const std::string& name);

// Where a skin or image set of a name is found, numbered as the skin tools
// print it.
enum class TSkinFound : int { Nowhere = 0, Folder = 1, Pack = 2 };

// Where a skin or image set of that name is: a pack file first, else a
// folder (for a skin only one that holds "skin.bmp"; for an image set any
// name, even one with no folder, while the switch is on). The name is taken
// as it is.
TSkinFound ProbeSkin(const std::string& name, bool imageSet);

// Whether the skin of that name opens and is whole (TSkinPack::CheckPictures),
// tried on a pack of its own so that nothing in use changes.
bool SkinOpensWhole(const std::string& name, const std::string& temporaryFolder);

// One entry of a pack: its name and where its bytes lie in the file.
struct TSkinPackEntry {
  std::string Name;
  int64_t Offset = 0;  // of the payload, past its block header
  int64_t Size = 0;
};

class TSkinPack {
 public:
  enum class TState : int32_t { Closed = -1, Folder = 0, Pack = 1 };

  // temporaryFolder prefixes the names of in-memory ini objects (the program
  // folder followed by "data/tmp", without a trailing separator).
  explicit TSkinPack(std::string temporaryFolder);
  ~TSkinPack();
  TSkinPack(const TSkinPack&) = delete;
  TSkinPack& operator=(const TSkinPack&) = delete;

  // Opens the skin (or image set) of that name; the name loses any path and
  // a ".skin" extension first (SkinNameOf) and is kept as Name() even when nothing is found, which
  // gives false with the state and paths unchanged. A pack file that exists
  // but cannot be opened raises the platform's file-open error. Callers open
  // only a closed pack.
  bool Open(const std::string& name, bool imageSet);
  // Closes the pack file; the index stays until the next Open. Returns true.
  bool Close();

  TState State() const { return state_; }
  const std::string& Name() const { return name_; }
  const std::string& PackPath() const { return packPath_; }
  const std::string& FolderPath() const { return folderPath_; }
  // Pack form: the entries in file order.
  const std::vector<TSkinPackEntry>& Entries() const { return entries_; }

  bool Contains(const std::string& name) const;
  // A stream on the entry (a file stream in folder form, a memory copy in
  // pack form, at position 0), or nullptr when there is none.
  std::unique_ptr<TStream> GetStream(const std::string& name);
  // The main picture's bytes (folder form: "skin.bmp"), or nullptr.
  std::unique_ptr<TStream> GetMainBitmapStream();
  // The next name for an in-memory ini object: the temporary folder text and
  // a running number as "%05d.tmp". Nothing is ever written under it.
  std::string NextTempFileName();
  // The entry as ini settings, or nullptr (pack form: no such entry; closed).
  // In folder form a missing file gives an empty ini object.
  std::unique_ptr<TMemIniFile> GetIni(const std::string& name);

  // True when a picture was loaded. A missing picture empties the bitmap in
  // folder form and leaves it as it was in pack form, where "skin.bmp" falls
  // back to the main picture. transparent: the lower-left pixel's colour is
  // left out when the bitmap is drawn. A damaged picture (see Damaged)
  // empties the bitmap and gives false.
  bool LoadBitmap(TBitmap* bitmap, const std::string& name, bool transparent);
  // Loads by extension: ".jpg" as a JPEG image, ".bmp" as a bitmap. A missing
  // picture empties it in folder form and leaves it in pack form; an entry
  // of another kind loads nothing but counts as found. A damaged picture
  // empties it and gives false.
  bool LoadPicture(TPicture* picture, const std::string& name);

  // True once something of the skin was found damaged since it was opened:
  // its index ends before all it states, a file of the folder cannot be
  // read, or a picture does not decode or was refused for its size (larger
  // than a skin needs, or past what one skin may decode in all).
  bool Damaged() const { return damaged_; }
  // For a window whose skin step failed outside the loaders above.
  void MarkDamaged() { damaged_ = true; }
  // Decodes every picture the skin holds (its main picture and each ".bmp"
  // and ".jpg" entry or file), one at a time, and tells whether the skin is
  // whole: open and not Damaged.
  bool CheckPictures();

  // Adds the members 1, 2, ... of a numbered image list (nameFormat holds one
  // integer placeholder, as "star-%02d.bmp") until the first missing number,
  // at most 99; each loaded transparent, with the member of maskFormat (when
  // not empty) as its mask. takeSize gives the list the first image's size;
  // clear empties it first. A damaged member keeps its place as a blank
  // image. Returns the number of images added.
  static int LoadImageList(TSkinPack* pack, TImageList* list, const std::string& nameFormat,
                           const std::string& maskFormat, bool takeSize, bool clear);
  static bool LoadSkinBitmap(TSkinPack* pack, TBitmap* bitmap, bool transparent);

 private:
  void ReadIndex();
  const TSkinPackEntry* Find(const std::string& name) const;
  // Folder form: the file of that name in the folder, found whatever its case.
  std::string FolderFile(const std::string& name) const;
  std::unique_ptr<TMemoryStream> CopyOfBytes(int64_t offset, int64_t size);
  // The picture's bytes in memory ("skin.bmp" of a pack falls back to the
  // main picture), or nullptr when the skin has none of that name.
  std::unique_ptr<TStream> PictureBytes(const std::string& name);
  // Decodes the bytes with decode when the picture's stated size is within
  // the bounds; a refused picture or one that does not decode marks the
  // skin damaged and gives false.
  bool DecodePicture(const std::string& name, TStream& bytes, const std::function<void(TStream&)>& decode);
  bool AdmitPicture(const std::string& name, TStream& bytes);
  std::vector<std::string> PictureNames() const;

  std::string temporaryFolder_;
  std::string packPath_;
  std::string folderPath_;  // with a trailing separator
  TState state_ = TState::Closed;
  std::unique_ptr<TFileStream> packStream_;
  int32_t temporaryCounter_ = 0;
  std::string name_;
  std::vector<TSkinPackEntry> entries_;
  std::unordered_map<std::string, size_t> firstByName_;  // lower-cased name -> entry
  bool hasMain_ = false;
  int64_t mainOffset_ = 0;
  int64_t mainSize_ = 0;
  bool damaged_ = false;
  int64_t decodedPixels_ = 0;                // of the pictures counted so far
  std::unordered_set<std::string> counted_;  // lower-cased names of those pictures
};
