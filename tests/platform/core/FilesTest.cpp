/*
 * Tests the file helpers against a real temporary folder: path text, existence and size, renames
 * and folders, atomic writes, mask matching, sorted listings, FindFirst searches and case
 * resolution. Search and FolderContents turn a search or a listing into a list of names, so whole
 * results can be compared at once. Checks about permissions and write failures run through
 * RunUnprivileged, which runs a lambda as an ordinary user. There, a lambda's nonzero return
 * reports which check failed.
 */
#include "platform/core/Files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <vector>

#include "tests/platform/core/Unprivileged.h"
#include "tests/support/TestSupport.h"

using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

using Names = std::vector<std::string>;

// Collects names until FindFirst or FindNext returns nonzero, then calls FindClose even when
// nothing was found.
Names Search(const std::string& pathWithMask, int attr) {
  Names names;
  TSearchRec rec;
  for (int r = FindFirst(pathWithMask, attr, rec); r == 0; r = FindNext(rec)) names.push_back(rec.Name);
  FindClose(rec);
  return names;
}

// The result of ListDirectory is ignored here, so callers compare the names only.
Names FolderContents(const std::string& folder) {
  std::vector<TDirEntry> entries;
  ListDirectory(folder, entries);
  Names names;
  for (const TDirEntry& e : entries) names.push_back(e.Name);
  return names;
}

}  // namespace

TEST(FilePaths, SplittingAndChangingPathTexts) {
  struct Case { const char* path; const char* dir; const char* name; const char* ext; const char* ini; };
  // Only the part after the last dot of the name counts as the extension. So "song.tar.kar"
  // becomes "song.tar.ini", a dot in a folder ("a.b/c") adds no extension, and ".hidden" is all
  // extension, so it becomes ".ini".
  const Case cases[] = {
      {"/opt/larkspur/Larkspur", "/opt/larkspur/", "Larkspur", "", "/opt/larkspur/Larkspur.ini"},
      {"data/skins/default.skin", "data/skins/", "default.skin", ".skin", "data/skins/default.ini"},
      {"a.b/c", "a.b/", "c", "", "a.b/c.ini"},
      {"song.tar.kar", "", "song.tar.kar", ".kar", "song.tar.ini"},
      {"dir/", "dir/", "", "", "dir/.ini"},
      {".hidden", "", ".hidden", ".hidden", ".ini"},
      {"", "", "", "", ".ini"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtractFilePath(c.path), c.dir) << c.path;
    EXPECT_EQ(ExtractFileName(c.path), c.name) << c.path;
    EXPECT_EQ(ExtractFileExt(c.path), c.ext) << c.path;
    EXPECT_EQ(ChangeFileExt(c.path, ".ini"), c.ini) << c.path;
  }
  EXPECT_EQ(ChangeFileExt("a/b.txt", ""), "a/b");
  EXPECT_EQ(IncludeTrailingPathDelimiter("a"), "a/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("a/"), "a/");
  // An empty path becomes the root.
  EXPECT_EQ(IncludeTrailingPathDelimiter(""), "/");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("a/"), "a");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("a"), "a");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/"), "/") << "the root keeps its delimiter";
}

TEST(FilePaths, ExpandFileNameWorksOutDotsInTheText) {
  // Here "." parts and doubled delimiters are dropped and ".." removes the part before it. A ".."
  // at the root stays at the root, so "/a/../../b" gives "/b".
  EXPECT_EQ(ExpandFileName("/a/./b//c/../d"), "/a/b/d");
  EXPECT_EQ(ExpandFileName("/a/../../b"), "/b");
  EXPECT_EQ(ExpandFileName("/a/b/"), "/a/b/");
  EXPECT_EQ(ExpandFileName("/.."), "/");
  std::string here = GetCurrentDir();
  // A relative path is joined to the current folder. When that folder is "/", the prefix is left
  // empty so the result does not start with "//".
  EXPECT_EQ(ExpandFileName("x/../y.ini"), (here == "/" ? "" : here) + "/y.ini");
}

