// Files, folders and paths: the program's own location, the current folder,
// tests and operations on files and folders, path texts, sorted folder
// listings with the class library's file search on top, and the lookup of a
// path whose letter case differs from the disk's.
//
// Paths use '/' as the separator. Skin and data files were written for a
// platform whose file names ignore case; ResolvePathCase and FindFirst find
// them whatever case the program asks for.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

constexpr char PathDelim = '/';

// --- the program -------------------------------------------------------------

// The running program's file (from /proc/self/exe) and its folder, the
// latter with a trailing '/'.
std::string GetProgramPath();
std::string GetProgramFolder();
// The program's settings file: the program's own name with ".ini", in its
// folder. Every reader and writer of the settings asks here, so a program
// started under another name keeps all its settings in one file.
std::string SettingsFilePath();
// Makes GetProgramPath return `path` (tests place a program folder where they
// like); an empty path goes back to the real one.
void SetProgramPathOverride(const std::string& path);

// The program's arguments, as each program's main (and each test tool) hands
// them over once with SetProgramArguments. Before that the program has no
// arguments and its command line is its own path.
void SetProgramArguments(int argc, const char* const* argv);
// The number of arguments after the program's name.
int ParamCount();
// Argument i (1 to ParamCount()); 0 is the program's file (GetProgramPath);
// an index out of range gives "".
std::string ParamStr(int i);
// The command line rebuilt from the arguments, the program's name first, as
// the platform's command-line parser reads it back: an argument that is
// empty or holds a blank, a tab or a quote is quoted, its quotes written \"
// and the backslashes before them doubled.
std::string GetCommandLineA();

std::string GetCurrentDir();
bool SetCurrentDir(const std::string& path);

// --- files and folders -------------------------------------------------------

// A regular file, or a link to one.
bool FileExists(const std::string& path);
// A folder, or a link to one.
bool DirectoryExists(const std::string& path);
// The size of the file at exactly this path (no wildcards are expanded);
// -1 when there is no such file, 0 for a folder.
int64_t FileSizeByName(const std::string& path);
bool DeleteFile(const std::string& path);
// Replaces an existing target in one step.
bool RenameFile(const std::string& oldPath, const std::string& newPath);
// A second name for an existing file (a hard link): false when the file
// system has none, or the new name is taken.
bool CreateHardLink(const std::string& existing, const std::string& newPath);
bool CreateDir(const std::string& path);
// Creates the folder and every missing folder above it; true when it exists.
bool ForceDirectories(const std::string& path);
bool RemoveDir(const std::string& path);

// Writes `bytes` to a new file in the target's folder, forces it to the disk
// and renames it over the target, so the target holds either its old or its
// new contents, whatever happens. An existing target keeps its permissions;
// a link is followed and its target replaced. On failure the target is
// untouched, no temporary file is left, and `error` (when given) says why.
bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         std::string* error = nullptr);

// Makes a rename or a new file in path's folder durable (fsync of the
// folder); a file system that cannot does nothing, and nothing is lost.
void SyncFolderOf(const std::string& path);

// --- path texts --------------------------------------------------------------

// "a/b/c.txt": path "a/b/", name "c.txt", extension ".txt".
std::string ExtractFilePath(std::string_view path);
std::string ExtractFileName(std::string_view path);
// From the last '.' of the name; empty when the name has none.
std::string ExtractFileExt(std::string_view path);
// Replaces the extension (or adds one); an empty extension removes it.
std::string ChangeFileExt(std::string_view path, std::string_view extension);
std::string IncludeTrailingPathDelimiter(std::string_view path);
// The root "/" keeps its delimiter.
std::string ExcludeTrailingPathDelimiter(std::string_view path);
// An absolute path from the current folder, with ".", ".." and repeated
// delimiters worked out in the text (links are not followed).
std::string ExpandFileName(std::string_view path);

// --- listings and the file search ----------------------------------------------

enum : int {
  faReadOnly = 0x01,   // not writable by this process
  faHidden = 0x02,     // the name starts with '.'
  faSysFile = 0x04,    // never set here
  faVolumeID = 0x08,   // never set here
  faDirectory = 0x10,
  faArchive = 0x20,    // set on every entry that is not a folder
  faAnyFile = 0x3F,
};

struct TDirEntry {
  std::string Name;
  int Attr = 0;
  int64_t Size = 0;  // 0 for folders
  int64_t Time = 0;  // last modification, seconds since 1970 (UTC)
};

// Every entry of a folder but "." and "..", links followed (broken links
// left out), sorted by name ignoring case, then by case, so listings are the
// same on every run. False when the folder cannot be read.
bool ListDirectory(const std::string& folder, std::vector<TDirEntry>& entries);

// File-name wildcards: '*' any run of characters, '?' one character, case
// ignored; a mask ending in ".*" also matches names without that extension,
// so "*.*" matches every name.
bool MatchesMask(std::string_view name, std::string_view mask);

// Results of the file search.
enum : int { ERROR_FILE_NOT_FOUND = 2, ERROR_PATH_NOT_FOUND = 3, ERROR_NO_MORE_FILES = 18 };

struct TSearchRec {
  std::string Name;
  int64_t Size = 0;
  int Attr = 0;
  int64_t Time = 0;
  int ExcludeAttr = 0;  // the special attributes that the search leaves out
  // The matching entries, listed when the search began.
  std::shared_ptr<const std::vector<TDirEntry>> Found;
  size_t Next = 0;
};

// Searches the folder of `pathWithMask` for names matching its last part, in
// the listing's sorted order. Ordinary files always match; hidden entries and
// folders only when `attr` asks for them (a hidden folder needs both).
// Returns 0 with the first match in `rec`, else ERROR_FILE_NOT_FOUND, or
// ERROR_PATH_NOT_FOUND when the folder is missing. A folder that exists with
// other letter case is found.
int FindFirst(const std::string& pathWithMask, int attr, TSearchRec& rec);
// 0 with the next match, or ERROR_NO_MORE_FILES.
int FindNext(TSearchRec& rec);
void FindClose(TSearchRec& rec);

// The existing path whose components equal the given ones ignoring case (an
// exact match preferred, then the first in the listing's order), or `path`
// unchanged when no such path exists.
std::string ResolvePathCase(const std::string& path);
