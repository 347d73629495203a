// The ini reader on arbitrary bytes: every read of every section and key,
// then a rewrite and a few changes, checking that what is written reads back
// and that a rewritten text reads (and rewrites) the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/IniDocument.h"
#include "platform/core/IniFiles.h"
#include "platform/core/StringList.h"
#include "platform/core/SysUtils.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Everything a reader can ask of the file, as one text to compare.
std::string ReadEverything(TCustomIniFile& ini) {
  std::string seen;
  TStringList sections, keys, values;
  ini.ReadSections(sections);
  for (int s = 0; s < sections.Count(); ++s) {
    const std::string& section = sections[s];
    Check(ini.SectionExists(section));
    ini.ReadSection(section, keys);
    ini.ReadSectionValues(section, values);
    Check(keys.Count() == values.Count());
    seen += "[" + section + "]\n";
    for (int k = 0; k < keys.Count(); ++k) {
      const std::string& key = keys[k];
      Check(ini.ValueExists(section, key));
      std::string value = ini.ReadString(section, key, "");
      Check(values[k] == key + "=" + value);
      seen += key + "=" + value + "|" + IntToStr(ini.ReadInteger(section, key, -1)) + "|" +
              (ini.ReadBool(section, key, false) ? "1" : "0") + "|" + FloatToStr(ini.ReadFloat(section, key, -1)) +
              "\n";
    }
  }
  return seen;
}

std::string OnOneLineTrimmed(std::string value) {
  for (char& c : value)
    if (c == '\r' || c == '\n') c = ' ';
  return Trim(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  stream.SetPosition(0);
  TStringList lines;
  lines.LoadFromStream(stream);
  TMemIniFile ini("/nonexistent/fuzz.ini");
  ini.SetStrings(lines);
  const std::string before = ReadEverything(ini);

  // A rewritten text reads the same, and rewriting it again changes nothing.
  IniDocument document;
  document.Parse(bytes);
  const std::string rewritten = document.Serialize();
  IniDocument again;
  again.Parse(rewritten);
  Check(again.Serialize() == rewritten);
  TStringList rewrittenLines;
  rewrittenLines.SetText(rewritten);
  TMemIniFile reread("/nonexistent/fuzz.ini");
  reread.SetStrings(rewrittenLines);
  Check(ReadEverything(reread) == before);

  // Changes read back as written.
  TStringList sections, keys;
  ini.ReadSections(sections);
  const std::string section = sections.Count() > 0 ? sections[0] : "Fuzz";
  ini.ReadSection(section, keys);
  const std::string key = keys.Count() > 0 ? keys[keys.Count() - 1] : "fuzz.key";
  const std::string value(bytes.substr(0, 24));
  ini.WriteString(section, key, value);
  Check(ini.ReadString(section, key, "") == OnOneLineTrimmed(value));
  ini.WriteString(section, "added.key", value);
  Check(ini.ReadString(section, "added.key", "") == OnOneLineTrimmed(value));
  ini.DeleteKey(section, key);
  Check(!ini.ValueExists(section, key));
  ini.EraseSection(section);
  Check(!ini.SectionExists(section));
  return 0;
}
