/*
 * Builds each class's published property list on first use, then reads and writes properties
 * through that list, either by name or by TPropInfo. A class's list starts as a copy of its
 * parent's list, and then its own Publish puts its entries into it. The typed getters and setters
 * check the property's kind before calling its get_ or set_. Write also checks that the value's
 * variant alternative suits that kind, so a mismatch raises EPropertyError.
 */
#include "platform/core/Properties.h"

#include "platform/core/SysUtils.h"

namespace {

// Sets of kinds, one bit a kind.
constexpr unsigned Kinds(TTypeKind kind) { return 1u << kind; }
// Integer, enumeration, boolean and set properties are all read and written through the ordinal
// accessors.
constexpr unsigned kOrdinalKinds =
    Kinds(tkInteger) | Kinds(tkEnumeration) | Kinds(tkBoolean) | Kinds(tkSet);

// The alternative of TPropInfo::Value that carries each kind.
size_t ValueIndex(TTypeKind kind) {
  // Every kind not listed here, the ordinal kinds among them, maps to alternative 0.
  switch (kind) {
    case tkFloat: return 1;
    case tkString: return 2;
    case tkClass: return 3;
    case tkMethod: return 4;
    default: return 0;
  }
}

const TPropInfo* Checked(const TPropInfo* info, unsigned kinds) {
  if (info == nullptr) throw EPropertyError("No property given");
  // Kinds(info->Kind()) is a single bit, so the AND is zero when that kind is not in the allowed
  // set, as for tkFloat against kOrdinalKinds.
  if (!(Kinds(info->Kind()) & kinds)) throw EPropertyError("Invalid property type: " + info->Name());
  return info;
}

// Unlike GetPropInfo, which returns nullptr, this throws when the property is missing; for a null
// object the message starts with "nil".
const TPropInfo* Named(TObject* object, std::string_view name) {
  const TPropInfo* info = GetPropInfo(object, name);
  if (info == nullptr) {
    throw EPropertyError((object != nullptr ? object->ClassName() : std::string("nil")) +
                         " has no published property " + std::string(name));
  }
  return info;
}

}  // namespace

const TPropList& TMetaClass::PublishedProperties() const {
  // The first caller on any thread builds the list while other callers wait. If the build throws,
  // the flag stays unset and the next call tries again.
  std::call_once(built_, [this] { BuildProperties(); });
  return properties_;
}

void TMetaClass::BuildProperties() const {
  // The recursive call builds the parent's list first, so ancestors' properties stay at the front.
  if (parent_ != nullptr) properties_ = parent_->PublishedProperties();
  // A class without a Publish of its own sees its parent's through the macro.
  const bool ownPublish = publish_ != nullptr && (parent_ == nullptr || publish_ != parent_->publish_);
  if (ownPublish) {
    TPublisher publisher(properties_);
    publish_(publisher);
  }
}

void TPublisher::Put(const TPropInfo* info) {
  for (const TPropInfo*& existing : list_) {
    // Names are compared by SameText, so a property that is declared again, whatever its letter
    // case, replaces the inherited entry at the inherited position instead of being appended.
    if (SameText(existing->Name(), info->Name())) {
      existing = info;
      return;
    }
  }
  list_.push_back(info);
}

TPropInfo::Value TPropInfo::Read(TObject* object) const { return get_(object, *this); }

void TPropInfo::Write(TObject* object, Value value) const {
  if (!set_) throw EPropertyError("Property " + name_ + " is read-only");
  // ValueIndex gives the one alternative the kind accepts: a double written to a string property
  // stops here.
  if (value.index() != ValueIndex(kind_)) throw EPropertyError("Invalid property type: " + name_);
  set_(object, std::move(value), *this);
}

const TPropList& GetPropList(TClass cls) { return cls->PublishedProperties(); }

const TPropList& GetPropList(const TObject* object) { return GetPropList(object->ClassType()); }

const TPropInfo* GetPropInfo(TClass cls, std::string_view name) {
  for (const TPropInfo* info : GetPropList(cls)) {
    // Put never keeps two entries whose names match by SameText, so at most one entry can match
    // here.
    if (SameText(info->Name(), name)) return info;
  }
  return nullptr;
}

const TPropInfo* GetPropInfo(const TObject* object, std::string_view name) {
  return object != nullptr ? GetPropInfo(object->ClassType(), name) : nullptr;
}

std::string GetStrProp(TObject* object, const TPropInfo* info) {
  return std::get<std::string>(Checked(info, Kinds(tkString))->Read(object));
}
std::string GetStrProp(TObject* object, std::string_view name) {
  return GetStrProp(object, Named(object, name));
}
void SetStrProp(TObject* object, const TPropInfo* info, const std::string& value) {
  Checked(info, Kinds(tkString))->Write(object, value);
}
void SetStrProp(TObject* object, std::string_view name, const std::string& value) {
  SetStrProp(object, Named(object, name), value);
}

std::int64_t GetOrdProp(TObject* object, const TPropInfo* info) {
  return std::get<std::int64_t>(Checked(info, kOrdinalKinds)->Read(object));
}
std::int64_t GetOrdProp(TObject* object, std::string_view name) {
  return GetOrdProp(object, Named(object, name));
}
void SetOrdProp(TObject* object, const TPropInfo* info, std::int64_t value) {
  Checked(info, kOrdinalKinds)->Write(object, value);
}
void SetOrdProp(TObject* object, std::string_view name, std::int64_t value) {
  SetOrdProp(object, Named(object, name), value);
}

double GetFloatProp(TObject* object, const TPropInfo* info) {
  return std::get<double>(Checked(info, Kinds(tkFloat))->Read(object));
}
double GetFloatProp(TObject* object, std::string_view name) {
  return GetFloatProp(object, Named(object, name));
}
void SetFloatProp(TObject* object, const TPropInfo* info, double value) {
  Checked(info, Kinds(tkFloat))->Write(object, value);
}
void SetFloatProp(TObject* object, std::string_view name, double value) {
  SetFloatProp(object, Named(object, name), value);
}

TObject* GetObjectProp(TObject* object, const TPropInfo* info) {
  return std::get<TObject*>(Checked(info, Kinds(tkClass))->Read(object));
}
TObject* GetObjectProp(TObject* object, std::string_view name) {
  return GetObjectProp(object, Named(object, name));
}
void SetObjectProp(TObject* object, const TPropInfo* info, TObject* value) {
  Checked(info, Kinds(tkClass))->Write(object, value);
}
void SetObjectProp(TObject* object, std::string_view name, TObject* value) {
  SetObjectProp(object, Named(object, name), value);
}

// The object is not used; only the kind is checked, and the same info is returned.
const TPropInfo* FindPropOfKind(TObject*, const TPropInfo* info, TTypeKind kind) {
  return Checked(info, Kinds(kind));
}

const TPropInfo* FindPropOfKind(TObject* object, std::string_view name, TTypeKind kind) {
  return Checked(Named(object, name), Kinds(kind));
}
