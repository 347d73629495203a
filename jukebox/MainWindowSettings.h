// The main window's part of the settings file: what it reads as it starts
// and what it writes back as it closes, with the section and key of each
// value and the value a missing key stands for.
#pragma once

#include <string>
#include <vector>

#include "platform/gfx/GraphicsObjects.h"

class TCustomIniFile;

constexpr int kCustomLists = 5;

// Where a value lives in the settings file.
struct TSettingKey {
  const char* section;
  const char* name;
};

inline constexpr TSettingKey kLanguageKey{"Custom", "language"};
inline constexpr TSettingKey kNewsPageKey{"Web", "news"};
inline constexpr TSettingKey kShopPageKey{"Web", "shop"};
inline constexpr TSettingKey kUpdatePageKey{"Web", "update"};
// Skips the splash and leaves the display as it is.
inline constexpr TSettingKey kDeveloperSwitchKey{"Defaults", "developer.mode"};
// Accepts skins kept as folders beside the packed ones.
inline constexpr TSettingKey kSkinFolderSwitchKey{"Defaults", "skin.folders"};
inline constexpr TSettingKey kSkinKey{"Defaults", "Skin"};
inline constexpr TSettingKey kClickSoundsKey{"Defaults", "click.on"};
inline constexpr TSettingKey kMidiOutKey{"Device", "midi.out"};
inline constexpr TSettingKey kWaveInKey{"Device", "wave.in"};
// The name of custom list k (1 to kCustomLists) is this key with k after it.
inline constexpr TSettingKey kCustomListNameKey{"user", "category."};

struct TMainWindowSettings {
  // Only read: the user sets these in the file, the program never changes
  // them.
  int languageIndex = 0;
  TFontCharset charset = DEFAULT_CHARSET;  // as the [Defaults] Charset name gives it
  std::string newsAddress, shopAddress, updateAddress;  // trimmed; "" when not set
  bool developerSwitch = false;
  bool skinFoldersAllowed = false;

  // Kept: changed while the program runs and written back at close.
  std::string skin = "default";
  bool clickSoundsOn = true;
  int midiOutDevice = 0;
  int waveInDevice = 0;
  std::vector<std::string> customListNames = std::vector<std::string>(kCustomLists, "Custom list");

  static TMainWindowSettings Read(TCustomIniFile& ini);
  // Writes the kept values; what is only read stays as the user wrote it.
  void Write(TCustomIniFile& ini) const;
};

// The language the settings choose (the language library's index).
int ReadLanguageIndex(TCustomIniFile& ini);
