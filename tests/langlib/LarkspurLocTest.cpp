// The language library as the program loads it: through dlopen, its three
// query functions and its string function, with the numbers and texts that
// its layout fixes.
#include <dlfcn.h>
#include <iconv.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <set>
#include <string>

namespace {

using TDLLUpdate2 = int (*)(int);
using TDLLUpdate3 = const char* (*)(int, int);
using TLoadResourceString = int (*)(unsigned, char*, int);

// Each test loads the library on its own with dlopen. RTLD_NOW makes the load fail at once if any
// symbol in the library cannot be resolved. RTLD_LOCAL keeps its exports out of the global
// namespace, so the tests reach them only through dlsym.
class LarkspurLocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    library_ = ::dlopen(LARKSPUR_LOC_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library_, nullptr) << ::dlerror();
    update2_ = reinterpret_cast<TDLLUpdate2>(::dlsym(library_, "_DLLUpdate2"));
    update3_ = reinterpret_cast<TDLLUpdate3>(::dlsym(library_, "_DLLUpdate3"));
    load_ = reinterpret_cast<TLoadResourceString>(::dlsym(library_, "LoadResourceString"));
    // _DLLUpdate is only checked for presence; no test here calls it or gives it a type.
    ASSERT_NE(::dlsym(library_, "_DLLUpdate"), nullptr);
    ASSERT_NE(update2_, nullptr);
    ASSERT_NE(update3_, nullptr);
    ASSERT_NE(load_, nullptr);
  }
  void TearDown() override {
    if (library_ != nullptr) ::dlclose(library_);
  }

  // Text keeps exactly the count LoadResourceString returns, so a missing id, which returns 0,
  // reads as an empty string. Present rests on that, so an id that holds an empty text would also
  // count as missing.
  std::string Text(unsigned id) {
    char buffer[1024];
    int count = load_(id, buffer, sizeof buffer);
    return std::string(buffer, static_cast<size_t>(count));
  }
  bool Present(unsigned id) { return !Text(id).empty(); }

  // library_ stays null when dlopen fails, so TearDown then skips dlclose.
  void* library_ = nullptr;
  TDLLUpdate2 update2_ = nullptr;
  TDLLUpdate3 update3_ = nullptr;
  TLoadResourceString load_ = nullptr;
};

// The output buffer allows four bytes per input byte plus four. For the six bytes of id 3028 that
// is 28 bytes, of which the three UTF-8 characters use 9, so outLeft ends at 19 and out is cut to
// 9. ok is false only when iconv returns (size_t)-1 on a sequence it cannot convert.
std::string FromBig5(const std::string& bytes, bool* ok) {
  iconv_t cd = ::iconv_open("UTF-8", "BIG5");
  std::string in = bytes, out(bytes.size() * 4 + 4, '\0');
  char* inPtr = in.data();
  char* outPtr = out.data();
  size_t inLeft = in.size(), outLeft = out.size();
  *ok = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1);
  ::iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace

// _DLLUpdate2 answers a number for each kind from 10 to 14, and -1 for each other kind listed. The
// 29 components and the key base of 500 are the counts the later tests build their ids from.
TEST_F(LarkspurLocTest, TheLayoutNumbers) {
  struct Case { int kind; int value; };
  const Case cases[] = {
      {10, 3}, {11, 0}, {12, 0}, {13, 29}, {14, 500},  // count, default, flag, components, key base
      {15, -1}, {4, -1}, {9, -1}, {-10, -1},          // no other kind; string 4 is not asked here
  };
  for (const Case& c : cases) EXPECT_EQ(update2_(c.kind), c.value) << "kind " << c.kind;
}

// Kind 22 gives each language's base id, which the tests below use as 1000, 2000 and 3000. Indexes
// below zero or past the third language must give null rather than reading past the table.
TEST_F(LarkspurLocTest, TheLanguageDescriptors) {
  struct Case { int kind, language; const char* text; };
  const Case cases[] = {
      {20, 0, "us"}, {21, 0, "US"}, {22, 0, "1000"},
      {20, 1, "fr"}, {21, 1, "FR"}, {22, 1, "2000"},
      {20, 2, "ch"}, {21, 2, "CH"}, {22, 2, "3000"},
      {22, 3, nullptr},        // no fourth language
      {23, 0, nullptr},        // no such kind
      {19, 0, nullptr},
      {20, -1, nullptr},       // id 97: nothing there
      {20, INT_MAX, nullptr},  // far past every id, without overflowing
      {20, INT_MIN, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + ", " + std::to_string(c.language));
    const char* text = update3_(c.kind, c.language);
    if (c.text == nullptr) {
      EXPECT_EQ(text, nullptr);
    } else {
      ASSERT_NE(text, nullptr);
      EXPECT_STREQ(text, c.text);
    }
  }
}

// Every answer is written into the same storage and the same pointer is returned each time, so a
// caller must copy a text before it asks again.
TEST_F(LarkspurLocTest, DescriptorAnswersShareOneBuffer) {
  const char* first = update3_(20, 1);
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first, "fr");
  const char* second = update3_(22, 2);
  EXPECT_EQ(second, first);
  EXPECT_STREQ(first, "3000");  // the first answer is gone
}

