#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Files.h"

namespace {

void SetArguments(const std::vector<const char*>& argv) {
  SetProgramArguments(static_cast<int>(argv.size()), argv.data());
}

}  // namespace

TEST(ProgramArguments, CountAndArgumentsByIndex) {
  SetArguments({"/opt/larkspur/Larkspur", "one", "two words"});
  EXPECT_EQ(ParamCount(), 2);
  EXPECT_EQ(ParamStr(0), GetProgramPath());
  EXPECT_EQ(ParamStr(1), "one");
  EXPECT_EQ(ParamStr(2), "two words");
  EXPECT_EQ(ParamStr(3), "");
  EXPECT_EQ(ParamStr(-1), "");
  SetArguments({});
  EXPECT_EQ(ParamCount(), 0);
}

// Each row: the arguments, and the command line that the platform's parser
// (blanks separate, quotes group, \" is a quote, backslashes before a quote
// are halved) turns back into them.
TEST(ProgramArguments, TheCommandLineQuotesWhatWouldNotReadBack) {
  struct Case { std::vector<const char*> argv; const char* line; };
  const Case cases[] = {
      {{"/bin/Larkspur"}, "/bin/Larkspur"},
      {{"/opt/my apps/Larkspur", "a"}, "\"/opt/my apps/Larkspur\" a"},
      {{"prog", "two words", "tab\there"}, "prog \"two words\" \"tab\there\""},
      {{"prog", ""}, "prog \"\""},
      {{"prog", "say \"hi\""}, "prog \"say \\\"hi\\\"\""},
      {{"prog", "C:\\dir\\"}, "prog C:\\dir\\"},               // no quote: backslashes stay
      {{"prog", "end\\ x\\"}, "prog \"end\\ x\\\\\""},       // doubled only before the closing quote
      {{"prog", "a\\\"b"}, "prog \"a\\\\\\\"b\""},           // a backslash then a quote
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    SetArguments(c.argv);
    EXPECT_EQ(GetCommandLineA(), c.line);
  }
  SetArguments({});
}
