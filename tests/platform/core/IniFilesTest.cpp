/*
 * Checks the two settings-file classes: TMemIniFile holds the lines in memory and writes them only
 * on UpdateFile, while TIniFile writes to disk on each change and reads whatever the disk holds
 * now. One shared text, kSettings, pins down the reading rules. Other tests check that reads keep
 * up with edits to the lines, that a rewrite keeps the file's layout, line ends and byte order
 * mark, and that values cannot inject lines. The rest cover the file name's case, failed writes,
 * pipes and oversized files. Tests that depend on permissions run their checks in RunUnprivileged
 * and return 0 on success, or a number naming the step that went wrong.
 */
#include "platform/core/IniFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/StringList.h"
#include "tests/platform/core/Unprivileged.h"
#include "tests/support/TestSupport.h"

using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

using V = std::vector<std::string>;

// Copies a TStrings into a vector so that gtest can compare and print a whole list at once.
V Lines(const TStrings& list) {
  V lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
  return lines;
}

// The path lies under a folder that does not exist, so nothing comes from disk and SetStrings
// supplies all the content; no test built this way calls UpdateFile.
std::unique_ptr<TMemIniFile> IniFromText(const std::string& text) {
  auto ini = std::make_unique<TMemIniFile>("/nonexistent/settings.ini");
  TStringList lines;
  lines.SetText(text);
  ini->SetStrings(lines);
  return ini;
}

// Each line tests one rule: a key before any section, a comment, a padded key and value, an empty
// value, hex in two notations, trailing junk, a negative number, a decimal point against a comma,
// a number against a word, duplicate keys, a bracketed name with blanks holding a line without
// '=', and the first section repeated in another case.
const char* const kSettings =
    "stray=outside any section\n"
    "; Larkspur settings\n"
    "[Defaults]\n"
    "  Skin =  dark skin  \n"
    "click.on=1\n"
    "Charset=\n"
    "hex1=0x1F\n"
    "hex2=$10\n"
    "bad=12abc\n"
    "neg=-5\n"
    "ratio=2.5\n"
    "comma=2,5\n"
    "yes=7\n"
    "word=true\n"
    "dup=first\n"
    "dup=second\n"
    "[ Empty ]\n"
    "orphan line\n"
    "[DEFAULTS]\n"
    "late=here\n"
    "dup=third\n";

}  // namespace

