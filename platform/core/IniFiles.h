// Ini files: settings as [section] name=value lines.
//
// TCustomIniFile holds the reading and writing rules (IniDocument.h):
// section and key names ignore case, names and values are trimmed, a missing
// key reads as the caller's default, a duplicated key reads as its first
// occurrence, and comments, blank lines and unknown lines stay where they are
// when the file is written again.
//
// TIniFile works on the file itself: every write reaches the disk at once,
// and reads see the file as it is on disk (kept in memory, read again when
// the file has changed). TMemIniFile works in memory, loaded from a file or
// from lines, and writes the file on UpdateFile.
//
// A file that does not exist reads as empty and is created by the first
// write (its folder must exist). One that cannot be read, or that is larger
// than 1 MB (settings take a few kilobytes), reads as empty and is never
// written over: every write to it raises EIniFileException. A file is never left half written: it is
// replaced whole by a new file (see WriteFileAtomically). A failed write
// raises EIniFileException and leaves the file as it was. Settings files
// made for a platform that ignores case are found whatever the case of the
// name asked for.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <string>
#include <string_view>

#include "platform/core/IniDocument.h"
#include "platform/core/Object.h"

class TStrings;

class TCustomIniFile : public TObject {
  LARKSPUR_CLASS(TCustomIniFile, TObject)

 public:
  explicit TCustomIniFile(std::string fileName) : fileName_(std::move(fileName)) {}
  TCustomIniFile(const TCustomIniFile&) = delete;
  TCustomIniFile& operator=(const TCustomIniFile&) = delete;

  const std::string& FileName() const { return fileName_; }

  std::string ReadString(std::string_view section, std::string_view ident, std::string_view fallback);
  void WriteString(std::string_view section, std::string_view ident, std::string_view value);
  // Decimal, or hexadecimal after "0x" or "$"; anything else reads as the fallback.
  int ReadInteger(std::string_view section, std::string_view ident, int fallback);
  void WriteInteger(std::string_view section, std::string_view ident, int value);
  // An integer, non-zero meaning true; anything else reads as the fallback.
  bool ReadBool(std::string_view section, std::string_view ident, bool fallback);
  // Writes "1" or "0".
  void WriteBool(std::string_view section, std::string_view ident, bool value);
  // A decimal number with '.'; anything else reads as the fallback.
  double ReadFloat(std::string_view section, std::string_view ident, double fallback);
  void WriteFloat(std::string_view section, std::string_view ident, double value);

  // The key names of a section, the section names, or the section's
  // "name=value" lines, each once; the list is cleared first.
  void ReadSection(std::string_view section, TStrings& strings);
  void ReadSections(TStrings& strings);
  void ReadSectionValues(std::string_view section, TStrings& strings);
  bool SectionExists(std::string_view section);
  bool ValueExists(std::string_view section, std::string_view ident);
  void EraseSection(std::string_view section);
  void DeleteKey(std::string_view section, std::string_view ident);
  // Writes what is in memory to the file (TIniFile has nothing left to write).
  virtual void UpdateFile() = 0;

 protected:
  // Called before every read and change: TIniFile looks at the disk here.
  virtual void Refresh() {}
  // Called after every change: TIniFile writes the file here.
  virtual void Changed() {}

  // The file to read and write: the name as given, or the existing file
  // whose name differs from it only in case.
  std::string ActualPath() const;
  // Reads the file into the document; false (document empty) when the file
  // exists but cannot be read or is larger than any settings file (1 MB).
  // A missing file reads as empty and is fine.
  bool Load(const std::string& path);
  // Why the last Load failed, for the messages of the writes it forbids.
  const std::string& WhyUnreadable() const { return whyUnreadable_; }
  // Replaces the file with the document; raises EIniFileException on failure.
  void Save(const std::string& path);

  IniDocument document_;

 private:
  std::string fileName_;
  std::string whyUnreadable_;
};

class TIniFile : public TCustomIniFile {
  LARKSPUR_CLASS(TIniFile, TCustomIniFile)

 public:
  explicit TIniFile(std::string fileName) : TCustomIniFile(std::move(fileName)) {}
  void UpdateFile() override {}

 protected:
  void Refresh() override;
  void Changed() override;

 private:
  // What tells one version of the file from another.
  struct Stamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    bool operator==(const Stamp& other) const;
  };
  static Stamp StampOf(const std::string& path);

  bool cached_ = false;
  bool readable_ = true;
  std::string cachedPath_;
  Stamp cachedStamp_;
};

class TMemIniFile : public TCustomIniFile {
  LARKSPUR_CLASS(TMemIniFile, TCustomIniFile)

 public:
  // Loads the file when it exists.
  explicit TMemIniFile(std::string fileName);

  // Raises EIniFileException when the file cannot be written, or when it
  // existed but could not be read at load time (writing would lose it).
  void UpdateFile() override;
  // Replaces the contents with the lines of an ini text.
  void SetStrings(const TStrings& lines);
  // The lines of the ini text, comments included.
  void GetStrings(TStrings& lines) const;
  void Clear();

 private:
  bool loadFailed_ = false;
};
