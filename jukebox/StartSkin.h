// The skin the program starts with. The first skin that opens whole is
// opened into the pack: the saved one, then "default", then the other packs
// of the skins folder by name. With none, the pack stays closed (named
// "default") and every window keeps its designed look.
#pragma once

#include <string>

class TSkinPack;

struct TStartSkin {
  // The saved skin is the one opened.
  bool savedShown = false;
  // Why the saved skin is not the one shown, for the user; "" when the saved
  // one shows, or when the skins folder is empty (a plain install).
  std::string notice;
};

// saved: the skin's name as the settings give it, without path or extension;
// temporary: the folder the pack unpacks into.
TStartSkin OpenStartSkin(TSkinPack& pack, const std::string& saved, const std::string& temporary);
