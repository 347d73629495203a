// Components: objects with an owner, a name, and notifications when other
// components come and go.
//
// Ownership. A component created with an owner is inserted into the owner's
// list of components; the owner frees what it owns, last created first, when
// it is freed itself. Components live on the heap and are freed with delete
// (delete of a null pointer does nothing).
//
// Notifications. Notification(component, operation) is how a component learns
// that another one was inserted into or removed from an owner, or is being
// freed, so that it can drop its references to it:
//  - when a component is inserted into or removed from an owner (removal
//    includes being freed), the owner is told, and then every component the
//    owner owns, depth first in creation order;
//  - A->FreeNotification(B) links A and B: when either of them is freed, the
//    other is told opRemove with it. This reaches across owners.
// Each component hears about the removal of another at most once, and nobody
// is told anything about a component after its memory is gone.
//
// During a notification sent while a component is still being constructed
// (opInsert from the constructor) or already being destroyed, that component
// is only a TComponent as far as C++ is concerned: compare its pointer, do not
// ask it for more.
//
// Everything here belongs to the UI thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Object.h"

class EComponentError : public Exception {
 public:
  using Exception::Exception;
};

enum TOperation { opInsert, opRemove };

// Flags of TComponent::ComponentState().
enum TComponentStateFlag : unsigned {
  csLoading = 1u << 0,     // being built; Loaded() has not run yet
  csReading = 1u << 1,     // its properties are being set while it is built
  csDestroying = 1u << 2,  // being freed, or its owner is
};
using TComponentState = unsigned;

class TComponent : public TPersistent {
  LARKSPUR_CLASS(TComponent, TPersistent)

 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }

  // The name is empty or a valid identifier (a letter or '_', then letters,
  // digits and '_'), unique among the owner's components without regard to
  // case; otherwise EComponentError is raised and the name stays as it was.
  const std::string& Name() const { return name_; }
  virtual void SetName(const std::string& name);

  std::intptr_t Tag() const { return tag_; }
  void SetTag(std::intptr_t tag) { tag_ = tag; }

  // The components this one owns, in creation order. Components(i) raises
  // EListError for an index out of range.
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const;
  // The owned component with that name, case ignored; null when there is none
  // or the name is empty.
  TComponent* FindComponent(const std::string& name) const;

  // Makes this the owner of component (taking it from its previous owner);
  // raises EComponentError when its name is taken here or when it would come
  // to own itself.
  void InsertComponent(TComponent* component);
  // Takes component out of this owner's list; it is then owned by nobody.
  void RemoveComponent(TComponent* component);

  TComponentState ComponentState() const { return state_; }

  // Asks to be told (Notification with opRemove) when component is freed; it
  // is told in turn when this one is freed. Asking twice changes nothing.
  void FreeNotification(TComponent* component);
  // Undoes FreeNotification, in both directions.
  void RemoveFreeNotification(TComponent* component);

  // Marks this component and everything it owns csDestroying. The destructor
  // does it; a derived destructor whose work must already see the flag calls
  // it first.
  void Destroying();

  // Building in code what the class library would read from a stored form:
  // BeginLoad marks this component csLoading and csReading, and so is every
  // component inserted below it until EndLoad. EndLoad clears csReading and
  // then runs Loaded() on each of them that is still loading, this one first,
  // then what it owns, depth first in creation order.
  void BeginLoad();
  void EndLoad();

 protected:
  // Publishes Name and Tag.
  static void Publish(TPublisher& p);

  // Called as described at the top of this file. The default does nothing;
  // an override drops its references to component on opRemove.
  virtual void Notification(TComponent* component, TOperation operation);
  // Runs once the component has been built; clears csLoading.
  virtual void Loaded();

 private:
  // Tells this component and, depth first, everything it owns; on opRemove
  // their free-notification links with subject are dropped too.
  void NotifyTree(TComponent* subject, TOperation operation);
  // Unlinks every free-notification partner and tells each one opRemove.
  void TellPartners();
  void Unlink(TComponent* component);
  // Tells the tree that component leaves, then takes it out of the list.
  void Detach(TComponent* component);
  void ValidateName(const std::string& name, const TComponent* except) const;
  void ClearReading();
  void RunLoaded();

  TComponent* owner_ = nullptr;
  std::string name_;
  std::intptr_t tag_ = 0;
  TComponentState state_ = 0;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> partners_;  // free-notification links, mutual
  // Never reused, unlike addresses: lets a partner that was told about this
  // component's end be left out of the owner's broadcast of the same news.
  std::uint64_t serial_;
  std::uint64_t toldEndOf_ = 0;
};
