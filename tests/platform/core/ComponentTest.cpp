#include "platform/core/Component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Writes what happens to it into a shared log: the notifications it hears,
// Loaded(), and its end with the destroying flags it sees then.
class Probe : public TComponent {
  LARKSPUR_CLASS(Probe, TComponent)

 public:
  Probe(TComponent* owner, const std::string& name, Log& log) : TComponent(owner), log_(log) {
    SetName(name);
  }
  ~Probe() override {
    std::string line = "free " + Name();
    if (!(ComponentState() & csDestroying)) line += " (self not destroying)";
    if (Owner() != nullptr) {
      for (int i = 0; i < Owner()->ComponentCount(); ++i) {
        if (!(Owner()->Components(i)->ComponentState() & csDestroying)) {
          line += " (" + Owner()->Components(i)->Name() + " not destroying)";
        }
      }
    }
    log_.push_back(line);
  }

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    log_.push_back(Name() + (operation == opInsert ? " insert " : " remove ") + component->Name());
  }
  void Loaded() override {
    TComponent::Loaded();
    log_.push_back("loaded " + Name());
  }

 private:
  Log& log_;
};

// Keeps a reference to another component and touches it when it goes: a
// reference that was not dropped in time shows up as a use after free.
class Holder : public TComponent {
  LARKSPUR_CLASS(Holder, TComponent)

 public:
  using TComponent::TComponent;
  ~Holder() override {
    if (ref != nullptr) ref->SetTag(ref->Tag() + 1);
  }
  void Hold(TComponent* target, bool subscribe) {
    ref = target;
    watched = target;
    if (subscribe) target->FreeNotification(this);
  }

  TComponent* ref = nullptr;
  const void* watched = nullptr;
  int heard = 0;  // removals of the watched component heard
  TComponent* freeOnRemoval = nullptr;

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    if (operation != opRemove) return;
    if (component == watched) ++heard;
    if (component == ref) ref = nullptr;
    if (freeOnRemoval != nullptr && freeOnRemoval != component) {
      TComponent* victim = freeOnRemoval;
      freeOnRemoval = nullptr;
      delete victim;
    }
  }
};

}  // namespace

TEST(ComponentOwnership, OwnerFreesWhatItOwnsLastCreatedFirstAllMarkedDestroying) {
  Log log;
  auto* form = new Probe(nullptr, "form", log);
  new Probe(form, "a", log);
  auto* b = new Probe(form, "b", log);
  new Probe(b, "b1", log);
  new Probe(b, "b2", log);
  new Probe(form, "c", log);
  ASSERT_EQ(form->ComponentCount(), 3);
  EXPECT_EQ(form->Components(1), b);
  EXPECT_THROW(form->Components(3), EListError);
  EXPECT_THROW(form->Components(-1), EListError);
  log.clear();

  delete form;
  // A Probe logs its end before its TComponent part tells the others, and is
  // silent from then on. Owned components see the flag on themselves and on
  // the siblings still there; only the one deleted directly has not set it by
  // the time its own destructor body runs.
  EXPECT_EQ(log, (Log{"free form (self not destroying)", "free c", "a remove c", "b remove c",
                      "b1 remove c", "b2 remove c", "free b", "a remove b", "b1 remove b",
                      "b2 remove b", "free b2", "b1 remove b2", "free b1", "free a"}));
}

TEST(ComponentOwnership, InsertAndRemoveAreBroadcastThroughTheOwnersTree) {
  Log log;
  Probe form(nullptr, "form", log);
  Probe other(nullptr, "other", log);
  auto* a = new Probe(&form, "a", log);
  new Probe(a, "a1", log);
  log.clear();

  auto* b = new Probe(&form, "b", log);  // still a TComponent while it is told
  EXPECT_EQ(log, (Log{"form insert ", "a insert ", "a1 insert "}));
  log.clear();

  form.RemoveComponent(b);
  EXPECT_EQ(log, (Log{"form remove b", "a remove b", "a1 remove b", "b remove b"}));
  EXPECT_EQ(b->Owner(), nullptr);
  EXPECT_EQ(form.ComponentCount(), 1);
  log.clear();

  // Inserting into another owner takes the component from the first.
  other.InsertComponent(a);
  EXPECT_EQ(log, (Log{"form remove a", "a remove a", "a1 remove a", "other insert a",
                      "a insert a", "a1 insert a"}));
  EXPECT_EQ(a->Owner(), &other);
  EXPECT_EQ(form.ComponentCount(), 0);

  EXPECT_THROW(a->InsertComponent(&other), EComponentError) << "an owner cannot be owned below itself";
  EXPECT_THROW(a->InsertComponent(a), EComponentError);
  EXPECT_EQ(a->Owner(), &other);
  delete b;
}

TEST(ComponentNames, ValidUniqueIgnoringCaseAndFoundIgnoringCase) {
  TComponent form(nullptr);
  auto* button = new TComponent(&form);
  auto* label = new TComponent(&form);
  button->SetName("btnPlay");
  label->SetName("lbl_Action2");
  EXPECT_EQ(form.FindComponent("BTNPLAY"), button);
  EXPECT_EQ(form.FindComponent("lbl_action2"), label);
  EXPECT_EQ(form.FindComponent("missing"), nullptr);
  EXPECT_EQ(form.FindComponent(""), nullptr);

  for (const char* bad : {"2nd", "has space", "dash-ed", "é"}) {
    EXPECT_THROW(label->SetName(bad), EComponentError) << bad;
    EXPECT_EQ(label->Name(), "lbl_Action2");
  }
  EXPECT_THROW(label->SetName("BtnPlay"), EComponentError);
  label->SetName("LBL_ACTION2");  // its own name in other case is no clash
  EXPECT_EQ(label->Name(), "LBL_ACTION2");

  // Unnamed components never clash; a named stranger must fit in.
  label->SetName("");
  new TComponent(&form);
  EXPECT_EQ(form.ComponentCount(), 3);
  auto* stranger = new TComponent(nullptr);
  stranger->SetName("BTNPLAY");
  EXPECT_THROW(form.InsertComponent(stranger), EComponentError);
  EXPECT_EQ(stranger->Owner(), nullptr);
  delete stranger;
}

