/*
 * Binds the language library through the text source and copies its language codes and names into
 * two string lists. To switch languages, it gathers every component key and text for the chosen
 * language and applies them to all of the application's windows. initFromDLL must run before
 * setLangIndex can accept an index, since the language count it checks comes from the text source.
 * Publish exposes the names, lists and event to the property system.
 */
#include "services/Localizer.h"

#include "platform/core/Files.h"
#include "platform/core/Properties.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Forms.h"
#include "services/ComponentTexts.h"
#include "services/TextSource.h"

TOrlMultilang::TOrlMultilang(TComponent* owner)
    : TComponent(owner),
      languageCodes_(std::make_unique<TStringList>()),
      languageLib_(std::make_unique<TStringList>()),
      textSource_(std::make_unique<CLocalizedTextResources>()) {}

TOrlMultilang::~TOrlMultilang() = default;

void TOrlMultilang::Publish(TPublisher& p) {
  p.String("DLLName", &TOrlMultilang::DLLName, &TOrlMultilang::SetDLLName)
      .Object("LanguageCodes", &TOrlMultilang::LanguageCodes, nullptr)
      .Object("LanguageLib", &TOrlMultilang::LanguageLib, nullptr)
      .Event("OnLanguageChange", &TOrlMultilang::OnLanguageChange, &TOrlMultilang::OnLanguageChange,
             "TLanguageChangeEvent")
      .String("ProjectName", &TOrlMultilang::ProjectName, &TOrlMultilang::SetProjectName)
      .String("RCFileName", &TOrlMultilang::RCFileName, &TOrlMultilang::SetRCFileName);
}

namespace {

const char kLibraryNotLoadedText[] =
    "The language library \"%s\" could not be loaded: it is damaged or incomplete.\r\n"
    "Larkspur shows its built-in English texts.";

}  // namespace

void TOrlMultilang::initFromDLL() {
  loadNotice_.clear();
  // With no name or no file, the lists, the text source and the language keep what they had, and
  // the notice stays empty.
  if (dllName_.empty() || !FileExists(dllName_)) return;
  textSource_->loadDLL(dllName_);
  if (!textSource_->IsLibraryBound()) loadNotice_ = Format(kLibraryNotLoadedText, dllName_.c_str());
  languageCodes_->Clear();
  languageLib_->Clear();
  for (int i = 0; i < textSource_->getLangCount(); ++i) {
    languageCodes_->Add(textSource_->getLangCode(i));
    languageLib_->Add(textSource_->getLangName(i));
  }
}

int TOrlMultilang::getLangIndex() const { return textSource_->getLangIndex(); }

bool TOrlMultilang::setLangIndex(int i) {
  // An out-of-range index returns before anything is selected, so the current language and every
  // window stay as they were.
  if (i < 0 || i >= textSource_->getLangCount()) return false;
  const int old = textSource_->getLangIndex();
  textSource_->selectLanguage(i);
  TStringList keys, texts;
  for (int k = 0; k < textSource_->getComponentCount(); ++k) {
    std::string key, text;
    // A text the language lacks leaves its control with the text it has:
    // the key is dropped too, so that it matches nothing.
    if (textSource_->getComponentText(k, key, text) != 0) {
      key.clear();
      text.clear();
    }
    // Keys and texts are added in pairs, so both lists keep one entry per component index, the
    // emptied ones included.
    keys.Add(key);
    texts.Add(text);
  }
  applyComponentTexts(Application, keys, texts);
  // The event gets the index the text source reports after the switch, next to the index it had
  // before.
  if (OnLanguageChange) OnLanguageChange(this, old, textSource_->getLangIndex());
  return true;
}
