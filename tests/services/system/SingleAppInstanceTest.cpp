/*
 * Tests the single-instance component: the first three tests start probe processes that share a
 * marker, and the rest drive TSingleAppInstance inside this process. The fixture resets the
 * component's process-wide state, the application and the main loop both before and after each
 * test, because a process that has once held a marker refuses any later claim. Loaded builds a
 * component between BeginLoad and EndLoad, so it acts at EndLoad just as one read from a stored
 * form would. owners_ keeps those owners alive until the fixture ends.
 */
#include "services/SingleAppInstance.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/MessageLoop.h"
#include "platform/system/InstanceMarker.h"
#include "platform/ui/Forms.h"
#include "tests/services/system/ProbeProcess.h"

namespace {

// The process id keeps markers apart when several test runs share one user.
std::string UniqueMarker(const char* what) { return std::string("svc-") + what + "-" + std::to_string(::getpid()); }

// True when nobody of ours holds the marker (it is claimed and let go again).
bool MarkerIsFree(const std::string& marker) {
  TInstanceMarker probe;
  // mcFirst means the probe itself became the first claimant, so no one else held the marker.
  return probe.Claim(marker) == mcFirst;
}

class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without this, a marker claimed in an earlier test would make every later component in this
    // process refuse to act.
    TSingleAppInstance::ResetProcessForTests();
    Application->ResetForTests();
    MainLoop().Reset();
  }
  void TearDown() override {
    TSingleAppInstance::ResetProcessForTests();
    Application->ResetForTests();
    MainLoop().Reset();
  }

  // A component loaded with its owner, as one read from a stored form.
  TSingleAppInstance* Loaded(const std::string& marker, const TSecondInstanceEvent& onSecond = nullptr) {
    // The component is created with this owner and is not deleted here, so the owner must outlive
    // the test.
    auto owner = std::make_unique<TComponent>(nullptr);
    owner->BeginLoad();
    auto* instance = new TSingleAppInstance(owner.get());
    instance->SetMarker(marker);
    // Off by default here, so in-process second instances hand nothing over unless a test asks for
    // it.
    instance->PassCommandLine = false;
    instance->OnSecondInstance = onSecond;
    // EndLoad is where the component acts: it claims the marker, or it reports a second instance
    // through onSecond.
    owner->EndLoad();
    owners_.push_back(std::move(owner));
    return instance;
  }

  std::vector<std::unique_ptr<TComponent>> owners_;
};

}  // namespace

// ---- two processes ----------------------------------------------------------------------

TEST(SingleInstanceProcesses, TheSecondStartFindsTheFirstUntilItIsKilled) {
  const std::string marker = UniqueMarker("kill");
  TProbeProcess first({marker});
  ASSERT_EQ(first.NextLine(), "first");
  TProbeProcess second({marker});
  EXPECT_EQ(second.NextLine(), "second");
  // A probe that finds itself second ends with exit status 3.
  EXPECT_EQ(second.Wait(), 3);
  // SIGKILL runs no cleanup, so the next start can only become first if the marker is freed when
  // the holding process dies.
  first.Kill();  // SIGKILL: nothing of its own runs
  // With --hold 0 the probe ends at once after claiming, with status 0.
  TProbeProcess next({marker, "--hold", "0"});
  EXPECT_EQ(next.NextLine(), "first");
  EXPECT_EQ(next.Wait(), 0);
}

TEST(SingleInstanceProcesses, TheSecondHandsItsWholeCommandLineToTheFirst) {
  const std::string marker = UniqueMarker("pass");
  TProbeProcess first({marker});
  ASSERT_EQ(first.NextLine(), "first");
  TProbeProcess second({marker, "--pass", "two words", "say \"hi\"", "a;b $(x)"});
  EXPECT_EQ(second.NextLine(), "second");
  EXPECT_EQ(second.Wait(), 3);
  // Arguments holding spaces or quotes arrive in double quotes, with inner quotes escaped by a
  // backslash: say "hi" becomes "say \"hi\"".
  const std::string line = std::string(INSTANCE_PROBE) + " " + marker + " --pass \"two words\" \"say \\\"hi\\\"\" \"a;b $(x)\"";
  // The count includes the terminating zero the second sent.
  EXPECT_EQ(first.NextLine(), "received " + std::to_string(line.size() + 1) + " " + line);
}

TEST(SingleInstanceProcesses, WithoutPassCommandLineTheFirstHearsNothing) {
  const std::string marker = UniqueMarker("quiet");
  TProbeProcess first({marker});
  ASSERT_EQ(first.NextLine(), "first");
  TProbeProcess second({marker});
  EXPECT_EQ(second.NextLine(), "second");
  EXPECT_EQ(second.Wait(), 3);
  // NextLine(500) gives up after 500 ms and yields an empty line.
  EXPECT_EQ(first.NextLine(500), "");
}

// ---- the component's rules ------------------------------------------------------------

