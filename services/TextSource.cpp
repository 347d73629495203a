#include "services/TextSource.h"

#include <cstdlib>

#include "platform/system/Library.h"

CLocalizedTextResources* ORMLGlobal = nullptr;

namespace {

using TDLLUpdate = void (*)();
using TDLLUpdate2 = int (*)(int kind);
using TDLLUpdate3 = const char* (*)(int kind, int language);

// The process's one binding of the language library.
struct TLibraryBinding {
  HMODULE module = nullptr;
  TDLLUpdate update = nullptr;  // resolved as the library offers it; never called
  TDLLUpdate2 update2 = nullptr;
  TDLLUpdate3 update3 = nullptr;
};
TLibraryBinding binding;

void Unbind() {
  if (binding.module != nullptr) FreeLibrary(binding.module);
  binding = TLibraryBinding{};
}

void Bind(const std::string& fileName) {
  binding.module = LoadLibraryA(fileName);
  if (binding.module == nullptr) return;
  binding.update = reinterpret_cast<TDLLUpdate>(GetProcAddress(binding.module, "_DLLUpdate"));
  binding.update2 = reinterpret_cast<TDLLUpdate2>(GetProcAddress(binding.module, "_DLLUpdate2"));
  binding.update3 = reinterpret_cast<TDLLUpdate3>(GetProcAddress(binding.module, "_DLLUpdate3"));
}

// The library's descriptor answer, copied before anything can overwrite it.
std::string Descriptor(int kind, int language) {
  if (binding.update3 == nullptr) return "";
  const char* text = binding.update3(kind, language);
  return text != nullptr ? std::string(text) : std::string();
}

// Texts are read through a 256-byte buffer: at most 254 characters.
constexpr int kTextBufferSize = 256;

bool ReadString(int id, std::string& text) {
  text.clear();
  if (id < 0) return false;
  char buffer[kTextBufferSize];
  const int count = LoadStringA(binding.module, static_cast<unsigned>(id), buffer, kTextBufferSize - 1);
  text.assign(buffer, static_cast<size_t>(count));
  return count > 0;
}

// A string table numbers its strings with 16 bits, so no library holds more
// strings than this. Each language and each component text takes strings of
// its own: a library that states more of them is damaged, and its count is
// taken for none (it would otherwise have the program list two billion
// languages).
constexpr int kMostLibraryStrings = 65536;

int CountALibraryCanHold(int stated) { return stated > kMostLibraryStrings ? -1 : stated; }

enum TLayoutKind { lkLanguageCount = 10, lkDefaultLanguage, lkStandardFlag, lkComponentCount, lkComponentKeyBase };
enum TDescriptorKind { dkCode = 20, dkName, dkTextBase };

}  // namespace

CLocalizedTextResources::CLocalizedTextResources() {
  if (ORMLGlobal == nullptr) ORMLGlobal = this;
}

CLocalizedTextResources::~CLocalizedTextResources() {
  if (ORMLGlobal == this) ORMLGlobal = nullptr;
  Unbind();
}

void CLocalizedTextResources::ForgetLayout() {
  currentLanguage_ = languageCount_ = defaultLanguage_ = standardFlag_ = componentCount_ = componentKeyBase_ = -1;
}

void CLocalizedTextResources::loadDLL(const std::string& fileName) {
  Unbind();
  ForgetLayout();
  Bind(fileName);
  if (binding.update2 != nullptr) {
    defaultLanguage_ = binding.update2(lkDefaultLanguage);
    languageCount_ = CountALibraryCanHold(binding.update2(lkLanguageCount));
    standardFlag_ = binding.update2(lkStandardFlag);
    componentCount_ = CountALibraryCanHold(binding.update2(lkComponentCount));
    componentKeyBase_ = binding.update2(lkComponentKeyBase);
    currentLanguage_ = defaultLanguage_;
  }
  if (currentLanguage_ >= 0) selectLanguage(currentLanguage_);
}

bool CLocalizedTextResources::IsLibraryBound() const { return binding.module != nullptr; }

int CLocalizedTextResources::CurrentTextBase() {
  const std::string base = Descriptor(dkTextBase, currentLanguage_);
  return base.empty() ? -1 : std::atoi(base.c_str());
}

std::string CLocalizedTextResources::getStdResource(int n, const std::string& defaultText) {
  if (binding.update2 == nullptr) return defaultText;
  // Without a text base or a component count there is no id to read: one
  // made from -1 lands on another string (-1 + 29 + 72 is 100, "us").
  const int base = CurrentTextBase();
  if (base < 0 || componentCount_ < 0 || n < 0) return defaultText;
  std::string text;
  return ReadString(base + componentCount_ + n, text) ? text : defaultText;
}

int CLocalizedTextResources::getComponentCount() {
  return binding.update2 != nullptr ? CountALibraryCanHold(binding.update2(lkComponentCount)) : -1;
}

int CLocalizedTextResources::getComponentText(int k, std::string& key, std::string& text) {
  key.clear();
  text.clear();
  if (binding.update2 == nullptr) return -1;
  const int keyBase = binding.update2(lkComponentKeyBase);
  if (keyBase < 0 || !ReadString(k + keyBase, key)) return -1;  // without a key base, no id is a key
  const int base = CurrentTextBase();
  if (base < 0) return -1;
  return ReadString(k + base, text) ? 0 : -1;
}

bool CLocalizedTextResources::selectLanguage(int i) {
  if (i < 0 || i >= languageCount_) return false;
  currentLanguage_ = i;
  return true;
}

std::string CLocalizedTextResources::getLangCode(int i) { return Descriptor(dkCode, i); }

std::string CLocalizedTextResources::getLangName(int i) {
  return binding.update3 != nullptr ? Descriptor(dkName, i) : std::string("default");
}

std::string ScreenText(int n, const std::string& english) {
  return ORMLGlobal ? ORMLGlobal->getStdResource(n, english) : english;
}
