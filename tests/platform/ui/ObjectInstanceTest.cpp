// Object instances: window procedures made of handlers.
#include "tests/platform/ui/WindowFixture.h"

namespace {

using ObjectInstanceTest = WindowFixture;

TEST_F(ObjectInstanceTest, ObjectInstancesRunOutLoudly) {
  std::vector<WNDPROC> taken;
  // Instances are taken until MakeObjectInstance throws EOutOfResources; at least 64 must be
  // handed out first, and freeing them all must let a new one be made.
  EXPECT_THROW(
      {
        for (;;) taken.push_back(MakeObjectInstance([](TMessage&) {}));
      },
      EOutOfResources);
  EXPECT_GE(taken.size(), 64u);
  for (WNDPROC p : taken) FreeObjectInstance(p);
  WNDPROC again = MakeObjectInstance([](TMessage&) {});
  EXPECT_NE(again, nullptr);
  FreeObjectInstance(again);
}

}  // namespace