TEST(Files, ProgramLocationAndItsOverride) {
  EXPECT_EQ(ExtractFileName(GetProgramPath()), "test_platform_core");
  EXPECT_EQ(GetProgramFolder(), ExtractFilePath(GetProgramPath()));
  EXPECT_EQ(GetProgramFolder().back(), '/');
  // The override replaces the program's path, and an empty override goes back to the real one.
  SetProgramPathOverride("/somewhere/else/Larkspur");
  EXPECT_EQ(GetProgramFolder(), "/somewhere/else/");
  SetProgramPathOverride("");
  EXPECT_EQ(ExtractFileName(GetProgramPath()), "test_platform_core");
}

TEST(Files, ExistenceSizeAndTheLiteralPath) {
  TempDir dir;
  WriteFile(dir.file("song.mid"), "12345");
  // Link targets are relative to the link's folder. The good link is followed as a file of size 5,
  // while the broken one counts as neither a file nor a folder.
  ASSERT_EQ(::symlink("song.mid", dir.file("link.mid").c_str()), 0);
  ASSERT_EQ(::symlink("gone.mid", dir.file("broken.mid").c_str()), 0);
  ASSERT_TRUE(CreateDir(dir.file("folder")));

  struct Case { const char* name; bool file; bool folder; int64_t size; };
  // Wildcards in these names are taken as literal characters, so no file matches them.
  const Case cases[] = {
      {"song.mid", true, false, 5},   {"link.mid", true, false, 5},   {"broken.mid", false, false, -1},
      {"folder", false, true, 0},     {"missing", false, false, -1},
      {"song.*", false, false, -1},   {"s?ng.mid", false, false, -1},  // never a pattern search
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileExists(dir.file(c.name)), c.file) << c.name;
    EXPECT_EQ(DirectoryExists(dir.file(c.name)), c.folder) << c.name;
    EXPECT_EQ(FileSizeByName(dir.file(c.name)), c.size) << c.name;
  }
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(DirectoryExists(""));
}

TEST(Files, DeleteRenameAndFolders) {
  TempDir dir;
  WriteFile(dir.file("a"), "old");
  WriteFile(dir.file("b"), "new");
  // After this rename "b" is gone, so renaming it again below fails.
  EXPECT_TRUE(RenameFile(dir.file("b"), dir.file("a"))) << "renaming replaces the target";
  EXPECT_EQ(testsupport::ReadFile(dir.file("a")), "new");
  EXPECT_FALSE(RenameFile(dir.file("b"), dir.file("c")));

  // A trailing delimiter is accepted, and every missing level is created.
  EXPECT_TRUE(ForceDirectories(dir.file("x/y/z/")));
  EXPECT_TRUE(DirectoryExists(dir.file("x/y/z")));
  EXPECT_TRUE(ForceDirectories(dir.file("x/y"))) << "an existing folder is fine";
  // Here "a" is a file, so no folder can be made below it.
  EXPECT_FALSE(ForceDirectories(dir.file("a/sub"))) << "a file is in the way";
  EXPECT_FALSE(ForceDirectories(""));
  EXPECT_FALSE(CreateDir(dir.file("x")));
  EXPECT_FALSE(DeleteFile(dir.file("x"))) << "DeleteFile does not remove folders";
  EXPECT_FALSE(RemoveDir(dir.file("x"))) << "not empty";
  EXPECT_TRUE(RemoveDir(dir.file("x/y/z")));
  EXPECT_TRUE(DeleteFile(dir.file("a")));
  EXPECT_FALSE(DeleteFile(dir.file("a")));
  EXPECT_FALSE(FileExists(dir.file("a")));

  std::string here = GetCurrentDir();
  ASSERT_TRUE(SetCurrentDir(dir.file("x")));
  EXPECT_EQ(GetCurrentDir(), dir.file("x"));
  EXPECT_FALSE(SetCurrentDir(dir.file("nowhere")));
  ASSERT_TRUE(SetCurrentDir(here));
}