TEST(IniFile, ReadingRules) {
  auto ini = IniFromText(kSettings);
  struct StringCase { const char* section; const char* key; const char* expected; };
  const StringCase strings[] = {
      {"defaults", "SKIN", "dark skin"},  // names ignore case, values are trimmed
      {"Defaults", "Charset", ""},        // present but empty is not the default
      {"Defaults", "missing", "fallback"},
      {"Nowhere", "Skin", "fallback"},
      {"Defaults", "dup", "first"},       // the first occurrence wins
      {"Defaults", "late", "here"},       // a repeated section adds its keys
      {"empty", "orphan line", "fallback"},
      {"", "stray", "fallback"},          // lines before any section belong to none
  };
  // The section and key go into each failure message so a failing case can be told apart from the
  // others.
  for (const StringCase& c : strings)
    EXPECT_EQ(ini->ReadString(c.section, c.key, "fallback"), c.expected) << c.section << "/" << c.key;

  // "0x1F" and "$10" both read as hex, giving 31 and 16; "12abc" is not read in part, and text or
  // an empty value falls back to 99.
  struct IntCase { const char* key; int expected; };
  const IntCase integers[] = {{"hex1", 31}, {"hex2", 16}, {"neg", -5}, {"bad", 99}, {"Skin", 99}, {"Charset", 99},
                              {"missing", 99}};
  for (const IntCase& c : integers) EXPECT_EQ(ini->ReadInteger("Defaults", c.key, 99), c.expected) << c.key;

  // Booleans are read as numbers: "1" and "7" are true, while "true" is not a number, so whichever
  // default is passed comes back.
  EXPECT_TRUE(ini->ReadBool("Defaults", "click.on", false));
  EXPECT_TRUE(ini->ReadBool("Defaults", "yes", false)) << "any non-zero number is true";
  EXPECT_FALSE(ini->ReadBool("Defaults", "word", false)) << "a word is not a number";
  EXPECT_TRUE(ini->ReadBool("Defaults", "word", true));
  // Only a point marks the fraction: "2,5" is not read, so the default -1 stands.
  EXPECT_DOUBLE_EQ(ini->ReadFloat("Defaults", "ratio", 0), 2.5);
  EXPECT_DOUBLE_EQ(ini->ReadFloat("Defaults", "comma", -1), -1);

  // The line added first must be gone afterwards, so ReadSections replaces the list's contents. "[
  // Empty ]" is trimmed, and "[DEFAULTS]" merges into the first spelling, so the result has two
  // names.
  TStringList list;
  list.Add("cleared first");
  ini->ReadSections(list);
  EXPECT_EQ(Lines(list), (V{"Defaults", "Empty"}));
  // Keys come in order of first appearance, a duplicate only once, and "late" from the repeated
  // section comes last: 13 in all.
  ini->ReadSection("defaults", list);
  EXPECT_EQ(Lines(list), (V{"Skin", "click.on", "Charset", "hex1", "hex2", "bad", "neg", "ratio", "comma", "yes",
                            "word", "dup", "late"}));
  // Each line has the form name=value with the value trimmed, so Values finds the first "dup" and
  // there is one line for each of the 13 keys.
  ini->ReadSectionValues("DEFAULTS", list);
  EXPECT_EQ(list[0], "Skin=dark skin");
  EXPECT_EQ(list.Values("dup"), "first");
  EXPECT_EQ(list.Count(), 13);
  // The only line under "[ Empty ]" has no '=', so the section has no keys, though SectionExists
  // still finds it.
  ini->ReadSection("Empty", list);
  EXPECT_EQ(list.Count(), 0);

  EXPECT_TRUE(ini->SectionExists("EMPTY"));
  EXPECT_FALSE(ini->SectionExists("None"));
  EXPECT_TRUE(ini->ValueExists("defaults", "charset"));
  EXPECT_FALSE(ini->ValueExists("Defaults", "missing"));
}

// Reads find keys without walking the text: whatever adds, removes or moves
// lines must leave every read right.
TEST(IniFile, ReadsFollowEveryChangeOfTheLines) {
  // "[a]" repeats "[A]", so its "x=shadowed" is hidden behind the earlier x=1 while its z belongs
  // to A.
  auto ini = IniFromText("[A]\nx=1\n[B]\ny=2\n[a]\nz=3\nx=shadowed\n");
  EXPECT_EQ(ini->ReadString("a", "X", ""), "1");
  ini->WriteString("A", "w", "4");  // inserted before [B]: the lines below move
  // z sits in the later "[a]" block, below the line just inserted, so this read checks that the
  // shifted positions were followed.
  EXPECT_EQ(ini->ReadString("A", "z", ""), "3");
  EXPECT_EQ(ini->ReadString("B", "y", ""), "2");
  ini->DeleteKey("A", "x");  // both of them
  EXPECT_EQ(ini->ReadString("A", "x", "gone"), "gone");
  EXPECT_EQ(ini->ReadString("A", "w", ""), "4");
  ini->EraseSection("B");
  EXPECT_EQ(ini->ReadString("B", "y", "gone"), "gone");
  // Erasing B moves the later "[a]" block up; z must still be found there.
  EXPECT_EQ(ini->ReadString("A", "z", ""), "3");
  ini->WriteString("C", "v", "5");  // a new section at the end
  ini->WriteString("A", "z", "6");  // changed in place
  EXPECT_EQ(ini->ReadString("c", "V", ""), "5");
  EXPECT_EQ(ini->ReadString("A", "z", ""), "6");
  // With a line break, "A\nz" cannot match the "[A]" header followed by a z line.
  EXPECT_EQ(ini->ReadString("A\nz", "", "none"), "none") << "no name holds a line break";
  ini->Clear();
  EXPECT_EQ(ini->ReadString("A", "z", "empty"), "empty");
}

