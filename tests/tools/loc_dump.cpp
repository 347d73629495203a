// loc_dump LIBRARY: prints a language library as the program's text source
// reads it (its layout through _DLLUpdate2 and _DLLUpdate3, its strings with
// LoadStringA), then every string each language holds, in UTF-8:
//   count N / default N / flag N / components N / keybase N
//   lang <i> <code> <name> <base>
//   key <k> <path>
//   text <id> <text>     (CR, LF, tab and backslash written \r \n \t \\)
// Chinese ("ch") texts are read as Big5, the others as CP1252.
#include <iconv.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/Files.h"
#include "platform/system/Library.h"

namespace {

using TDLLUpdate2 = int (*)(int);
using TDLLUpdate3 = const char* (*)(int, int);

// Standard texts after a language's component texts.
constexpr int kStandardTexts = 79;

std::string ToUtf8(const std::string& bytes, const char* charset) {
  iconv_t cd = ::iconv_open("UTF-8", charset);
  if (cd == reinterpret_cast<iconv_t>(-1)) return bytes;
  std::string in = bytes, out(bytes.size() * 4 + 4, '\0');
  char* inPtr = in.data();
  char* outPtr = out.data();
  size_t inLeft = in.size(), outLeft = out.size();
  const bool ok = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1);
  ::iconv_close(cd);
  if (!ok) return "<not " + std::string(charset) + ">";
  out.resize(out.size() - outLeft);
  return out;
}

std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
  return out;
}

std::string StringOf(HMODULE library, int id) {
  if (id < 0) return "";
  char buffer[4096];
  const int count = LoadStringA(library, static_cast<unsigned>(id), buffer, sizeof buffer);
  return std::string(buffer, static_cast<size_t>(count));
}

std::string Answer(TDLLUpdate3 update3, int kind, int language) {
  const char* text = update3 != nullptr ? update3(kind, language) : nullptr;
  return text != nullptr ? text : "";
}

}  // namespace

int main(int argc, char** argv) {
  SetProgramArguments(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: loc_dump LIBRARY\n");
    return 2;
  }
  HMODULE library = LoadLibraryA(ExpandFileName(argv[1]));
  if (library == nullptr) {
    std::fprintf(stderr, "loc_dump: cannot load %s\n", argv[1]);
    return 1;
  }
  auto update2 = reinterpret_cast<TDLLUpdate2>(GetProcAddress(library, "_DLLUpdate2"));
  auto update3 = reinterpret_cast<TDLLUpdate3>(GetProcAddress(library, "_DLLUpdate3"));
  if (update2 == nullptr) {
    std::fprintf(stderr, "loc_dump: %s has no _DLLUpdate2\n", argv[1]);
    return 1;
  }
  const int count = update2(10), components = update2(13), keyBase = update2(14);
  std::printf("count %d\ndefault %d\nflag %d\ncomponents %d\nkeybase %d\n", count, update2(11), update2(12),
              components, keyBase);
  for (int i = 0; i < count; ++i) {
    std::printf("lang %d %s %s %s\n", i, Answer(update3, 20, i).c_str(), Answer(update3, 21, i).c_str(),
                Answer(update3, 22, i).c_str());
  }
  for (int k = 0; k < components; ++k) std::printf("key %d %s\n", k, StringOf(library, keyBase + k).c_str());
  for (int i = 0; i < count; ++i) {
    const char* charset = Answer(update3, 20, i) == "ch" ? "BIG5" : "CP1252";
    const int base = std::atoi(Answer(update3, 22, i).c_str());
    for (int id = base; id < base + components + kStandardTexts; ++id) {
      const std::string bytes = StringOf(library, id);
      if (!bytes.empty()) std::printf("text %d %s\n", id, Escaped(ToUtf8(bytes, charset)).c_str());
    }
  }
  FreeLibrary(library);
  return 0;
}
