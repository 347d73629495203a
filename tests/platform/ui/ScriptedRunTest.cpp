// The window system's hook for input scripts: it starts the script through
// the starter a program registers, and a program without one refuses a
// script rather than run unscripted while its caller waits for the script.
#include "platform/ui/ScriptedRun.h"

#include "tests/support/TestSupport.h"

namespace {

using testsupport::TScopedEnv;

int gStarts = 0;
void CountStart() { ++gStarts; }

TEST(ScriptedRun, StartsThroughTheRegisteredStarter) {
  TScopedEnv script("LARKSPUR_INPUT_SCRIPT", "never-read.script");
  gStarts = 0;
  SetInputScriptStarter(CountStart);
  StartInputScript();
  SetInputScriptStarter(nullptr);
  EXPECT_EQ(gStarts, 1);
}

TEST(ScriptedRun, AProgramWithoutAStarterRefusesAScript) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  {
    TScopedEnv none("LARKSPUR_INPUT_SCRIPT", "");
    StartInputScript();  // nothing asked, nothing to refuse
  }
  TScopedEnv script("LARKSPUR_INPUT_SCRIPT", "drive.script");
  EXPECT_EXIT(StartInputScript(), testing::ExitedWithCode(2),
              "input script: drive.script, this program is built without input scripts");
}

}  // namespace
