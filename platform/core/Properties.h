// Published properties: what a class offers to be read and written by name
// at run time (the localiser sets captions by key path, the font helpers
// look for a "Font" of type TFont).
//
// Each class lists its own published properties once, in a static Publish
// function, one line per property with the getter and setter it already has:
//
//   class TLabel : public TControl {
//     LARKSPUR_CLASS(TLabel, TControl)
//    protected:
//     static void Publish(TPublisher& p) {
//       p.String("Caption", &TLabel::Caption, &TLabel::SetCaption);
//       p.Object("Font", &TLabel::Font, &TLabel::SetFont);       // type name "TFont"
//       p.Enum("Alignment", &TLabel::Alignment, &TLabel::SetAlignment, "TAlignment");
//       p.Event("OnClick", &TLabel::OnClick, &TLabel::OnClick);  // a public field
//     }
//   };
//
// A getter is a member function (const or not) or a data member; a setter is
// a member function taking the value, a data member, or nullptr for a
// read-only property. The list of a class is its parent's followed by its
// own, in the order written; a name it lists again (case ignored) replaces
// the parent's entry in place. It is built the first time it is asked for,
// and is read-only (safe from any thread) from then on.
//
// Values cross the registry as the class library passes them: ordinals
// (integers, enumerations, booleans, sets as bit masks) as 64-bit integers,
// floats as double, strings as std::string, objects as TObject*, events as
// the event type itself.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Object.h"

enum TTypeKind { tkInteger, tkEnumeration, tkBoolean, tkFloat, tkString, tkSet, tkClass, tkMethod };

class TPropInfo {
 public:
  // Holds the alternative that belongs to the property's kind.
  using Value = std::variant<std::int64_t, double, std::string, TObject*, std::any>;
  using Getter = std::function<Value(TObject*, const TPropInfo&)>;
  using Setter = std::function<void(TObject*, Value, const TPropInfo&)>;

  TPropInfo(std::string name, TTypeKind kind, std::string typeName, TClass propClass, Getter get,
            Setter set)
      : name_(std::move(name)),
        kind_(kind),
        typeName_(std::move(typeName)),
        propClass_(propClass),
        get_(std::move(get)),
        set_(std::move(set)) {}

  const std::string& Name() const { return name_; }
  TTypeKind Kind() const { return kind_; }
  // "TFont", "TAlign", "Integer", "TNotifyEvent", ...
  const std::string& TypeName() const { return typeName_; }
  // The declared class of an object property; null for other kinds.
  TClass PropClass() const { return propClass_; }
  bool IsEvent() const { return kind_ == tkMethod; }
  bool IsWritable() const { return static_cast<bool>(set_); }

  // The typed functions below are the usual way in; these raise
  // EPropertyError when object is not of the class that declared the
  // property, when the value is not of the property's kind, or (Write) when
  // the property is read-only.
  Value Read(TObject* object) const;
  void Write(TObject* object, Value value) const;

 private:
  std::string name_;
  TTypeKind kind_;
  std::string typeName_;
  TClass propClass_;
  Getter get_;
  Setter set_;
};

using TPropList = std::vector<const TPropInfo*>;

// Listing and finding. The lists live as long as the program.
const TPropList& GetPropList(TClass cls);
const TPropList& GetPropList(const TObject* object);
// Null when there is no published property of that name (case ignored).
const TPropInfo* GetPropInfo(TClass cls, std::string_view name);
const TPropInfo* GetPropInfo(const TObject* object, std::string_view name);

