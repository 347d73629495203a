// Ending the program by SIGTERM, SIGINT or SIGHUP: the modal forms close
// from the innermost out, each through its own close handling, then the
// main form as by its Close.
#include <signal.h>

#include "platform/core/TerminationSignals.h"
#include "tests/platform/ui/TestControls.h"

namespace {

class SignalCloseTest : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    BlockTerminationSignals();
  }
  void TearDown() override {
    dialogs_.clear();
    MainLoop().Reset();
    ControlFixture::TearDown();
    // The test program ends by these signals again (a time-out's SIGTERM).
    sigset_t set;
    sigemptyset(&set);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&set, signal);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  }

  // A form whose close query and close are logged; refusals says how many
  // queries it answers with no.
  template <class T>
  void Logged(T* f, const std::string& name, int refusals = 0) {
    f->SetBorderStyle(bsNone);
    f->SetBounds(10, 10, 100, 100);
    f->OnCloseQuery = [this, name, refusals, asked = 0](TObject*, bool& canClose) mutable {
      log.push_back("query " + name);
      canClose = ++asked > refusals;
    };
    f->OnClose = [this, name](TObject*, TCloseAction&) { log.push_back("close " + name); };
  }
  TForm* Dialog(const std::string& name, int refusals = 0) {
    dialogs_.push_back(std::make_unique<TForm>(nullptr));
    Logged(dialogs_.back().get(), name, refusals);
    return dialogs_.back().get();
  }
  // Shows the dialog modally from a later turn of the loop, and inside it
  // runs then().
  void ShowLater(TForm* dialog, const std::string& name, std::function<void()> then) {
    dialog->OnShow = [then](TObject*) { MainLoop().Post(then); };
    MainLoop().Post([this, dialog, name] {
      const TModalResult result = dialog->ShowModal();
      log.push_back(name + " returned " + std::to_string(result));
    });
  }
  // Runs work once, ms milliseconds from now: long after what is posted
  // and the close's own timer.
  static void After(uint32_t ms, std::function<void()> work) {
    auto id = std::make_shared<TTimerId>(0);
    *id = MainLoop().SetTimer(ms, [id, work] {
      MainLoop().KillTimer(*id);
      work();
    });
  }
  void RunUntilTerminated() {
    // A close that never comes fails rather than hangs.
    const TTimerId stuck = MainLoop().SetTimer(5000, [] {
      ADD_FAILURE() << "the program did not end";
      Application->Terminate();
    });
    while (!Application->Terminated()) Application->HandleMessage();
    MainLoop().KillTimer(stuck);
  }

  TForm* mainForm_ = nullptr;  // owned by the application
  std::vector<std::unique_ptr<TForm>> dialogs_;
};

class EachSignalClose : public SignalCloseTest, public ::testing::WithParamInterface<int> {};

TEST_P(EachSignalClose, ClosesTheModalFormsFromTheTopThenTheMainForm) {
  const int signal = GetParam();
  Application->CreateForm(mainForm_);
  Logged(mainForm_, "Main");
  mainForm_->Show();
  TForm* outer = Dialog("Outer");
  TForm* inner = Dialog("Inner");
  ShowLater(outer, "Outer", [&] {
    ShowLater(inner, "Inner", [signal] { raise(signal); });
  });
  RunUntilTerminated();
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(log, (std::vector<std::string>{"query Inner", "close Inner", "Inner returned 2", "query Outer",
                                           "close Outer", "Outer returned 2", "query Main", "close Main"}));
}

INSTANTIATE_TEST_SUITE_P(TermIntHup, EachSignalClose, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

TEST_F(SignalCloseTest, AFormThatRefusesKeepsTheProgramUpUntilTheNextSignal) {
  Application->CreateForm(mainForm_);
  Logged(mainForm_, "Main");
  mainForm_->Show();
  TForm* dialog = Dialog("Dialog", 1);
  auto query = dialog->OnCloseQuery;
  dialog->OnCloseQuery = [&, query, first = true](TObject* sender, bool& canClose) mutable {
    query(sender, canClose);
    if (!std::exchange(first, false)) return;
    // Once the refusal is known nothing else is asked; a new signal asks again.
    After(30, [&] {
      EXPECT_TRUE(dialog->Modal());
      EXPECT_FALSE(Application->Terminated());
      log.push_back("again");
      raise(SIGTERM);
    });
  };
  ShowLater(dialog, "Dialog", [] { raise(SIGTERM); });
  RunUntilTerminated();
  EXPECT_EQ(log, (std::vector<std::string>{"query Dialog", "again", "query Dialog", "close Dialog",
                                           "Dialog returned 2", "query Main", "close Main"}));
}

// A refusal ends the signal's close: when the user closes the form later,
// the main form is not closed after it.
TEST_F(SignalCloseTest, AfterARefusalTheUsersOwnCloseOfTheFormLeavesTheProgramUp) {
  Application->CreateForm(mainForm_);
  Logged(mainForm_, "Main");
  mainForm_->Show();
  TForm* dialog = Dialog("Dialog", 1);
  ShowLater(dialog, "Dialog", [&] {
    raise(SIGTERM);
    After(30, [&] { dialog->SetModalResult(mrOk); });  // the user's OK
  });
  After(100, [&] {
    log.push_back("still up");
    Application->Terminate();
  });
  RunUntilTerminated();
  // The second query is the user's close, which the form lets pass.
  EXPECT_EQ(log, (std::vector<std::string>{"query Dialog", "query Dialog", "close Dialog", "Dialog returned 1",
                                           "still up"}));
}

TEST_F(SignalCloseTest, WithoutAShownWindowTheProgramJustEnds) {
  raise(SIGINT);
  RunUntilTerminated();
  EXPECT_TRUE(Application->Terminated());

  // A main form made but not shown yet (a splash still up) is not closed.
  MainLoop().ClearTerminated();
  Application->CreateForm(mainForm_);
  Logged(mainForm_, "Main");
  raise(SIGHUP);
  RunUntilTerminated();
  EXPECT_TRUE(Application->Terminated());
  EXPECT_TRUE(log.empty());
}

}  // namespace
