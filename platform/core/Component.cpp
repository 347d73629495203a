/*
 * Keeps an owner tree in vectors and mutual free-notification links in partners_. When a component
 * is freed, partners hear first and record its serial in toldEndOf_, so the owner tree's broadcast
 * skips them. Handlers may free or move components during any notification. Every walk over the
 * tree therefore copies the list first and checks membership before visiting. Loading flags pass
 * from owner to inserted component, and EndLoad clears them tree-wide before running Loaded.
 */
#include "platform/core/Component.h"

#include <algorithm>
#include <atomic>

#include "platform/core/Properties.h"
#include "platform/core/SysUtils.h"

namespace {

// Starts at 1, so the 0 in a fresh toldEndOf_ matches no component.
std::atomic<std::uint64_t> nextSerial{1};

// ASCII letters only; bytes above 127 are rejected.
bool IsIdentifierStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsValidIdentifier(const std::string& name) {
  if (name.empty() || !IsIdentifierStart(name[0])) return false;
  return std::all_of(name.begin() + 1, name.end(),
                     [](char c) { return IsIdentifierStart(c) || (c >= '0' && c <= '9'); });
}

bool Contains(const std::vector<TComponent*>& list, const TComponent* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

void Erase(std::vector<TComponent*>& list, const TComponent* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

}  // namespace

TComponent::TComponent(TComponent* owner) : serial_(nextSerial.fetch_add(1)) {
  // Runs before any derived constructor, hence the warning in the header about opInsert from the
  // constructor.
  if (owner != nullptr) owner->InsertComponent(this);
}

// The order matters: partners hear first, then the owner's tree (leaving out
// the partners that already know), then what this component owns is freed,
// last created first. Partners linked while that happened hear last.
TComponent::~TComponent() {
  // Flags the whole subtree before anyone is notified, so handlers already see csDestroying.
  Destroying();
  TellPartners();
  // Partners told above have toldEndOf_ == serial_ and are skipped in this broadcast.
  if (owner_ != nullptr) owner_->Detach(this);
  while (!components_.empty()) delete components_.back();
  // Tells partners linked while the owned components were being freed.
  TellPartners();
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount()) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  }
  return components_[static_cast<size_t>(index)];
}

TComponent* TComponent::FindComponent(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (TComponent* c : components_) {
    if (SameText(c->name_, name)) return c;
  }
  return nullptr;
}

void TComponent::SetName(const std::string& name) {
  // A change of case alone passes, as ValidateName skips this component.
  if (name == name_) return;
  if (!name.empty() && !IsValidIdentifier(name)) {
    throw EComponentError("'" + name + "' is not a valid component name");
  }
  if (owner_ != nullptr) owner_->ValidateName(name, this);
  name_ = name;
}

void TComponent::ValidateName(const std::string& name, const TComponent* except) const {
  if (name.empty()) return;
  for (const TComponent* c : components_) {
    if (c != except && SameText(c->name_, name)) {
      throw EComponentError("A component named " + name + " already exists");
    }
  }
}

void TComponent::InsertComponent(TComponent* component) {
  if (component == nullptr || component->owner_ == this) return;
  // Walks up from this: if B is owned by A, B->InsertComponent(A) meets A and throws.
  for (const TComponent* o = this; o != nullptr; o = o->owner_) {
    if (o == component) throw EComponentError("A component cannot own itself");
  }
  ValidateName(component->name_, nullptr);
  if (component->owner_ != nullptr) component->owner_->RemoveComponent(component);
  components_.push_back(component);
  component->owner_ = this;
  // An inserted component joins a load in progress, so EndLoad reaches it.
  component->state_ |= state_ & (csLoading | csReading);
  NotifyTree(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  if (component != nullptr && component->owner_ == this) Detach(component);
}

void TComponent::Detach(TComponent* component) {
  NotifyTree(component, opRemove);
  // A handler may have moved or freed it meanwhile; then it is no longer ours.
  auto it = std::find(components_.begin(), components_.end(), component);
  // Nothing further to do once it has left this list during the notification.
  if (it == components_.end()) return;
  components_.erase(it);
  component->owner_ = nullptr;
}

void TComponent::NotifyTree(TComponent* subject, TOperation operation) {
  const bool removal = operation == opRemove;
  // Drops the link with the subject first, so TellPartners cannot tell this component again. It is
  // not told here if it already heard as a partner.
  if (removal) Unlink(subject);
  if (!removal || toldEndOf_ != subject->serial_) Notification(subject, operation);
  // Handlers may free or move components: only those still owned here are
  // reached, and only once.
  const std::vector<TComponent*> snapshot = components_;
  for (TComponent* c : snapshot) {
    if (Contains(components_, c)) c->NotifyTree(subject, operation);
  }
}

void TComponent::FreeNotification(TComponent* component) {
  if (component == nullptr || component == this || Contains(partners_, component)) return;
  partners_.push_back(component);
  component->partners_.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  if (component != nullptr) Unlink(component);
}

void TComponent::Unlink(TComponent* component) {
  auto it = std::find(partners_.begin(), partners_.end(), component);
  if (it == partners_.end()) return;
  partners_.erase(it);
  Erase(component->partners_, this);
}

void TComponent::TellPartners() {
  // A while loop, not a range-for, since handlers may link new partners; each partner is unlinked
  // before it hears.
  while (!partners_.empty()) {
    TComponent* partner = partners_.back();
    partners_.pop_back();
    Erase(partner->partners_, this);
    partner->toldEndOf_ = serial_;
    partner->Notification(this, opRemove);
  }
}

void TComponent::Destroying() {
  // Stops a second walk when a derived destructor already called it.
  if (state_ & csDestroying) return;
  state_ |= csDestroying;
  for (TComponent* c : components_) c->Destroying();
}

void TComponent::BeginLoad() { state_ |= csLoading | csReading; }

void TComponent::EndLoad() {
  ClearReading();
  RunLoaded();
}

void TComponent::ClearReading() {
  state_ &= ~csReading;
  for (TComponent* c : components_) c->ClearReading();
}

void TComponent::RunLoaded() {
  // Cleared here as well, for overrides of Loaded that skip the base.
  if (state_ & csLoading) {
    Loaded();
    state_ &= ~csLoading;
  }
  const std::vector<TComponent*> snapshot = components_;
  for (TComponent* c : snapshot) {
    if (Contains(components_, c)) c->RunLoaded();
  }
}

void TComponent::Publish(TPublisher& p) {
  p.String("Name", &TComponent::Name, &TComponent::SetName);
  p.Integer("Tag", &TComponent::Tag, &TComponent::SetTag, "NativeInt");
}

void TComponent::Notification(TComponent*, TOperation) {}

void TComponent::Loaded() { state_ &= ~csLoading; }
