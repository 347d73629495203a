// CLocalizedTextResources: the program's text source over the language
// library. It binds the library, knows its languages and the current one,
// and gives the current language's texts by number, each with the English
// default its caller writes at the call: whatever is missing (the library,
// a function of it, a language's texts, one string) shows the default.
//
// The first text source built is the process-wide ORMLGlobal, through which
// every screen asks for its texts. There is one library binding per process:
// binding another library, or destroying any text source, lets it go.
//
// UI thread only: the library answers its descriptor queries in one buffer
// that its next answer overwrites, so every answer is copied at once.
#pragma once

#include <string>

class CLocalizedTextResources {
 public:
  CLocalizedTextResources();
  ~CLocalizedTextResources();
  CLocalizedTextResources(const CLocalizedTextResources&) = delete;
  CLocalizedTextResources& operator=(const CLocalizedTextResources&) = delete;

  // Binds the library at fileName (an absolute path; another is not loaded)
  // after letting the bound one go, reads its layout and makes its default
  // language current. Without the library or its _DLLUpdate2 every number
  // stays -1 and every text is its default.
  void loadDLL(const std::string& fileName);
  // Whether the last loadDLL loaded a library (which may still lack a function).
  bool IsLibraryBound() const;

  // Standard text n of the current language, cut to 254 characters; the
  // default when there is no such text.
  std::string getStdResource(int n, const std::string& defaultText);
  // The number of component texts a language has; -1 without the library
  // or when it states more than a library can hold (as for the language
  // count).
  int getComponentCount();
  // Component key k and its text in the current language: 0 when both were
  // read, else -1 (with what was read so far).
  int getComponentText(int k, std::string& key, std::string& text);

  // Makes language i current when 0 <= i < getLangCount().
  bool selectLanguage(int i);
  int getLangIndex() const { return currentLanguage_; }
  int getLangCount() const { return languageCount_; }
  // The code ("us", "fr", "ch") of language i; "" when there is none.
  std::string getLangCode(int i);
  // The display name of language i; "default" without the library.
  std::string getLangName(int i);

 private:
  void ForgetLayout();
  // The current language's text base; -1 when it has none.
  int CurrentTextBase();

  int currentLanguage_ = -1;
  int languageCount_ = -1;
  int defaultLanguage_ = -1;
  int standardFlag_ = -1;  // kept from the library; the program does not use it
  int componentCount_ = -1;
  int componentKeyBase_ = -1;
};

// The first text source built in the process (null when there is none).
extern CLocalizedTextResources* ORMLGlobal;

// Standard text n of the current language through the process's text
// source; the English default where there is none (a tool or test that
// loaded no language library).
std::string ScreenText(int n, const std::string& english);
