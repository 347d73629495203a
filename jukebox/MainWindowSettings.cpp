/*
 * Reads the main window's values from the settings file and writes the kept ones back, each found
 * by the section and name of its TSettingKey. Read starts from a default TMainWindowSettings, so a
 * missing key leaves that field at its default. Write covers only the kept group; the language,
 * charset, web addresses and both switches are never written.
 */
#include "jukebox/MainWindowSettings.h"

#include "engine/song/Charsets.h"
#include "platform/core/IniFiles.h"
#include "platform/core/SysUtils.h"

namespace {

// A switch is stored as an integer and any non-zero value reads as on, so 2 counts the same as 1.
bool ReadSwitch(TCustomIniFile& ini, TSettingKey key, bool fallback) {
  return ini.ReadInteger(key.section, key.name, fallback ? 1 : 0) != 0;
}

std::string ReadAddress(TCustomIniFile& ini, TSettingKey key) { return Trim(ini.ReadString(key.section, key.name, "")); }

// For k = 3 the key name is category.3.
std::string CustomListNameKey(int k) { return kCustomListNameKey.name + std::to_string(k); }

}  // namespace

int ReadLanguageIndex(TCustomIniFile& ini) { return ini.ReadInteger(kLanguageKey.section, kLanguageKey.name, 0); }

TMainWindowSettings TMainWindowSettings::Read(TCustomIniFile& ini) {
  TMainWindowSettings s;
  s.languageIndex = ReadLanguageIndex(ini);
  s.charset = ReadCharsetSetting(ini);
  s.newsAddress = ReadAddress(ini, kNewsPageKey);
  s.shopAddress = ReadAddress(ini, kShopPageKey);
  s.updateAddress = ReadAddress(ini, kUpdatePageKey);
  // Each fallback is the field's own default, so a missing developer.mode key leaves the switch
  // off.
  s.developerSwitch = ReadSwitch(ini, kDeveloperSwitchKey, s.developerSwitch);
  s.skinFoldersAllowed = ReadSwitch(ini, kSkinFolderSwitchKey, s.skinFoldersAllowed);
  s.skin = ini.ReadString(kSkinKey.section, kSkinKey.name, s.skin);
  s.clickSoundsOn = ReadSwitch(ini, kClickSoundsKey, s.clickSoundsOn);
  s.midiOutDevice = ini.ReadInteger(kMidiOutKey.section, kMidiOutKey.name, s.midiOutDevice);
  s.waveInDevice = ini.ReadInteger(kWaveInKey.section, kWaveInKey.name, s.waveInDevice);
  // The keys count from 1 and the vector from 0, so key category.1 fills customListNames[0].
  for (int k = 1; k <= kCustomLists; ++k) {
    std::string& name = s.customListNames[k - 1];
    name = ini.ReadString(kCustomListNameKey.section, CustomListNameKey(k), name);
  }
  return s;
}

void TMainWindowSettings::Write(TCustomIniFile& ini) const {
  ini.WriteString(kSkinKey.section, kSkinKey.name, skin);
  ini.WriteInteger(kClickSoundsKey.section, kClickSoundsKey.name, clickSoundsOn ? 1 : 0);
  ini.WriteInteger(kMidiOutKey.section, kMidiOutKey.name, midiOutDevice);
  ini.WriteInteger(kWaveInKey.section, kWaveInKey.name, waveInDevice);
  for (int k = 1; k <= kCustomLists; ++k)
    ini.WriteString(kCustomListNameKey.section, CustomListNameKey(k), customListNames[k - 1]);
}
