// Writes the library's string table (a C++ source) from the UTF-8 texts in
// strings/, converting each language to its 8-bit character set, and refuses
// texts the program could not use:
//   make_string_table OUTPUT LAYOUT LANGUAGE-TEXTS:CHARSET...
// The layout holds the header strings, the language descriptors and the
// component keys; the language files follow in language order.
//
// A text file holds one string a line, `ID "TEXT"`, with \r \n \t \\ and \"
// as escapes; blank lines and lines starting with '#' are skipped.
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Standard texts per language, after its component texts.
constexpr long kStandardTexts = 79;

struct TSourceText {
  std::string where;  // file:line, for messages
  std::string text;   // UTF-8
};
using TTexts = std::map<long, TSourceText>;

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw std::runtime_error(where + ": " + what);
}

std::string Unescape(const std::string& quoted, const std::string& where) {
  std::string text;
  for (size_t i = 0; i < quoted.size(); ++i) {
    if (quoted[i] != '\\') {
      text += quoted[i];
      continue;
    }
    if (++i == quoted.size()) Fail(where, "a backslash ends the text");
    switch (quoted[i]) {
      case 'r': text += '\r'; break;
      case 'n': text += '\n'; break;
      case 't': text += '\t'; break;
      case '\\': text += '\\'; break;
      case '"': text += '"'; break;
      default: Fail(where, std::string("unknown escape \\") + quoted[i]);
    }
  }
  return text;
}

TTexts ReadTexts(const std::string& path) {
  std::ifstream in(path);
  if (!in) Fail(path, "cannot be read");
  TTexts texts;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string where = path + ":" + std::to_string(number);
    if (line.empty() || line[0] == '#') continue;
    size_t open = line.find(" \"");
    if (open == std::string::npos || line.size() < open + 3 || line.back() != '"') Fail(where, "expected ID \"TEXT\"");
    char* end = nullptr;
    const long id = std::strtol(line.c_str(), &end, 10);
    if (end != line.c_str() + open || id < 0) Fail(where, "bad id");
    const std::string text = Unescape(line.substr(open + 2, line.size() - open - 3), where);
    if (text.empty()) Fail(where, "empty text (a missing string is left out instead)");
    if (!texts.emplace(id, TSourceText{where, text}).second) Fail(where, "id given twice");
  }
  return texts;
}

std::string Convert(const TSourceText& source, const std::string& charset) {
  iconv_t cd = ::iconv_open(charset.c_str(), "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) Fail(source.where, "unknown character set " + charset);
  std::string in = source.text, out(in.size() * 4 + 16, '\0');
  char* inPtr = in.data();
  char* outPtr = out.data();
  size_t inLeft = in.size(), outLeft = out.size();
  const size_t result = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  ::iconv_close(cd);
  if (result == static_cast<size_t>(-1) || result != 0) {
    Fail(source.where, "a character that " + charset + " does not hold, at byte " +
                           std::to_string(in.size() - inLeft));
  }
  out.resize(out.size() - outLeft);
  return out;
}

long NumberAt(const TTexts& layout, long id) {
  auto it = layout.find(id);
  if (it == layout.end()) Fail("layout", "string " + std::to_string(id) + " is missing");
  return std::strtol(it->second.text.c_str(), nullptr, 10);
}

// The program unescapes component texts: a byte 0x5C of a double-byte
// character must not read as an escape there.
void CheckComponentText(const std::string& bytes, const TSourceText& source) {
  for (size_t i = 0; i + 1 < bytes.size(); ++i) {
    const char next = bytes[i + 1];
    if (bytes[i] == '\\' && (next == 'n' || next == 'r' || next == 't' || next == '"')) {
      Fail(source.where, "byte 0x5C before '" + std::string(1, next) + "' would be unescaped by the program");
    }
  }
}

std::string Literal(const std::string& bytes) {
  std::string literal = "\"";
  char octal[8];
  for (unsigned char c : bytes) {
    std::snprintf(octal, sizeof octal, "\\%03o", c);
    literal += octal;
  }
  return literal + "\"";
}

void Write(const std::string& path, const std::map<long, std::string>& table) {
  std::ostringstream out;
  out << "// Written by make_string_table from langlib/strings/; do not edit.\n"
      << "#include \"langlib/StringTable.h\"\n\n"
      << "const TLocString kLocStrings[] = {\n";
  for (const auto& [id, bytes] : table) out << "    {" << id << ", " << bytes.size() << ", " << Literal(bytes) << "},\n";
  out << "};\nconst unsigned kLocStringCount = " << table.size() << ";\n";
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << out.str();
  if (!file.flush()) Fail(path, "cannot be written");
}

void Run(int argc, char** argv) {
  if (argc < 3) throw std::runtime_error("usage: make_string_table OUTPUT LAYOUT LANGUAGE-TEXTS:CHARSET...");
  std::map<long, std::string> table;
  const TTexts layout = ReadTexts(argv[2]);
  for (const auto& [id, source] : layout) table[id] = Convert(source, "CP1252");
  const long languages = NumberAt(layout, 0), components = NumberAt(layout, 3);
  const long firstDescriptor = NumberAt(layout, 4);
  if (languages != argc - 3) Fail(argv[2], "names " + std::to_string(languages) + " languages");
  for (long i = 0; i < languages; ++i) {
    const std::string argument = argv[3 + i];
    const size_t colon = argument.rfind(':');
    if (colon == std::string::npos) Fail(argument, "give the texts as FILE:CHARSET");
    const std::string file = argument.substr(0, colon), charset = argument.substr(colon + 1);
    const long base = NumberAt(layout, firstDescriptor + 3 * i + 2);
    for (const auto& [id, source] : ReadTexts(file)) {
      if (id < base || id >= base + components + kStandardTexts) {
        Fail(source.where, "id " + std::to_string(id) + " is outside " + std::to_string(base) + ".." +
                               std::to_string(base + components + kStandardTexts - 1));
      }
      const std::string bytes = Convert(source, charset);
      if (id < base + components) CheckComponentText(bytes, source);
      if (!table.emplace(id, bytes).second) Fail(source.where, "id also used by the layout or another language");
    }
  }
  Write(argv[1], table);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    Run(argc, argv);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_string_table: %s\n", e.what());
    return 1;
  }
}
