// The path texts of Files.h: pure string work, no file system access except
// the current folder in ExpandFileName.
#include <vector>

#include "platform/core/Files.h"

namespace {

// The index just after the last '/', or 0 when there is none: "a/b/c.txt" gives 4.
size_t NameStart(std::string_view path) {
  size_t slash = path.rfind(PathDelim);
  return slash == std::string_view::npos ? 0 : slash + 1;
}

// The position of the extension's dot, or npos when the name has none.
size_t ExtensionDot(std::string_view path) {
  size_t dot = path.rfind('.');
  // A dot before the name belongs to a folder, so "a.d/b" has no extension; ".bashrc" has its dot
  // at 0, the name's start, so its extension is the whole name.
  return dot != std::string_view::npos && dot >= NameStart(path) ? dot : std::string_view::npos;
}

}  // namespace

std::string ExtractFilePath(std::string_view path) { return std::string(path.substr(0, NameStart(path))); }

std::string ExtractFileName(std::string_view path) { return std::string(path.substr(NameStart(path))); }

std::string ExtractFileExt(std::string_view path) {
  size_t dot = ExtensionDot(path);
  return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot));
}

std::string ChangeFileExt(std::string_view path, std::string_view extension) {
  size_t dot = ExtensionDot(path);
  // With no dot, substr(0, npos) keeps the whole path and the extension is appended: "a/b" with
  // ".ini" gives "a/b.ini", and "a/b.txt" gives "a/b.ini".
  return std::string(path.substr(0, dot)) + std::string(extension);
}

std::string IncludeTrailingPathDelimiter(std::string_view path) {
  std::string result(path);
  // An empty path becomes "/".
  if (result.empty() || result.back() != PathDelim) result += PathDelim;
  return result;
}

std::string ExcludeTrailingPathDelimiter(std::string_view path) {
  std::string result(path);
  // The size check keeps the root "/" as it is.
  if (result.size() > 1 && result.back() == PathDelim) result.pop_back();
  return result;
}

std::string ExpandFileName(std::string_view path) {
  std::string full = !path.empty() && path[0] == PathDelim
                         ? std::string(path)
                         : IncludeTrailingPathDelimiter(GetCurrentDir()) + std::string(path);
  std::vector<std::string_view> parts;
  std::string_view rest(full);
  while (!rest.empty()) {
    size_t slash = rest.find(PathDelim);
    std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    // Empty parts come from doubled or leading delimiters.
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // ".." at the root stays at the root: "/../a" gives "/a".
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string result;
  // Each part is written after its own '/', so the result is always absolute.
  for (std::string_view part : parts) (result += PathDelim) += part;
  // When everything cancels out, as in "/a/..", the result is the root.
  if (result.empty()) return "/";
  // The trailing delimiter is taken from the input, so "a/b/" run from "/x" gives "/x/a/b/".
  const bool trailing = !path.empty() && path.back() == PathDelim;
  if (trailing) result += PathDelim;
  return result;
}