TEST(IniFile, RewriteKeepsLayoutLineEndsAndByteOrderMark) {
  TempDir dir;
  const std::string path = dir.file("skin.ini");
  WriteFile(path,
            "\xEF\xBB\xBF; made on the other platform\r\n"
            "[Main]\r\n"
            "list.font=Arial,FFFFFF,0,12\r\n"
            "# keep me\r\n"
            "title.font=Arial\r\n"
            "\r\n"
            "; about the next section\r\n"
            "[Player]\r\n"
            "unknown line\r\n"
            "bg=000000\r\n"
            "[Gone]\r\n"
            "a=1\r\n"
            "\r\n"
            "[Tail]\r\n"
            "x=1\r\n"
            "old=1");  // the last line has no line end
  // The file has a byte order mark, CRLF line ends and no line end on its last line; the expected
  // text below shows what a rewrite keeps and what it changes.
  TMemIniFile ini(path);
  ini.WriteString("main", "LIST.FONT", "Tahoma");      // changed in place, its spelling kept
  ini.WriteString("Main", "hiscore.font", "Verdana");  // added before the blank line and comment
  ini.WriteInteger("Player", "count", 3);
  // Deleting the last line means the line before it now ends the file; it keeps its CRLF.
  ini.DeleteKey("TAIL", "OLD");
  // The whole section goes, with the blank line after it, so "[Tail]" follows straight after
  // Player's last key.
  ini.EraseSection("gone");
  // A new section is appended after a blank line, uses the file's CRLF, and is given a final line
  // end; true is written as 1.
  ini.WriteBool("New", "flag", true);
  ini.UpdateFile();
  // The new key in Player goes after the last key line, so the "unknown line" keeps its place.
  EXPECT_EQ(ReadFile(path),
            "\xEF\xBB\xBF; made on the other platform\r\n"
            "[Main]\r\n"
            "list.font=Tahoma\r\n"
            "# keep me\r\n"
            "title.font=Arial\r\n"
            "hiscore.font=Verdana\r\n"
            "\r\n"
            "; about the next section\r\n"
            "[Player]\r\n"
            "unknown line\r\n"
            "bg=000000\r\n"
            "count=3\r\n"
            "[Tail]\r\n"
            "x=1\r\n"
            "\r\n"
            "[New]\r\n"
            "flag=1\r\n");
  TMemIniFile again(path);
  // The mark is written back before the first line, but a fresh read must still find "[Main]" as a
  // section.
  EXPECT_EQ(again.ReadString("Main", "list.font", ""), "Tahoma") << "the mark is not part of the text";
}

TEST(IniFile, ValuesCanNeverAddLinesOfTheirOwn) {
  auto ini = IniFromText("[Defaults]\nSkin=default\n");
  // "\r\n" and "\n" each become one space, so the text stays on a single line and cannot open a
  // second "[Defaults]".
  ini->WriteString("user", "category.1", "Rock\r\n[Defaults]\nSkin=evil");
  EXPECT_EQ(ini->ReadString("Defaults", "Skin", ""), "default");
  EXPECT_EQ(ini->ReadString("user", "category.1", ""), "Rock  [Defaults] Skin=evil");
  // The padding is stored as given ("name=  padded  ") but is trimmed on reading.
  ini->WriteString("Spaced", "name", "  padded  ");
  EXPECT_EQ(ini->ReadString("spaced", "NAME", ""), "padded");
  ini->WriteFloat("Spaced", "ratio", 0.125);
  EXPECT_DOUBLE_EQ(ini->ReadFloat("Spaced", "ratio", 0), 0.125);
  TStringList lines;
  // The lines show the format of new sections: each is added after a blank line, with its keys
  // below it.
  ini->GetStrings(lines);
  EXPECT_EQ(Lines(lines), (V{"[Defaults]", "Skin=default", "", "[user]", "category.1=Rock  [Defaults] Skin=evil", "",
                             "[Spaced]", "name=  padded  ", "ratio=0.125"}));
}