TEST_F(SingleInstanceTest, OneBuiltInCodeStartsDisabledAndHoldsNothing) {
  const std::string marker = UniqueMarker("code");
  // A component built in code is not loaded, so it stays disabled and claims nothing until
  // SetEnabled(true).
  TSingleAppInstance instance(nullptr);
  instance.SetMarker(marker);
  EXPECT_FALSE(instance.Enabled());
  EXPECT_TRUE(instance.PassCommandLine);
  EXPECT_TRUE(MarkerIsFree(marker));
  instance.SetEnabled(true);  // now it acts
  EXPECT_FALSE(MarkerIsFree(marker));
}

TEST_F(SingleInstanceTest, OnlyOneComponentOfAProcessHoldsAMarker) {
  const std::string marker = UniqueMarker("one");
  TSingleAppInstance* first = Loaded(marker);
  EXPECT_TRUE(first->Enabled());
  EXPECT_FALSE(MarkerIsFree(marker));
  int seconds = 0;
  // A different marker is refused as well, because this process already holds one.
  TSingleAppInstance* other = Loaded(marker + "-other", [&](TObject*, bool&) { ++seconds; });
  EXPECT_FALSE(other->Enabled());  // switched itself off when loaded
  other->SetEnabled(true);
  EXPECT_FALSE(other->Enabled());
  EXPECT_TRUE(MarkerIsFree(marker + "-other"));
  EXPECT_EQ(seconds, 0);

  first->SetEnabled(false);  // gives the marker up
  EXPECT_TRUE(MarkerIsFree(marker));
  first->SetEnabled(true);   // but the process did hold one: refused
  EXPECT_FALSE(first->Enabled());
  EXPECT_TRUE(MarkerIsFree(marker));
}

TEST_F(SingleInstanceTest, ASecondInstanceIsToldAndTerminatesUnlessItObjects) {
  const std::string marker = UniqueMarker("second");
  TInstanceMarker firstProcess;  // holds the marker as another instance of this user would
  ASSERT_EQ(firstProcess.Claim(marker), mcFirst);

  bool shutDownOffered = false;
  // shutDown arrives as true; the handler leaves it that way, so the application is terminated.
  Loaded(marker, [&](TObject*, bool& shutDown) { shutDownOffered = shutDown; });
  EXPECT_TRUE(shutDownOffered);
  EXPECT_TRUE(Application->Terminated());

  Application->ResetForTests();
  MainLoop().Reset();
  // Setting shutDown to false keeps the application running.
  TSingleAppInstance* stays = Loaded(marker, [](TObject*, bool& shutDown) { shutDown = false; });
  EXPECT_FALSE(Application->Terminated());
  // Not a first instance: a later component may still try.
  firstProcess.Release();
  stays->SetEnabled(false);
  TSingleAppInstance* later = Loaded(marker);
  EXPECT_TRUE(later->Enabled());
  EXPECT_FALSE(MarkerIsFree(marker));
}

TEST_F(SingleInstanceTest, AMarkerWithABackslashIsRefused) {
  TSingleAppInstance instance(nullptr);
  instance.SetMarker("good");
  try {
    instance.SetMarker("bad\\marker");
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "A marker may not contain the '\\' character");
  }
  EXPECT_EQ(instance.Marker(), "good");
  // Both '/' and '\' become '_' and spaces are kept.
  EXPECT_EQ(TSingleAppInstance::TranslateSlashes("/opt/lark spur\\x/Larkspur"), "_opt_lark spur_x_Larkspur");
}

TEST_F(SingleInstanceTest, AnEmptyMarkerBecomesTheProgramPath) {
  TSingleAppInstance* instance = Loaded("");
  EXPECT_EQ(instance->Marker(), TSingleAppInstance::TranslateSlashes(GetProgramPath()));
  EXPECT_EQ(instance->Marker().find('/'), std::string::npos);
  EXPECT_FALSE(MarkerIsFree(instance->Marker()));
}

TEST_F(SingleInstanceTest, TheFirstReceivesWhatASecondHandsOver) {
  const std::string marker = UniqueMarker("receive");
  TSingleAppInstance* first = Loaded(marker);
  std::vector<std::string> received;
  std::vector<size_t> sizes;
  first->OnReceiveCommandLine = [&](TObject* sender, const char* commandLine) {
    EXPECT_EQ(sender, first);
    received.push_back(commandLine != nullptr ? commandLine : "null");
    sizes.push_back(first->ReceivedSize());
  };
  // A sender that forgets the terminating zero still gives a terminated text.
  bool acknowledged[2] = {false, false};
  std::thread second([&] {
    // A size of 0 sends no terminating zero, yet the text arrives terminated. Its length is 10
    // (prog, a space, then "a b" with its quotes). An empty text reaches the handler as a null
    // pointer with ReceivedSize 0.
    acknowledged[0] = HandOverToInstance(marker, 0, "prog \"a b\"");
    acknowledged[1] = HandOverToInstance(marker, 0, "");
  });
  // Handovers are delivered through the main loop, so the loop has to run here while the thread
  // waits for its acknowledgements, and the thread is joined only afterwards.
  MainLoop().RunUntil([&] { return received.size() == 2; });
  second.join();
  EXPECT_EQ(received, (std::vector<std::string>{"prog \"a b\"", "null"}));
  EXPECT_EQ(sizes, (std::vector<size_t>{10, 0}));
  EXPECT_TRUE(acknowledged[0]);
  EXPECT_TRUE(acknowledged[1]);
}
