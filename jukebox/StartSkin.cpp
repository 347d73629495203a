/*
 * Chooses and opens the skin the program starts with. StartSkins lists the candidates in order:
 * the saved name, then "default", then each "*.skin" pack in the skins folder. A name is left out
 * when it matches one already listed, ignoring case. OpenStartSkin tries each candidate in that
 * order. It skips any that SkinOpensWhole rejects and any that TryOpenSkin cannot open. It stops
 * at the first that opens and reports whether that one is the saved skin, with a notice for the
 * user when it is not.
 */
#include "jukebox/StartSkin.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/SysUtils.h"
#include "services/SkinPack.h"

namespace {

const char kDefaultSkin[] = "default";

// Formatted with the saved name first and then the name actually opened, e.g. "blue" failing and
// "default" opening.
const char kSkinReplacedText[] = "The skin \"%s\" could not be read.\r\nThe skin \"%s\" is used instead.";
const char kNoSkinText[] =
    "The skin \"%s\" could not be read, nor any other skin.\r\nLarkspur shows its plain look.";

std::string SkinsFolder() { return GetProgramFolder() + "data/skins/"; }

// The saved skin, then "default", then the other packs of the skins folder
// by name.
std::vector<std::string> StartSkins(const std::string& saved) {
  // The saved name stays first even when it is "default", so a match with names.front() means the
  // saved skin opened.
  std::vector<std::string> names{saved};
  auto listed = [&names](const std::string& name) {
    return std::any_of(names.begin(), names.end(), [&name](const std::string& n) { return SameText(n, name); });
  };
  if (!listed(kDefaultSkin)) names.push_back(kDefaultSkin);
  TSearchRec rec;
  // FindFirst and FindNext return 0 while a match is found, so the loop ends at the first nonzero
  // result.
  for (int found = FindFirst(SkinsFolder() + "*.skin", faReadOnly | faArchive, rec); found == 0; found = FindNext(rec))
    if (!listed(SkinNameOf(rec.Name))) names.push_back(SkinNameOf(rec.Name));
  FindClose(rec);
  return names;
}

// A program folder whose skins folder holds nothing is a plain install,
// not a damaged one.
bool SkinsFolderEmpty() {
  TSearchRec rec;
  // Directories are included in the search, so a folder that holds only subfolders still counts as
  // not empty.
  const bool empty = FindFirst(SkinsFolder() + "*.*", faReadOnly | faArchive | faDirectory, rec) != 0;
  FindClose(rec);
  return empty;
}

// An exception from Open counts as failure, and the pack is closed so the next candidate starts
// from a closed pack.
bool TryOpenSkin(TSkinPack& pack, const std::string& name) {
  try {
    return pack.Open(name, false);
  } catch (const std::exception&) {
    pack.Close();
    return false;
  }
}

}  // namespace

TStartSkin OpenStartSkin(TSkinPack& pack, const std::string& saved, const std::string& temporary) {
  const std::vector<std::string> names = StartSkins(saved);
  for (const std::string& name : names) {
    if (!SkinOpensWhole(name, temporary) || !TryOpenSkin(pack, name)) continue;
    if (name == names.front()) return {true, ""};
    return {false, Format(kSkinReplacedText, saved.c_str(), name.c_str())};
  }
  // After one more try of "default", the pack is closed whether or not that try opened it.
  TryOpenSkin(pack, kDefaultSkin);
  pack.Close();
  // No notice for an empty skins folder, which is a plain install.
  return {false, SkinsFolderEmpty() ? "" : Format(kNoSkinText, saved.c_str())};
}