// A relative path to a file that does not exist gives empty settings. SetStrings then strips a
// byte order mark from the first line, so "[Message]" is a section.
TEST(IniFile, MemIniFileFromLinesOrAMissingFile) {
  TStringList lines;
  lines.Add("\xEF\xBB\xBF[Message]");
  lines.Add("button.font=Arial");
  TMemIniFile ini("data/tmp00001.tmp");
  EXPECT_EQ(ini.ReadString("Message", "button.font", "x"), "x") << "no such file: empty";
  ini.SetStrings(lines);
  EXPECT_EQ(ini.ReadString("message", "BUTTON.FONT", ""), "Arial");
  ini.Clear();
  EXPECT_FALSE(ini.SectionExists("Message"));
}

TEST(IniFile, FileBackedWritesReachTheDiskAtOnceAndReadsFollowTheDisk) {
  TempDir dir;
  const std::string path = dir.file("Larkspur.ini");
  TIniFile ini(path);
  EXPECT_EQ(ini.ReadInteger("Device", "midi.out", 0), 0);
  EXPECT_FALSE(FileExists(path)) << "reading does not create the file";

  ini.WriteInteger("Device", "midi.out", 2);
  // The first write creates the file with "\n" line ends; the next section is added after a blank
  // line.
  EXPECT_EQ(ReadFile(path), "[Device]\nmidi.out=2\n");
  ini.WriteString("Defaults", "Skin", "dark");
  EXPECT_EQ(ReadFile(path), "[Device]\nmidi.out=2\n\n[Defaults]\nSkin=dark\n");

  TIniFile other(path);
  other.WriteInteger("Device", "wave.in", 1);
  // The file is read again on each call, so changes from another object or an editor show up, and
  // a section the editor removed reads as missing.
  EXPECT_EQ(ini.ReadInteger("Device", "wave.in", 0), 1) << "a write by another object is seen";
  WriteFile(path, "[Device]\nmidi.out=7\n");  // an editor changed the file in place
  EXPECT_EQ(ini.ReadInteger("Device", "midi.out", 0), 7);
  EXPECT_EQ(ini.ReadString("Defaults", "Skin", "gone"), "gone");
  ini.DeleteKey("Device", "midi.out");
  // Deleting the last key leaves the section header in place.
  EXPECT_EQ(ReadFile(path), "[Device]\n");

  // A write under missing folders throws, and no folder is created on the way.
  TIniFile nowhere(dir.file("no/folder/x.ini"));
  EXPECT_THROW(nowhere.WriteString("a", "b", "c"), EIniFileException);
  EXPECT_FALSE(DirectoryExists(dir.file("no")));
}

// Opened under other cases of its name, the existing file is the one read and written;
// ListDirectory proves that no second file appeared.
TEST(IniFile, FileNameCaseFollowsTheDisk) {
  TempDir dir;
  WriteFile(dir.file("Larkspur.ini"), "[sampling]\nrate=22050\n");
  TIniFile upper(dir.file("Larkspur.INI"));
  EXPECT_EQ(upper.ReadInteger("sampling", "rate", 11025), 22050);
  upper.WriteInteger("sampling", "bits", 8);
  TMemIniFile mem(dir.file("LARKSPUR.ini"));
  EXPECT_EQ(mem.ReadInteger("sampling", "bits", 16), 8);
  mem.WriteInteger("sampling", "channels", 1);
  mem.UpdateFile();
  std::vector<TDirEntry> entries;
  ListDirectory(dir.path(), entries);
  ASSERT_EQ(entries.size(), 1u) << "no second file under another case";
  EXPECT_EQ(ReadFile(dir.file("Larkspur.ini")), "[sampling]\nrate=22050\nbits=8\nchannels=1\n");
}

