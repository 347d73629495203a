// Reads skin packs and pictures the way the program does and says what it found,
// so the data tests can hold it against their own reading of the same files.
//
// Every block of a ".skin" is read with the engine's block reader, every bitmap
// and JPEG with the graphics layer and every ini text with the platform's ini
// reader; a ".jpg" argument is read as a picture of its own. One line a finding,
// fields separated by tabs:
//   entry   <pack> <name> <bytes> <FNV-1a 64-bit hash, 16 hex digits>   (the main picture is "*main")
//   picture <pack> <name> <width> <height> <key colour RRGGBB, "-" for a JPEG>
//   value   <pack> <name> <section> <key> <value>
// Exit status 1, with the reason on stderr, when something does not read.
//
// skin_pack_read --open PROGRAM_FOLDER NAME [--set] [--folders] [--get ENTRY OUT] [--check]
// opens NAME as the program does, through the skin pack, under that program
// folder: as an image set with --set, with the skin-folder switch on only with
// --folders. It prints, tab-separated as above:
//   probe <0|1|2>, open <0|1>, state <-1|0|1>, main <bytes> (or "main none"),
//   index <i> <bytes> <name>   per entry of a pack, in file order,
//   get <bytes> (or "get none") with --get, which writes the entry's bytes to OUT,
//   whole <0|1> with --check, after every picture was loaded as the program
//   tries a skin before it uses it.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/catalogue/BlockStream.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/core/Stream.h"
#include "platform/core/StringList.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Jpeg.h"
#include "services/SkinPack.h"

