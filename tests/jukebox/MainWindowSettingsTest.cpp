// The main window's settings as they stand in Larkspur.ini: the value each
// missing key stands for, values read as the user wrote them, and what a
// close writes back (only the kept values, under their own keys).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jukebox/MainWindowSettings.h"
#include "platform/core/IniFiles.h"
#include "platform/core/StringList.h"
#include "tests/support/TestSupport.h"

namespace {

// A Larkspur.ini holding text, in a folder of its own.
class SettingsFile {
 public:
  // Members are built in declaration order (folder_, then path_, then ini_), so ini_ is made on
  // the path before this body writes the text there.
  explicit SettingsFile(const std::string& text) { testsupport::WriteFile(path_, text); }
  TIniFile& ini() { return ini_; }
  // The file's lines as a user opening it sees them, blank ones included.
  std::vector<std::string> Lines() const {
    // Reading back through TStringList keeps blank lines, so a test can compare the exact layout a
    // Write leaves, section gaps included.
    TStringList lines;
    lines.SetText(testsupport::ReadFile(path_));
    std::vector<std::string> out;
    for (int i = 0; i < lines.Count(); ++i) out.push_back(lines[i]);
    return out;
  }

 private:
  // folder_ must stay declared before path_, and path_ before ini_, because each is initialised
  // from the one before it.
  testsupport::TempDir folder_;
  std::string path_ = folder_.file("Larkspur.ini");
  TIniFile ini_{path_};
};

// The second text holds every section with only other keys, so each default below comes from a
// missing key, not a missing section.
TEST(MainWindowSettings, EachMissingKeyGivesItsDefault) {
  // An empty file, and one whose sections hold only other keys.
  for (const char* text : {"", "[Custom]\nother=1\n[Defaults]\nDir=/songs\n[Device]\n[user]\ncategory.6=Extra\n[Web]\n"}) {
    SettingsFile file(text);
    TIniFile& ini = file.ini();
    const TMainWindowSettings s = TMainWindowSettings::Read(ini);
    EXPECT_EQ(s.languageIndex, 0) << text;
    EXPECT_EQ(s.charset, 1) << "DEFAULT_CHARSET";
    EXPECT_EQ(s.newsAddress, "");
    EXPECT_EQ(s.shopAddress, "");
    EXPECT_EQ(s.updateAddress, "");
    EXPECT_FALSE(s.developerSwitch);
    EXPECT_FALSE(s.skinFoldersAllowed);
    EXPECT_EQ(s.skin, "default");
    EXPECT_TRUE(s.clickSoundsOn);
    EXPECT_EQ(s.midiOutDevice, 0);
    EXPECT_EQ(s.waveInDevice, 0);
    // Five custom list names, each "Custom list" when its category key is absent.
    EXPECT_EQ(s.customListNames, std::vector<std::string>(5, "Custom list"));
    EXPECT_EQ(ReadLanguageIndex(ini), 0);
  }
}

TEST(MainWindowSettings, ValuesAreReadFromTheirOwnKeys) {
  SettingsFile file(
      "[Custom]\nlanguage=2\n"
      "[Web]\nnews=  http://news.example/  \nshop=http://shop.example/\nupdate=http://update.example/\n"
      "[Defaults]\nCharset=RUSSIAN_CHARSET\ndeveloper.mode=1\nskin.folders=3\nSkin=Blue.v2\nclick.on=0\n"
      "[Device]\nmidi.out=2\nwave.in=-1\n"
      "[user]\ncategory.1=Rock\ncategory.3=Duets\ncategory.5=\n");
  TIniFile& ini = file.ini();
  const TMainWindowSettings s = TMainWindowSettings::Read(ini);
  EXPECT_EQ(s.languageIndex, 2);
  EXPECT_EQ(ReadLanguageIndex(ini), 2);
  // Charset is written by name and read as its number, 204 for RUSSIAN_CHARSET.
  EXPECT_EQ(s.charset, 204);
  EXPECT_EQ(s.newsAddress, "http://news.example/") << "blanks around an address are dropped";
  EXPECT_EQ(s.shopAddress, "http://shop.example/");
  EXPECT_EQ(s.updateAddress, "http://update.example/");
  EXPECT_TRUE(s.developerSwitch);
  // skin.folders=3 shows a switch is read as "not 0", not as "equal to 1".
  EXPECT_TRUE(s.skinFoldersAllowed) << "any value other than 0 turns a switch on";
  EXPECT_EQ(s.skin, "Blue.v2");
  EXPECT_FALSE(s.clickSoundsOn);
  EXPECT_EQ(s.midiOutDevice, 2);
  // A negative device number is kept as written, not clamped.
  EXPECT_EQ(s.waveInDevice, -1);
  // category.2 and category.4 are missing and give the default, while category.5 is present but
  // empty and gives "", so an empty value is not treated as missing.
  EXPECT_EQ(s.customListNames, (std::vector<std::string>{"Rock", "Custom list", "Duets", "Custom list", ""}));
}

TEST(MainWindowSettings, AWriteKeepsOnlyTheKeptValuesAndTheyReadBackAsWritten) {
  struct Case {
    const char* skin;
    bool clickSoundsOn;
    int midiOut, waveIn;
    std::vector<std::string> lists;
  };
  // The first case is all defaults; the second has an empty list name and a negative wave-in
  // device, both of which must survive the round trip.
  const Case cases[] = {
      {"default", true, 0, 0, std::vector<std::string>(5, "Custom list")},
      {"Blue.v2", false, 3, -1, {"Rock", "", "Duets", "Slow ones", "Party"}},
  };
  for (const Case& c : cases) {
    // The read-only fields are set to non-default values so that their defaults after reading
    // prove Write skipped them.
    TMainWindowSettings written;
    written.languageIndex = 2;
    written.developerSwitch = true;
    written.skinFoldersAllowed = true;
    written.newsAddress = "http://news.example/";
    written.skin = c.skin;
    written.clickSoundsOn = c.clickSoundsOn;
    written.midiOutDevice = c.midiOut;
    written.waveInDevice = c.waveIn;
    written.customListNames = c.lists;
    // A fresh empty file for each case, so nothing from the previous case can satisfy a check.
    SettingsFile file("");
    TIniFile& ini = file.ini();
    written.Write(ini);

    const TMainWindowSettings read = TMainWindowSettings::Read(ini);
    EXPECT_EQ(read.skin, c.skin);
    EXPECT_EQ(read.clickSoundsOn, c.clickSoundsOn) << c.skin;
    EXPECT_EQ(read.midiOutDevice, c.midiOut);
    EXPECT_EQ(read.waveInDevice, c.waveIn);
    EXPECT_EQ(read.customListNames, c.lists);
    // What is only read is never written: those keep their defaults.
    EXPECT_EQ(read.languageIndex, 0);
    EXPECT_FALSE(read.developerSwitch);
    EXPECT_FALSE(read.skinFoldersAllowed);
    EXPECT_EQ(read.newsAddress, "");

    // The expected layout has three sections in the order [Defaults], [Device], [user], each
    // followed by a blank line except the last, with category.1 to category.5 in order.
    const std::vector<std::string> lines = file.Lines();
    std::vector<std::string> expected = {"[Defaults]",
                                         std::string("Skin=") + c.skin,
                                         std::string("click.on=") + (c.clickSoundsOn ? "1" : "0"),
                                         "",
                                         "[Device]",
                                         "midi.out=" + std::to_string(c.midiOut),
                                         "wave.in=" + std::to_string(c.waveIn),
                                         "",
                                         "[user]"};
    for (int k = 1; k <= 5; ++k) expected.push_back("category." + std::to_string(k) + "=" + c.lists[k - 1]);
    // The format may end the file with a blank line after the last section.
    std::vector<std::string> shown = lines;
    // Only one trailing blank line is dropped, so any further stray blank lines still fail the
    // comparison.
    if (!shown.empty() && shown.back().empty()) shown.pop_back();
    EXPECT_EQ(shown, expected);
  }
}

// The user's keys share sections with written keys, which tests that Write updates keys in place
// rather than rewriting whole sections.
TEST(MainWindowSettings, AWriteLeavesTheUsersOwnKeysAsTheyWere) {
  SettingsFile file(
      "[Custom]\nlanguage=1\n[Defaults]\nSkin=Old\ndeveloper.mode=1\nDir=/songs\n[Device]\nmidi.out=4\n");
  TIniFile& ini = file.ini();
  TMainWindowSettings settings = TMainWindowSettings::Read(ini);
  settings.skin = "New";
  settings.midiOutDevice = 1;
  settings.Write(ini);
  // language, developer.mode and Dir must come back unchanged, while Skin and midi.out take the
  // new values.
  EXPECT_EQ(ini.ReadString("Custom", "language", "?"), "1");
  EXPECT_EQ(ini.ReadString("Defaults", "developer.mode", "?"), "1");
  EXPECT_EQ(ini.ReadString("Defaults", "Dir", "?"), "/songs");
  EXPECT_EQ(ini.ReadString("Defaults", "Skin", "?"), "New");
  EXPECT_EQ(ini.ReadString("Device", "midi.out", "?"), "1");
}

}  // namespace
