// Small language libraries for the tests, each built from this file with
// some of its parts switched off, to show how the program copes with a
// library that lacks them:
//   LOC_STUB_UPDATE2      exports _DLLUpdate2 (the layout numbers)
//   LOC_STUB_DESCRIPTORS  holds string 4 and one language descriptor
//   LOC_STUB_STRINGS      exports LoadResourceString
//   LOC_STUB_NO_KEYBASE   leaves out string 5 (the first component-key id)
//   LOC_STUB_GAPS         lacks the second component text, and adds a
//                         second language ("yy") without a text base
//   LOC_STUB_HUGE_LANGUAGES, LOC_STUB_HUGE_COMPONENTS
//                         state 2,000,000,000 languages (component texts)
// With the first three it is a one-language library ("xx", base 1000) of two
// component texts for the form of the localisation tests and two standard
// texts, the first longer than the program reads.
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct TStubString {
  unsigned id;
  const char* text;
};

const std::string kLongText(300, 'L');

const TStubString kStrings[] = {
#if defined(LOC_STUB_HUGE_LANGUAGES)
    {0, "2000000000"},
#elif defined(LOC_STUB_GAPS)
    {0, "2"},
#else
    {0, "1"},
#endif
    {1, "0"},    {2, "0"},
#ifdef LOC_STUB_HUGE_COMPONENTS
    {3, "2000000000"},
#else
    {3, "2"},
#endif
#ifndef LOC_STUB_NO_KEYBASE
    {5, "500"},
#endif
#ifdef LOC_STUB_DESCRIPTORS
    {4, "100"},  {100, "xx"}, {101, "XX"}, {102, "1000"},
#endif
#ifdef LOC_STUB_GAPS
    {103, "yy"}, {104, "YY"},
#else
    {1001, "one\\ntwo"},
#endif
    {500, "frmStub->lblTitle->Caption"},
    {501, "frmStub->memNotes->Lines"},
    {1000, "Title\\r\\nsecond line"},
    {1003, "short text"},
};

const char* Find(unsigned id) {
  if (id == 1002) return kLongText.c_str();
  for (const TStubString& s : kStrings) {
    if (s.id == id) return s.text;
  }
  return nullptr;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void _DLLUpdate() {}

#ifdef LOC_STUB_UPDATE2
__attribute__((visibility("default"))) int _DLLUpdate2(int kind) {
  static const unsigned ids[] = {0, 1, 2, 3, 5};
  if (kind < 10 || kind > 14) return -1;
  const char* text = Find(ids[kind - 10]);
  return text != nullptr ? std::atoi(text) : -1;
}
#endif

__attribute__((visibility("default"))) const char* _DLLUpdate3(int kind, int language) {
  static char buffer[512];
  const char* first = Find(4);
  if (first == nullptr || kind < 20 || kind > 22) return nullptr;
  const char* text = Find(static_cast<unsigned>(std::atoi(first) + 3 * language + (kind - 20)));
  if (text == nullptr) return nullptr;
  std::strncpy(buffer, text, sizeof buffer - 1);
  return buffer;
}

#ifdef LOC_STUB_STRINGS
__attribute__((visibility("default"))) int LoadResourceString(unsigned id, char* buffer, int limit) {
  const char* text = Find(id);
  if (text == nullptr || limit < 1) return 0;
  int count = static_cast<int>(std::strlen(text));
  if (count > limit - 1) count = limit - 1;
  std::memcpy(buffer, text, static_cast<size_t>(count));
  buffer[count] = '\0';
  return count;
}
#endif
}