namespace {

bool EndsWith(const std::string& text, const char* tail) {
  const std::string t(tail);
  return text.size() >= t.size() && text.compare(text.size() - t.size(), t.size(), t) == 0;
}

// A fingerprint of the bytes, to compare with the tests' own reading.
uint64_t Fingerprint(TMemoryStream& data) {
  uint64_t hash = 14695981039346656037ull;
  for (int64_t i = 0; i < data.Size(); ++i) {
    hash = (hash ^ data.Memory()[i]) * 1099511628211ull;
  }
  return hash;
}

void PrintEntry(const std::string& pack, const std::string& name, TMemoryStream& data) {
  std::printf("entry\t%s\t%s\t%lld\t%016llX\n", pack.c_str(), name.c_str(), static_cast<long long>(data.Size()),
              static_cast<unsigned long long>(Fingerprint(data)));
}

void ReportPicture(const std::string& pack, const std::string& name, TMemoryStream& data) {
  TBitmap bitmap;
  data.SetPosition(0);
  bitmap.LoadFromStream(data);
  const COLORREF key = ColorToRGB(bitmap.TransparentColor());
  std::printf("picture\t%s\t%s\t%d\t%d\t%02X%02X%02X\n", pack.c_str(), name.c_str(), bitmap.Width(),
              bitmap.Height(), GetRValue(key), GetGValue(key), GetBValue(key));
}

void ReportJpeg(const std::string& pack, const std::string& name, TStream& data) {
  TJPEGImage jpeg;
  data.SetPosition(0);
  jpeg.LoadFromStream(data);
  std::printf("picture\t%s\t%s\t%d\t%d\t-\n", pack.c_str(), name.c_str(), jpeg.Width(), jpeg.Height());
}

void ReportIni(const std::string& pack, const std::string& name, TMemoryStream& data) {
  TStringList lines;
  data.SetPosition(0);
  lines.LoadFromStream(data);
  TMemIniFile ini(pack + "/" + name);
  ini.SetStrings(lines);
  TStringList sections;
  ini.ReadSections(sections);
  for (int s = 0; s < sections.Count(); ++s) {
    TStringList keys;
    ini.ReadSection(sections.Strings(s), keys);
    for (int k = 0; k < keys.Count(); ++k) {
      const std::string value = ini.ReadString(sections.Strings(s), keys.Strings(k), "\x01missing");
      std::printf("value\t%s\t%s\t%s\t%s\t%s\n", pack.c_str(), name.c_str(), sections.Strings(s).c_str(),
                  keys.Strings(k).c_str(), value.c_str());
    }
  }
}

bool ReadPack(const std::string& path) {
  const std::string pack = path.substr(path.find_last_of('/') + 1);
  TFileStream file(path, fmOpenRead | fmShareDenyWrite);
  TMemoryStream main;
  if (!CopyBlockToStream(file, main)) {
    std::fprintf(stderr, "%s: no main picture block\n", pack.c_str());
    return false;
  }
  PrintEntry(pack, "*main", main);
  ReportPicture(pack, "*main", main);
  int32_t count = 0;
  if (!ReadValueBlock(file, count) || count < 0) {
    std::fprintf(stderr, "%s: no 4-byte entry count\n", pack.c_str());
    return false;
  }
  std::vector<std::string> names(static_cast<size_t>(count));
  for (auto& name : names) {
    if (!ReadStringBlock(file, name)) {
      std::fprintf(stderr, "%s: an entry name does not read\n", pack.c_str());
      return false;
    }
  }
  for (const auto& name : names) {
    TMemoryStream payload;
    if (!CopyBlockToStream(file, payload)) {
      std::fprintf(stderr, "%s: the data of %s does not read\n", pack.c_str(), name.c_str());
      return false;
    }
    PrintEntry(pack, name, payload);
    if (EndsWith(name, ".bmp")) ReportPicture(pack, name, payload);
    if (EndsWith(name, ".jpg")) ReportJpeg(pack, name, payload);
    if (EndsWith(name, ".ini")) ReportIni(pack, name, payload);
  }
  if (file.Position() != file.Size()) {
    std::fprintf(stderr, "%s: bytes left after the last entry\n", pack.c_str());
    return false;
  }
  return true;
}

void PrintSize(const char* what, TStream* stream) {
  if (stream == nullptr) {
    std::printf("%s\tnone\n", what);
  } else {
    std::printf("%s\t%lld\n", what, static_cast<long long>(stream->Size()));
  }
}

int OpenThroughSkinPack(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: skin_pack_read --open PROGRAM_FOLDER NAME [--set] [--folders] [--get ENTRY OUT] [--check]\n");
    return 2;
  }
  const std::string name = argv[3];
  bool imageSet = false, folders = false, check = false;
  std::string entry, out;
  for (int i = 4; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--set") {
      imageSet = true;
    } else if (arg == "--folders") {
      folders = true;
    } else if (arg == "--check") {
      check = true;
    } else if (arg == "--get" && i + 2 < argc) {
      entry = argv[++i];
      out = argv[++i];
    } else {
      std::fprintf(stderr, "skin_pack_read: unknown argument %s\n", arg.c_str());
      return 2;
    }
  }
  const std::string programFolder = IncludeTrailingPathDelimiter(argv[2]);
  SetProgramPathOverride(programFolder + "skin_pack_read");
  SetSkinFoldersAllowed(folders);
  std::printf("probe\t%d\n", static_cast<int>(ProbeSkin(name, imageSet)));
  TSkinPack pack(programFolder + "data/tmp");
  const bool opened = pack.Open(name, imageSet);
  std::printf("open\t%d\nstate\t%d\n", opened ? 1 : 0, static_cast<int>(pack.State()));
  PrintSize("main", pack.GetMainBitmapStream().get());
  if (pack.State() == TSkinPack::TState::Pack) {
    int i = 0;
    for (const TSkinPackEntry& e : pack.Entries())
      std::printf("index\t%d\t%lld\t%s\n", i++, static_cast<long long>(e.Size), e.Name.c_str());
  }
  if (!entry.empty()) {
    std::unique_ptr<TStream> bytes = pack.GetStream(entry);
    PrintSize("get", bytes.get());
    if (bytes) {
      TMemoryStream copy;
      copy.LoadFromStream(*bytes);
      copy.SaveToFile(out);
    }
  }
  if (check) std::printf("whole\t%d\n", pack.CheckPictures() ? 1 : 0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--open") {
    try {
      return OpenThroughSkinPack(argc, argv);
    } catch (const Exception& error) {
      std::fprintf(stderr, "%s: %s\n", argc > 3 ? argv[3] : "", error.Message().c_str());
      return 1;
    }
  }
  bool ok = argc > 1;
  for (int i = 1; i < argc; ++i) {
    try {
      const std::string path = argv[i];
      if (EndsWith(path, ".jpg")) {
        TFileStream file(path, fmOpenRead | fmShareDenyWrite);
        ReportJpeg(path, "*file", file);
      } else {
        ok = ReadPack(path) && ok;
      }
    } catch (const Exception& error) {
      std::fprintf(stderr, "%s: %s\n", argv[i], error.Message().c_str());
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