TEST(IniFile, AFailedWriteLeavesTheFileAndTheObjectAsTheyWere) {
  TempDir dir;
  testsupport::OpenToEveryone(dir.path());
  const std::string path = dir.file("Larkspur.ini");
  const std::string original = "; settings\r\n[Defaults]\r\nSkin=default\r\n";
  WriteFile(path, original);
  ::chmod(path.c_str(), 0666);
  // Writes that must fail here should leave the object as it was: TIniFile still reads the old
  // value, while TMemIniFile keeps its unsaved change.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);  // no temporary file can be made

  EXPECT_EQ(testsupport::RunUnprivileged([&] {
              TIniFile ini(path);
              try {
                ini.WriteString("Defaults", "Skin", "changed");
                return 1;
              } catch (const EIniFileException&) {
              }
              if (ini.ReadString("Defaults", "Skin", "") != "default") return 2;
              TMemIniFile mem(path);
              mem.WriteString("Defaults", "Skin", "changed");
              try {
                mem.UpdateFile();
                return 3;
              } catch (const EIniFileException&) {
              }
              return mem.ReadString("Defaults", "Skin", "") == "changed" ? 0 : 4;
            }),
            0);
  EXPECT_EQ(ReadFile(path), original);

  // A file that exists but cannot be read is never overwritten with what
  // little was known of it.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  // Write-only (0222): the file exists but cannot be read, so reads give the default and both
  // kinds of write must throw rather than replace the content.
  ASSERT_EQ(::chmod(path.c_str(), 0222), 0);
  EXPECT_EQ(testsupport::RunUnprivileged([&] {
              TIniFile ini(path);
              if (ini.ReadString("Defaults", "Skin", "unread") != "unread") return 1;
              try {
                ini.WriteString("Defaults", "click.on", "1");
                return 2;
              } catch (const EIniFileException&) {
              }
              TMemIniFile mem(path);
              mem.WriteString("Defaults", "click.on", "1");
              try {
                mem.UpdateFile();
                return 3;
              } catch (const EIniFileException&) {
              }
              return 0;
            }),
            0);
  EXPECT_EQ(ReadFile(path), original);
  std::vector<TDirEntry> entries;
  ListDirectory(dir.path(), entries);
  // Only the ini file remains in the folder, so no temporary file was left after the failed
  // writes.
  EXPECT_EQ(entries.size(), 1u) << "no temporary file left behind";
}

TEST(IniFile, ANamedPipeReadsAsUnreadableWithoutBlocking) {
  TempDir dir;
  const std::string path = dir.file("Larkspur.ini");
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
  TIniFile ini(path);  // no writer at the pipe's other end: a plain open would wait
  EXPECT_EQ(ini.ReadString("Defaults", "Skin", "default"), "default");
  EXPECT_THROW(ini.WriteString("Defaults", "Skin", "dark"), EIniFileException) << "never written over";
}

// Settings take a few kilobytes; a file past 1 MB (junk, or made to cost
// memory and minutes) is not read: the defaults hold and the file is never
// written over, as for a file that cannot be read. Made with truncate, so
// the test's files take no room on disk.
TEST(IniFile, AFileLargerThanAnySettingsIsNotReadAndNeverWrittenOver) {
  TempDir dir;
  // 1 << 20 is 1048576 bytes. A file of exactly that size is read; one of 1048577 bytes is
  // refused.
  constexpr off_t kBound = 1 << 20;
  const struct {
    const char* what;
    off_t size;
    bool read;
  } cases[] = {{"exactly 1 MB", kBound, true}, {"one byte more", kBound + 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir.file(std::to_string(c.size) + ".ini");
    WriteFile(path, "[Defaults]\nSkin=dark\n");
    ASSERT_EQ(::truncate(path.c_str(), c.size), 0);  // zero bytes to the size
    TIniFile ini(path);
    TMemIniFile mem(path);
    EXPECT_EQ(ini.ReadString("Defaults", "Skin", "default"), c.read ? "dark" : "default");
    EXPECT_EQ(mem.ReadString("Defaults", "Skin", "default"), c.read ? "dark" : "default");
    if (c.read) continue;
    try {
      ini.WriteString("Defaults", "Skin", "light");
      ADD_FAILURE() << "written over";
    } catch (const EIniFileException& e) {
      // The exception text names the bound, so the user can tell why the write was refused.
      EXPECT_NE(std::string(e.what()).find("larger than 1 MB"), std::string::npos) << e.what();
    }
    mem.WriteString("Defaults", "Skin", "light");
    EXPECT_THROW(mem.UpdateFile(), EIniFileException);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, c.size) << "the file is as it was";
    // The first 21 bytes are the text written before the truncate, so the file content is
    // unchanged.
    EXPECT_EQ(ReadFile(path).substr(0, 21), "[Defaults]\nSkin=dark\n");
  }
}