// Reading and writing. The forms taking a name raise EPropertyError for a
// name the object's class does not publish; all raise it for a property of
// another kind (GetStrProp on an integer property), a read-only property
// written, or an object of the wrong class given to an object property.
std::string GetStrProp(TObject* object, const TPropInfo* info);
std::string GetStrProp(TObject* object, std::string_view name);
void SetStrProp(TObject* object, const TPropInfo* info, const std::string& value);
void SetStrProp(TObject* object, std::string_view name, const std::string& value);
// Integers, enumerations, booleans and sets.
std::int64_t GetOrdProp(TObject* object, const TPropInfo* info);
std::int64_t GetOrdProp(TObject* object, std::string_view name);
void SetOrdProp(TObject* object, const TPropInfo* info, std::int64_t value);
void SetOrdProp(TObject* object, std::string_view name, std::int64_t value);
double GetFloatProp(TObject* object, const TPropInfo* info);
double GetFloatProp(TObject* object, std::string_view name);
void SetFloatProp(TObject* object, const TPropInfo* info, double value);
void SetFloatProp(TObject* object, std::string_view name, double value);
TObject* GetObjectProp(TObject* object, const TPropInfo* info);
TObject* GetObjectProp(TObject* object, std::string_view name);
void SetObjectProp(TObject* object, const TPropInfo* info, TObject* value);
void SetObjectProp(TObject* object, std::string_view name, TObject* value);

// The property, checked to be of that kind; EPropertyError otherwise.
const TPropInfo* FindPropOfKind(TObject* object, const TPropInfo* info, TTypeKind kind);
const TPropInfo* FindPropOfKind(TObject* object, std::string_view name, TTypeKind kind);

// Events, in the event's own type (the one the property was published with):
//   SetMethodProp(combo, "OnChange", TNotifyEvent(...));
template <class Event, class Prop>
Event GetMethodProp(TObject* object, Prop infoOrName) {
  const TPropInfo* info = FindPropOfKind(object, infoOrName, tkMethod);
  const std::any value = std::get<std::any>(info->Read(object));
  if (const Event* event = std::any_cast<Event>(&value)) return *event;
  throw EPropertyError("Invalid property type: " + info->Name());
}

template <class Event, class Prop>
void SetMethodProp(TObject* object, Prop infoOrName, Event event) {
  const TPropInfo* info = FindPropOfKind(object, infoOrName, tkMethod);
  info->Write(object, std::any(std::move(event)));
}

namespace property_detail {

// The class a member pointer belongs to.
template <class M>
struct MemberOf;
template <class C, class T>
struct MemberOf<T C::*> {
  using Class = C;
};

// The value type a setter takes; void for nullptr.
template <class S>
struct SetterArg {
  using Type = void;
};
template <class C, class T>
struct SetterArg<T C::*> {
  using Type = T;
};
template <class C, class R, class A>
struct SetterArg<R (C::*)(A)> {
  using Type = std::decay_t<A>;
};
template <class C, class R, class A>
struct SetterArg<R (C::*)(A) noexcept> {
  using Type = std::decay_t<A>;
};

template <class M>
typename MemberOf<M>::Class* Holder(TObject* object, const TPropInfo& info) {
  auto* holder = dynamic_cast<typename MemberOf<M>::Class*>(object);
  if (holder == nullptr) {
    throw EPropertyError("Property " + info.Name() + " does not belong to " +
                         (object != nullptr ? object->ClassName() : std::string("nil")));
  }
  return holder;
}

template <class G>
using GetterResult = std::decay_t<std::invoke_result_t<G, typename MemberOf<G>::Class*>>;

// Converting between a property's own type and the registry's value.
template <TTypeKind Kind, class T>
TPropInfo::Value ToValue(T&& v) {
  using V = std::decay_t<T>;
  if constexpr (Kind == tkFloat) {
    return static_cast<double>(v);
  } else if constexpr (Kind == tkString) {
    if constexpr (std::is_pointer_v<V>) {
      return std::string(v != nullptr ? v : "");
    } else {
      return std::string(std::forward<T>(v));
    }
  } else if constexpr (Kind == tkClass) {
    return static_cast<TObject*>(v);
  } else if constexpr (Kind == tkMethod) {
    return std::any(std::forward<T>(v));
  } else {
    return static_cast<std::int64_t>(v);
  }
}

template <TTypeKind Kind, class A, class F>
void WithArg(TPropInfo::Value& value, const TPropInfo& info, F&& use) {
  if constexpr (Kind == tkFloat) {
    use(static_cast<A>(std::get<double>(value)));
  } else if constexpr (Kind == tkString) {
    const std::string& s = std::get<std::string>(value);
    if constexpr (std::is_pointer_v<A>) {
      use(s.c_str());
    } else {
      use(A(s));
    }
  } else if constexpr (Kind == tkClass) {
    TObject* object = std::get<TObject*>(value);
    A typed = dynamic_cast<A>(object);
    if (object != nullptr && typed == nullptr) {
      throw EPropertyError("Invalid property value for " + info.Name() + ": a " +
                           object->ClassName());
    }
    use(typed);
  } else if constexpr (Kind == tkMethod) {
    A* event = std::any_cast<A>(&std::get<std::any>(value));
    if (event == nullptr) throw EPropertyError("Invalid property value for " + info.Name());
    use(std::move(*event));
  } else {
    use(static_cast<A>(std::get<std::int64_t>(value)));
  }
}

template <TTypeKind Kind, class G>
TPropInfo::Getter MakeGetter(G get) {
  return [get](TObject* object, const TPropInfo& info) {
    return ToValue<Kind>(std::invoke(get, Holder<G>(object, info)));
  };
}

template <TTypeKind Kind, class S>
TPropInfo::Setter MakeSetter(S set) {
  if constexpr (std::is_null_pointer_v<S>) {
    return nullptr;
  } else {
    using A = typename SetterArg<S>::Type;
    return [set](TObject* object, TPropInfo::Value value, const TPropInfo& info) {
      auto* holder = Holder<S>(object, info);
      WithArg<Kind, A>(value, info, [&](auto&& arg) {
        if constexpr (std::is_member_object_pointer_v<S>) {
          std::invoke(set, holder) = std::forward<decltype(arg)>(arg);
        } else {
          std::invoke(set, holder, std::forward<decltype(arg)>(arg));
        }
      });
    };
  }
}

}  // namespace property_detail