// Every language has all 29 component texts and exactly the standard texts
// its table lists; French and Chinese keep their download lines at 23 and 24.
TEST_F(LarkspurLocTest, EachLanguageHoldsExactlyItsNumbers) {
  // Standard text n lives at base + 29 + n, for n from 0 to 78, so each block ends at base + 107.
  // English lacks 23 where the others lack 25. Each set has 11 entries, which leaves 68 standard
  // texts per language. For example, English text 25 sits at 1000 + 29 + 25 = 1054.
  const std::set<int> englishMissing = {19, 22, 23, 26, 27, 28, 35, 47, 51, 55, 59};
  const std::set<int> othersMissing = {19, 22, 25, 26, 27, 28, 35, 47, 51, 55, 59};
  struct Language { unsigned base; const std::set<int>* missing; };
  for (const Language& language : {Language{1000, &englishMissing}, Language{2000, &othersMissing},
                                   Language{3000, &othersMissing}}) {
    SCOPED_TRACE(language.base);
    for (unsigned k = 0; k < 29; ++k) EXPECT_TRUE(Present(language.base + k)) << "component " << k;
    for (int n = 0; n <= 78; ++n) {
      EXPECT_EQ(Present(language.base + 29 + static_cast<unsigned>(n)), language.missing->count(n) == 0)
          << "standard text " << n;
    }
    // base + 108 lies just past the block and base - 1 just before it; both must be empty.
    EXPECT_FALSE(Present(language.base + 108));
    EXPECT_FALSE(Present(language.base - 1));
  }
}

// Ids below 1000 hold the library's own keys: id 0 gives the language count as text, and ids from
// 500 give component paths. Ids from 1000 on hold the English texts.
TEST_F(LarkspurLocTest, KeysAndEnglishTextsAsListed) {
  struct Case { unsigned id; const char* text; };
  const Case cases[] = {
      {0, "3"},
      {500, "frmJukeBox->lblSearchingForFiles->Caption"},
      {508, "frmHiScore->Label21->Caption"},
      {517, "frmHiScore->Label30->Caption"},
      {528, "frmMonitorSelector->lblCaption->Caption"},
      {1005, "Currupted files :"},
      {1017, "10."},
      {1022, "channel  :"},
      {1031, "   All the hits     "},
      {1036, "\r\nYou are going to remove from jukebox:\r\n"},
      {1046, "all the No classified Hits\r\n"},
      {1092, "Volume control "},
      {1101, "Melody off"},  // standard text 72
      {1106, "Would you like to check for updates now?\r\n\r\nYou must have an active Internet connection and "
             "authorize\r\nLarkspur to be able to access Internet for updates"},
      {1107, "don't ask me again"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.id), c.text) << "id " << c.id;
  EXPECT_TRUE(Present(1054));   // English standard text 25
  EXPECT_FALSE(Present(2054));  // French standard text 25
  // The notice names nobody: one line.
  EXPECT_EQ(Text(1026).find_first_of("\r\n"), std::string::npos);
}

// LoadResourceString writes at most limit - 1 characters plus a terminator and returns the count
// written. A limit of 5 gives "Melo" with the terminator at buffer[4] and leaves buffer[5]
// untouched. Id 1048 is English standard text 19, which is in the missing set, so nothing but the
// terminator is written.
TEST_F(LarkspurLocTest, StringsAreCutToTheCallersLimit) {
  char buffer[16] = "xxxxxxxxxxxxxxx";
  EXPECT_EQ(load_(1101, buffer, 5), 4);
  EXPECT_STREQ(buffer, "Melo");
  EXPECT_EQ(buffer[5], 'x');
  EXPECT_EQ(load_(1101, buffer, 0), 0);
  EXPECT_EQ(load_(1048, buffer, sizeof buffer), 0);  // a missing id
  EXPECT_STREQ(buffer, "");
}

// The scan covers the whole Chinese block from 3000 to 3107. The 29 + 68 present texts must each
// convert from Big5 without an error.
TEST_F(LarkspurLocTest, ChineseTextsAreBig5) {
  int texts = 0;
  for (unsigned id = 3000; id < 3108; ++id) {
    const std::string bytes = Text(id);
    if (bytes.empty()) continue;
    ++texts;
    bool ok = false;
    FromBig5(bytes, &ok);
    EXPECT_TRUE(ok) << "id " << id;
  }
  EXPECT_EQ(texts, 29 + 68);
  bool ok = false;
  EXPECT_EQ(FromBig5(Text(3028), &ok), "注意！");
  EXPECT_EQ(Text(3028), "\xaa\x60\xb7\x4e\xa1\x49");  // the Big5 bytes themselves
}

// Each line nm prints ends with the symbol name. The substr takes the text after the last space up
// to the last character that is not a newline. If nm exits with an error and printed nothing, the
// tool is taken to be absent and the test is skipped rather than failed.
TEST_F(LarkspurLocTest, ExportsOnlyItsFourFunctions) {
  FILE* nm = ::popen("nm -D --defined-only " LARKSPUR_LOC_LIBRARY " 2>/dev/null", "r");
  ASSERT_NE(nm, nullptr);
  std::set<std::string> names;
  char line[512];
  while (std::fgets(line, sizeof line, nm) != nullptr) {
    std::string text(line);
    const size_t space = text.rfind(' ');
    names.insert(text.substr(space + 1, text.find_last_not_of("\n") - space));
  }
  if (::pclose(nm) != 0 && names.empty()) GTEST_SKIP() << "nm is not there";
  EXPECT_EQ(names, (std::set<std::string>{"LoadResourceString", "_DLLUpdate", "_DLLUpdate2", "_DLLUpdate3"}));
}