TEST(ComponentLoading, EndLoadRunsLoadedOwnerFirstThenWhatItOwns) {
  Log log;
  Probe form(nullptr, "form", log);
  form.BeginLoad();
  auto* a = new Probe(&form, "a", log);
  auto* b = new Probe(&form, "b", log);
  new Probe(b, "b1", log);
  EXPECT_EQ(a->ComponentState(), csLoading | csReading);
  log.clear();

  form.EndLoad();
  EXPECT_EQ(log, (Log{"loaded form", "loaded a", "loaded b", "loaded b1"}));
  EXPECT_EQ(a->ComponentState(), 0u);
  EXPECT_EQ(form.ComponentState(), 0u);
  EXPECT_EQ((new Probe(&form, "late", log))->ComponentState(), 0u);
}

namespace {

enum Place { kInForm, kInOther, kNestedInForm, kNoOwner };
enum Freed { kTargetFirst, kHolderFirst, kWholeForm };

struct LinkCase {
  const char* what;
  Place holderAt, targetAt;
  bool subscribe;
  Freed freed;
};

}  // namespace

// Two components holding each other; the one freed first must be dropped by
// the other, which hears about it exactly once, whatever links them.
TEST(FreeNotification, ReferencesAreDroppedOnceWhateverTheOrderAndLink) {
  const LinkCase cases[] = {
      {"across owners, target freed", kInOther, kInForm, true, kTargetFirst},
      {"across owners, holder freed", kInOther, kInForm, true, kHolderFirst},
      {"across owners, form freed", kInOther, kInForm, true, kWholeForm},
      {"no owners", kNoOwner, kNoOwner, true, kTargetFirst},
      {"no owners, holder freed", kNoOwner, kNoOwner, true, kHolderFirst},
      {"same owner, broadcast only", kInForm, kInForm, false, kTargetFirst},
      {"same owner, broadcast only, holder freed", kInForm, kInForm, false, kHolderFirst},
      {"same owner, linked and broadcast", kInForm, kInForm, true, kTargetFirst},
      {"same owner, form freed, target made last", kInForm, kInForm, false, kWholeForm},
      {"nested, broadcast only", kNestedInForm, kInForm, false, kTargetFirst},
      {"nested, linked and broadcast", kNestedInForm, kInForm, true, kTargetFirst},
      {"nested, linked, holder freed", kNestedInForm, kInForm, true, kHolderFirst},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto* form = new TComponent(nullptr);
    auto* other = new TComponent(nullptr);
    auto* nest = new TComponent(form);
    auto place = [&](Place p) -> TComponent* {
      switch (p) {
        case kInForm: return form;
        case kInOther: return other;
        case kNestedInForm: return nest;
        case kNoOwner: return nullptr;
      }
      return nullptr;
    };
    auto* holder = new Holder(place(c.holderAt));
    auto* target = new Holder(place(c.targetAt));
    holder->Hold(target, c.subscribe);
    target->Hold(holder, false);

    Holder* survivor = nullptr;
    switch (c.freed) {
      case kTargetFirst: delete target; survivor = holder; target = nullptr; break;
      case kHolderFirst: delete holder; survivor = target; holder = nullptr; break;
      case kWholeForm:
        delete form;
        form = nest = nullptr;
        // Made later, the target went first; the holder may have gone with it.
        survivor = c.holderAt == kInForm ? nullptr : holder;
        holder = target = nullptr;
        break;
    }
    if (survivor != nullptr) {
      EXPECT_EQ(survivor->ref, nullptr);
      EXPECT_EQ(survivor->heard, 1);
    }
    auto freeIfUnowned = [](Holder* h) { if (h != nullptr && h->Owner() == nullptr) delete h; };
    freeIfUnowned(holder);
    freeIfUnowned(target);
    delete form;
    delete other;
  }
}

TEST(FreeNotification, HandlersMayFreeOtherComponentsWhileTheNewsSpreads) {
  auto* form = new TComponent(nullptr);
  auto* target = new TComponent(form);
  auto* first = new Holder(form);
  auto* victim = new Holder(form);
  auto* last = new Holder(form);
  first->Hold(target, true);
  last->Hold(target, false);
  victim->Hold(target, false);
  first->freeOnRemoval = victim;  // freed before the broadcast reaches it

  delete target;
  EXPECT_EQ(first->ref, nullptr);
  EXPECT_EQ(last->ref, nullptr);
  EXPECT_EQ(last->heard, 1);
  EXPECT_EQ(form->ComponentCount(), 2);  // first, last
  delete form;
}

TEST(FreeNotification, RemoveFreeNotificationUnlinksBothWays) {
  auto* a = new Holder(nullptr);
  auto* b = new Holder(nullptr);
  a->Hold(b, true);
  b->Hold(a, false);
  a->FreeNotification(b);  // asking twice changes nothing
  a->RemoveFreeNotification(b);
  a->ref = b->ref = nullptr;
  delete b;
  EXPECT_EQ(a->heard, 0);
  delete a;
}