// Collects the published properties of one class; handed to its Publish.
class TPublisher {
 public:
  template <class G, class S>
  TPublisher& Integer(const char* name, G get, S set, const char* typeName = "Integer") {
    return Add<tkInteger>(name, typeName, nullptr, get, set);
  }
  template <class G, class S>
  TPublisher& Enum(const char* name, G get, S set, const char* typeName) {
    return Add<tkEnumeration>(name, typeName, nullptr, get, set);
  }
  template <class G, class S>
  TPublisher& Bool(const char* name, G get, S set) {
    return Add<tkBoolean>(name, "Boolean", nullptr, get, set);
  }
  template <class G, class S>
  TPublisher& Float(const char* name, G get, S set, const char* typeName = "Double") {
    return Add<tkFloat>(name, typeName, nullptr, get, set);
  }
  template <class G, class S>
  TPublisher& String(const char* name, G get, S set) {
    return Add<tkString>(name, "String", nullptr, get, set);
  }
  // A set, read and written as a bit mask (bit n = the n-th member).
  template <class G, class S>
  TPublisher& Set(const char* name, G get, S set, const char* typeName) {
    return Add<tkSet>(name, typeName, nullptr, get, set);
  }
  // An object property; its type is the class the getter returns a pointer
  // to, and that class's name is the property's type name.
  template <class G, class S>
  TPublisher& Object(const char* name, G get, S set) {
    using Pointee = std::remove_cv_t<std::remove_pointer_t<property_detail::GetterResult<G>>>;
    static_assert(std::is_base_of_v<TObject, Pointee>, "an object property returns a TObject*");
    TClass cls = Pointee::StaticClass();
    return Add<tkClass>(name, cls->ClassName().c_str(), cls, get, set);
  }
  // An event; most are the plain TNotifyEvent (sender only).
  template <class G, class S>
  TPublisher& Event(const char* name, G get, S set, const char* typeName = "TNotifyEvent") {
    return Add<tkMethod>(name, typeName, nullptr, get, set);
  }

 private:
  friend class TMetaClass;
  explicit TPublisher(TPropList& list) : list_(list) {}

  template <TTypeKind Kind, class G, class S>
  TPublisher& Add(const char* name, const char* typeName, TClass cls, G get, S set) {
    Put(new TPropInfo(name, Kind, typeName, cls, property_detail::MakeGetter<Kind>(get),
                      property_detail::MakeSetter<Kind>(set)));
    return *this;
  }
  // Appends, or replaces an inherited entry of the same name in place.
  void Put(const TPropInfo* info);

  TPropList& list_;
};
