#include "services/TextSource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// English standard text 72 ("Melody off") with the default the singing screen writes.
std::string MelodyOff(CLocalizedTextResources& source) { return source.getStdResource(72, "Melody off (default)"); }

}  // namespace

TEST(TextSource, WithoutALibraryEverythingIsItsDefault) {
  CLocalizedTextResources source;
  source.loadDLL("/nonexistent/LarkspurLoc.so");
  EXPECT_EQ(MelodyOff(source), "Melody off (default)");
  EXPECT_EQ(source.getLangName(0), "default");
  EXPECT_EQ(source.getLangCode(0), "");
  EXPECT_EQ(source.getLangCount(), -1);
  EXPECT_EQ(source.getLangIndex(), -1);
  EXPECT_EQ(source.getComponentCount(), -1);
  EXPECT_FALSE(source.selectLanguage(0));
  std::string key = "x", text = "x";
  EXPECT_EQ(source.getComponentText(0, key, text), -1);
  EXPECT_EQ(key, "");
  EXPECT_EQ(text, "");
}

TEST(TextSource, ALibraryIsLoadedOnlyByItsAbsolutePath) {
  CLocalizedTextResources source;
  source.loadDLL("LarkspurLoc.so");
  EXPECT_EQ(source.getLangCount(), -1);
  source.loadDLL(LARKSPUR_LOC_LIBRARY);
  EXPECT_EQ(source.getLangCount(), 3);
}

TEST(TextSource, StandardTextsOfTheCurrentLanguage) {
  CLocalizedTextResources source;
  source.loadDLL(LARKSPUR_LOC_LIBRARY);
  EXPECT_EQ(source.getLangIndex(), 0);  // the library's default
  EXPECT_EQ(source.getComponentCount(), 29);
  EXPECT_EQ(MelodyOff(source), "Melody off");  // id 1000 + 29 + 72 = 1101
  EXPECT_EQ(source.getStdResource(25, "dflt"), "in LKS standard.");
  EXPECT_EQ(source.getStdResource(19, "dflt"), "dflt");  // no such text in any language
  ASSERT_TRUE(source.selectLanguage(1));
  EXPECT_EQ(MelodyOff(source), "M\xe9lodie non");  // id 2101, CP1252
  EXPECT_EQ(source.getStdResource(25, "dflt"), "dflt");  // French keeps its download lines at 23, 24
  EXPECT_EQ(source.getStdResource(24, "dflt"), "au format LKS.");
  EXPECT_FALSE(source.selectLanguage(3));
  EXPECT_FALSE(source.selectLanguage(-1));
  EXPECT_EQ(source.getLangIndex(), 1);
}

TEST(TextSource, LanguagesAndComponentTexts) {
  CLocalizedTextResources source;
  source.loadDLL(LARKSPUR_LOC_LIBRARY);
  EXPECT_EQ(source.getLangCode(1), "fr");
  EXPECT_EQ(source.getLangName(2), "CH");
  EXPECT_EQ(source.getLangCode(3), "");
  std::string key, text;
  EXPECT_EQ(source.getComponentText(6, key, text), 0);
  EXPECT_EQ(key, "frmJukeBox->lblAction->Caption");
  EXPECT_EQ(text, "Scanning ...");
  source.selectLanguage(2);
  EXPECT_EQ(source.getComponentText(28, key, text), 0);
  EXPECT_EQ(key, "frmMonitorSelector->lblCaption->Caption");
  EXPECT_EQ(text, "\xaa\x60\xb7\x4e\xa1\x49");  // Big5
  EXPECT_EQ(source.getComponentText(29, key, text), -1);  // past the keys
}

TEST(TextSource, TextsAreCutTo254Characters) {
  CLocalizedTextResources source;
  source.loadDLL(LOC_STUB_FULL);  // standard text 0 is 300 characters long
  EXPECT_EQ(source.getStdResource(0, "dflt"), std::string(254, 'L'));
  EXPECT_EQ(source.getStdResource(1, "dflt"), "short text");
}

// Libraries that lack a part: whatever is missing shows the default.
TEST(TextSource, ALibraryWithAPartMissingFallsBackToDefaults) {
  struct Case { const char* library; const char* what; int count; const char* name; const char* text1; };
  const Case cases[] = {
      {LOC_STUB_NO_UPDATE2, "no layout function", -1, "XX", "dflt"},
      // The layout but no language descriptor: no text base, so no id to read.
      {LOC_STUB_NO_DESCRIPTOR, "no descriptors", 1, "", "dflt"},
      {LOC_STUB_NO_STRINGS, "no string function", 1, "XX", "dflt"},
      // No first key id: standard texts still come, but component 1 must not
      // be read from id 1 - 1 = 0.
      {LOC_STUB_NO_KEYBASE, "no key base", 1, "XX", "short text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CLocalizedTextResources source;
    source.loadDLL(c.library);
    EXPECT_EQ(source.getLangCount(), c.count);
    EXPECT_EQ(source.getStdResource(1, "dflt"), c.text1);
    EXPECT_EQ(source.getStdResource(72, "Melody off"), "Melody off");
    EXPECT_EQ(source.getLangName(0), c.name);
    std::string key, text;
    EXPECT_EQ(source.getComponentText(1, key, text), -1);
  }
}

// The screens ask for their texts through the process's source: the
// current language's text, or the English one they pass while there is no
// source at all.
TEST(TextSource, ScreenTextsComeFromTheGlobalSource) {
  ASSERT_EQ(ORMLGlobal, nullptr);
  EXPECT_EQ(ScreenText(72, "Melody off (default)"), "Melody off (default)");
  {
    CLocalizedTextResources source;
    source.loadDLL(LARKSPUR_LOC_LIBRARY);
    EXPECT_EQ(ScreenText(72, "Melody off (default)"), "Melody off");
    ASSERT_TRUE(source.selectLanguage(1));
    EXPECT_EQ(ScreenText(72, "Melody off (default)"), "M\xe9lodie non");
    EXPECT_EQ(ScreenText(19, "dflt"), "dflt");  // no such text in any language
  }
  EXPECT_EQ(ScreenText(72, "Melody off (default)"), "Melody off (default)");
}

TEST(TextSource, TheFirstSourceIsTheGlobalOne) {
  ASSERT_EQ(ORMLGlobal, nullptr);
  {
    CLocalizedTextResources first;
    CLocalizedTextResources second;
    EXPECT_EQ(ORMLGlobal, &first);
  }
  EXPECT_EQ(ORMLGlobal, nullptr);
  auto* later = new CLocalizedTextResources;
  EXPECT_EQ(ORMLGlobal, later);
  delete later;
  EXPECT_EQ(ORMLGlobal, nullptr);
}