TEST(Files, AtomicWriteReplacesWholeAndKeepsModeAndLinks) {
  TempDir dir;
  const std::string path = dir.file("Larkspur.ini");
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(path, "first", &error)) << error;
  EXPECT_EQ(testsupport::ReadFile(path), "first");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(WriteFileAtomically(path, "second", &error)) << error;
  EXPECT_EQ(testsupport::ReadFile(path), "second");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask 07777 keeps only the permission bits, so the 0640 set before the second write must
  // survive the replacement.
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  // Writing through a symlink changes the file it points to and leaves the link in place.
  ASSERT_EQ(::symlink("Larkspur.ini", dir.file("settings.ini").c_str()), 0);
  ASSERT_TRUE(WriteFileAtomically(dir.file("settings.ini"), "through the link", &error)) << error;
  EXPECT_EQ(testsupport::ReadFile(path), "through the link");
  ASSERT_EQ(::lstat(dir.file("settings.ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
  EXPECT_EQ(FolderContents(dir.path()), (Names{"Larkspur.ini", "settings.ini"})) << "no temporary file left";

  // On failure, the error text names the path that could not be written.
  EXPECT_FALSE(WriteFileAtomically(dir.file("no/folder/x.ini"), "x", &error));
  EXPECT_NE(error.find("no/folder"), std::string::npos) << error;
}

TEST(Files, FailedAtomicWriteLeavesTheOriginalIntact) {
  TempDir dir;
  // The folder and the file are opened to everyone, so the unprivileged run is stopped only by the
  // folder's 0555 mode.
  testsupport::OpenToEveryone(dir.path());
  const std::string path = dir.file("keep.ini");
  WriteFile(path, "original");
  ::chmod(path.c_str(), 0666);

  // A folder that refuses new files: the temporary file cannot be made.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
  EXPECT_EQ(testsupport::RunUnprivileged([&] { return WriteFileAtomically(path, "changed") ? 1 : 0; }), 0);
  EXPECT_EQ(testsupport::ReadFile(path), "original");
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);

  // A write that fails half way (the file size limit): nothing replaced, nothing left.
  EXPECT_EQ(testsupport::RunUnprivileged([&] {
              // The default action of SIGXFSZ ends the process. Ignoring it makes a write past the
              // limit fail with an error instead.
              std::signal(SIGXFSZ, SIG_IGN);
              // A 4096-byte limit with 100000 bytes to write makes the write fail part way
              // through.
              rlimit limit{4096, 4096};
              ::setrlimit(RLIMIT_FSIZE, &limit);
              return WriteFileAtomically(path, std::string(100000, 'x')) ? 1 : 0;
            }),
            0);
  EXPECT_EQ(testsupport::ReadFile(path), "original");
  // Only the original remains, with no partial temporary file left beside it.
  EXPECT_EQ(FolderContents(dir.path()), (Names{"keep.ini"}));
}

TEST(FileSearch, MasksMatchLikeFileNamesIgnoringCase) {
  struct Case { const char* name; const char* mask; bool match; };
  // A "." in the mask also matches a missing extension ("abc" fits "abc.*"). "?" takes exactly one
  // character, so ".txt" does not fit "?.txt". "*" fits the empty name, while an empty mask fits
  // nothing. "mississippi" fits "*s?p*" through "sip".
  const Case cases[] = {
      {"abc.txt", "*.*", true},     {"abc", "*.*", true},         {"ABC.TXT", "*.txt", true},
      {"a.txt", "?.txt", true},     {"ab.txt", "?.txt", false},   {".txt", "?.txt", false},
      {"abc", "abc.*", true},       {"abcd", "abc.*", false},     {"x.tar.gz", "*.gz", true},
      {"song.MID", "*.mid", true},  {"song.midi", "*.mid", false}, {"song.mid", "*.mid*", true},
      {"*x", "*", true},            {"", "*", true},              {"a", "", false},
      {"aXbXc", "a*b*c", true},     {"aXbXd", "a*b*c", false},    {"mississippi", "*s?p*", true},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesMask(c.name, c.mask), c.match) << c.name << " ~ " << c.mask;
}

TEST(FileSearch, ListingIsSortedWithAttributes) {
  TempDir dir;
  testsupport::OpenToEveryone(dir.path());
  // A leading dot makes a name hidden.
  for (const char* name : {"b.MID", "a.mid", "A.mid", ".hidden.mid", "notes.txt"}) WriteFile(dir.file(name), "xyz");
  ::chmod(dir.file("notes.txt").c_str(), 0444);
  ::chmod(dir.file("a.mid").c_str(), 0666);
  CreateDir(dir.file("Sub"));
  CreateDir(dir.file(".cfg"));

  std::vector<TDirEntry> entries;
  ASSERT_TRUE(ListDirectory(dir.path(), entries));
  // Names are sorted ignoring case, with exact ties in byte order ("A.mid" before "a.mid"), and
  // folders are not put first: "Sub" sorts after "notes.txt".
  EXPECT_EQ(FolderContents(dir.path()), (Names{".cfg", ".hidden.mid", "A.mid", "a.mid", "b.MID", "notes.txt", "Sub"}));
  // Entry 0 is ".cfg", which is both a folder and hidden, and its size is 0.
  EXPECT_EQ(entries[0].Attr & (faDirectory | faHidden), faDirectory | faHidden);
  EXPECT_EQ(entries[0].Size, 0);
  // Entry 4 is "b.MID", a plain file marked archive whose size is the 3 bytes written.
  EXPECT_EQ(entries[4].Attr & (faDirectory | faArchive | faHidden), faArchive);
  EXPECT_EQ(entries[4].Size, 3);
  EXPECT_GT(entries[4].Time, 1600000000);
  EXPECT_FALSE(ListDirectory(dir.file("missing"), entries));

  // Read-only means not writable by this process, so look as an ordinary user.
  EXPECT_EQ(testsupport::RunUnprivileged([&] {
              std::vector<TDirEntry> seen;
              // In the sorted order, index 5 is "notes.txt" (mode 0444) and index 3 is "a.mid"
              // (mode 0666).
              if (!ListDirectory(dir.path(), seen) || seen.size() != 7) return 1;
              if (!(seen[5].Name == "notes.txt" && (seen[5].Attr & faReadOnly))) return 2;
              if (!(seen[3].Name == "a.mid" && !(seen[3].Attr & faReadOnly))) return 3;
              return 0;
            }),
            0);
}

TEST(FileSearch, FindFirstLeavesOutHiddenEntriesAndFoldersUnlessAsked) {
  TempDir dir;
  // The "Sub/" entry makes ForceDirectories create the folder Sub first.
  for (const char* name : {"b.MID", "a.mid", ".hidden.mid", "notes.txt", "Sub/inner.kar"}) {
    ForceDirectories(ExtractFilePath(dir.file(name)));
    WriteFile(dir.file(name), "xyz");
  }
  CreateDir(dir.file(".cfg"));
  const std::string all = dir.file("*.*");

  struct Case { int attr; Names names; };
  // With attr 0 only visible plain files are found, and faReadOnly with faArchive adds nothing
  // more. faDirectory adds visible folders and faHidden adds dot names. The order is the same as
  // in the listing.
  const Case cases[] = {
      {0, {"a.mid", "b.MID", "notes.txt"}},
      {faReadOnly | faArchive, {"a.mid", "b.MID", "notes.txt"}},
      {faDirectory, {"a.mid", "b.MID", "notes.txt", "Sub"}},
      {faHidden, {".hidden.mid", "a.mid", "b.MID", "notes.txt"}},
      {faHidden | faDirectory, {".cfg", ".hidden.mid", "a.mid", "b.MID", "notes.txt", "Sub"}},
      {faAnyFile, {".cfg", ".hidden.mid", "a.mid", "b.MID", "notes.txt", "Sub"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Search(all, c.attr), c.names) << "attr " << c.attr;
  EXPECT_EQ(Search(dir.file("*.MID"), faAnyFile), (Names{".hidden.mid", "a.mid", "b.MID"}));
  EXPECT_EQ(Search(dir.file("NOTES.TXT"), 0), (Names{"notes.txt"}));
  // The folder part of the path is also matched ignoring case, so "sub" finds "Sub".
  EXPECT_EQ(Search(dir.file("sub/*.KAR"), 0), (Names{"inner.kar"})) << "a folder in other case is found";

  TSearchRec rec;
  // A missing folder and a folder with no match give different error codes.
  EXPECT_EQ(FindFirst(dir.file("nowhere/*.*"), faAnyFile, rec), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(FindFirst(dir.file("*.wav"), faAnyFile, rec), ERROR_FILE_NOT_FOUND);
  ASSERT_EQ(FindFirst(dir.file("b.*"), 0, rec), 0);
  EXPECT_EQ(rec.Name, "b.MID");
  EXPECT_EQ(rec.Size, 3);
  EXPECT_EQ(rec.Attr & faDirectory, 0);
  // Once a search has ended, and after FindClose, each further FindNext still reports no more
  // files.
  EXPECT_EQ(FindNext(rec), ERROR_NO_MORE_FILES);
  EXPECT_EQ(FindNext(rec), ERROR_NO_MORE_FILES);
  FindClose(rec);
  EXPECT_EQ(FindNext(rec), ERROR_NO_MORE_FILES) << "a closed search finds nothing";
}

TEST(FileSearch, ResolvePathCaseFindsTheDisksSpelling) {
  TempDir dir;
  // Both "Data" and "data" exist, as do "photo.jpg" and "Photo.jpg", so a part can match more than
  // one entry ignoring case.
  for (const char* name : {"Data/Skins/Default/skin.INI", "Data/Skins/photo.jpg", "Data/Skins/Photo.jpg",
                           "data/only-here.ini"}) {
    ForceDirectories(ExtractFilePath(dir.file(name)));
    WriteFile(dir.file(name), "x");
  }
  struct Case { const char* asked; const char* found; };
  // Each part is matched on its own. "." and ".." stay as written, a trailing delimiter stays, and
  // a path with no match comes back unchanged. "DATA/ONLY-HERE.INI" resolves into "data" because
  // only that folder holds the file.
  const Case cases[] = {
      {"DATA/skins/DEFAULT/Skin.ini", "Data/Skins/Default/skin.INI"},
      {"data/skins/photo.jpg", "Data/Skins/photo.jpg"},   // exact last part preferred
      {"data/skins/PHOTO.JPG", "Data/Skins/Photo.jpg"},   // else the first in listing order
      {"DATA/ONLY-HERE.INI", "data/only-here.ini"},       // the other "data" holds it
      {"data/SKINS/", "Data/Skins/"},
      {"Data/Skins/missing.ini", "Data/Skins/missing.ini"},  // nothing matches: unchanged
      {"Data/Skins/Default/skin.INI", "Data/Skins/Default/skin.INI"},
      {"data/./Skins/../Skins/default", "Data/./Skins/../Skins/Default"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResolvePathCase(dir.file(c.asked)), dir.file(c.found)) << c.asked;
  }
  std::string here = GetCurrentDir();
  ASSERT_TRUE(SetCurrentDir(dir.path()));
  // A relative path is resolved from the current folder and comes back relative.
  EXPECT_EQ(ResolvePathCase("DATA/SKINS"), "Data/Skins") << "relative paths resolve from the current folder";
  ASSERT_TRUE(SetCurrentDir(here));
  EXPECT_EQ(ResolvePathCase(""), "");
}
