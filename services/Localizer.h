// TOrlMultilang: the localiser the main window holds (as LOCALIZER). It owns
// the program's text source, lists the languages of the library named by
// DLLName, and switches every window of the application to a language by
// setting their texts from the library's component texts (see
// ComponentTexts.h for the key paths).
//
// Without the library, or with one that offers no layout, no language can
// be chosen and the windows keep the texts they were built with.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/StringList.h"

class CLocalizedTextResources;

using TLanguageChangeEvent = std::function<void(TObject* Sender, int iOldLangageIndex, int iNewLangageIndex)>;

class TOrlMultilang : public TComponent {
  LARKSPUR_CLASS(TOrlMultilang, TComponent)

 public:
  explicit TOrlMultilang(TComponent* owner);
  ~TOrlMultilang() override;

  // The library's path: the program's path with "Loc.so" for its extension.
  const std::string& DLLName() const { return dllName_; }
  void SetDLLName(const std::string& value) { dllName_ = value; }
  // The code and the display name of each language, by index (filled by
  // initFromDLL).
  TStrings* LanguageCodes() const { return languageCodes_.get(); }
  TStrings* LanguageLib() const { return languageLib_.get(); }
  // Names kept with the component; nothing in the program reads them.
  const std::string& ProjectName() const { return projectName_; }
  void SetProjectName(const std::string& value) { projectName_ = value; }
  const std::string& RCFileName() const { return rcFileName_; }
  void SetRCFileName(const std::string& value) { rcFileName_ = value; }

  // After a switch by setLangIndex.
  TLanguageChangeEvent OnLanguageChange;

  // Binds the library named by DLLName (nothing when the name is empty or
  // no file is there) and lists its languages.
  void initFromDLL();
  // What the user should hear after initFromDLL when a library file is there
  // but could not be loaded (cut short by an interrupted copy, damaged): it
  // counts as missing, and the windows keep their designed texts. "" when
  // there is nothing to tell.
  const std::string& LoadNotice() const { return loadNotice_; }
  int getLangIndex() const;
  // Switches to language i and applies its texts to every window of the
  // application; false, with nothing changed, when i is not a language.
  bool setLangIndex(int i);

  CLocalizedTextResources& TextSource() const { return *textSource_; }

 protected:
  static void Publish(TPublisher& p);

 private:
  std::string dllName_;
  std::unique_ptr<TStringList> languageCodes_;
  std::unique_ptr<TStringList> languageLib_;
  std::string projectName_;
  std::string rcFileName_;
  std::string loadNotice_;
  std::unique_ptr<CLocalizedTextResources> textSource_;
};
