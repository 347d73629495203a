// The root of the class library's object model. Every platform class that
// callers keep in lists of objects, identify by class or reach through its
// published properties derives from TObject.
//
// Class information: each class that wants a name of its own at run time
// writes LARKSPUR_CLASS(TThisClass, TParentClass) once in its body. That gives
// it a static StaticClass() and makes ClassName(), ClassParent() and
// InheritsFrom() answer for it:
//
//   class TFont : public TPersistent {
//     LARKSPUR_CLASS(TFont, TPersistent)
//    public:
//     ...
//   };
//
//   font->ClassName() == "TFont";  font->InheritsFrom(TPersistent::StaticClass());
//
// A class without the macro answers with its nearest ancestor's information.
// The information is made on first use (no static initialiser a linker could
// drop) and never freed, so it can be read from any thread and stays valid
// while objects are destroyed at exit.
#pragma once

#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

class TObject;
class TMetaClass;
class TPropInfo;
class TPublisher;

// A class reference, as the class library passes classes around.
using TClass = const TMetaClass*;

// What the program knows about one class at run time.
class TMetaClass {
 public:
  // Fills a class's own published properties (see Properties.h).
  using PublishFunction = void (*)(TPublisher&);

  TMetaClass(const char* name, TClass parent, PublishFunction publish)
      : name_(name), parent_(parent), publish_(publish) {}
  TMetaClass(const TMetaClass&) = delete;
  TMetaClass& operator=(const TMetaClass&) = delete;

  const std::string& ClassName() const { return name_; }
  TClass ClassParent() const { return parent_; }
  // True for the class itself and for every class it derives from.
  bool InheritsFrom(TClass other) const;

  // The published properties of the class, its ancestors' first, in the
  // order they were declared. Built on first use; the list and its entries
  // never change afterwards. Defined with the registry (Properties.cpp).
  const std::vector<const TPropInfo*>& PublishedProperties() const;

 private:
  void BuildProperties() const;

  std::string name_;
  TClass parent_;
  PublishFunction publish_;
  mutable std::once_flag built_;
  mutable std::vector<const TPropInfo*> properties_;
};

class TObject {
 public:
  TObject() = default;
  virtual ~TObject() = default;
  TObject(const TObject&) = default;
  TObject& operator=(const TObject&) = default;

  static TClass StaticClass();
  virtual TClass ClassType() const { return StaticClass(); }

  const std::string& ClassName() const { return ClassType()->ClassName(); }
  TClass ClassParent() const { return ClassType()->ClassParent(); }
  bool InheritsFrom(TClass other) const { return ClassType()->InheritsFrom(other); }

 protected:
  // A class with published properties declares its own
  //   static void Publish(TPublisher& p);
  // (protected or public) and lists them there, one line each. This empty one
  // stands for "nothing of its own" in every class that does not.
  static void Publish(TPublisher&) {}
};

// Gives a class its own run-time information. Write it first in the class
// body; it leaves the access at private, the default of a class.
#define LARKSPUR_CLASS(Class, Parent)                                                 \
 public:                                                                              \
  static TClass StaticClass() {                                                       \
    static_assert(std::is_base_of_v<Parent, Class>, #Class " must derive from " #Parent); \
    static const TMetaClass* const meta =                                             \
        new TMetaClass(#Class, Parent::StaticClass(), &Class::Publish);               \
    return meta;                                                                      \
  }                                                                                   \
  TClass ClassType() const override { return StaticClass(); }                         \
                                                                                      \
 private:

// An object that can copy its state from another: the pictures, fonts,
// string lists and other values that properties hold.
//
// Assign(source) copies what this class knows how to take from source; a
// class that knows its sources overrides Assign and hands anything else to
// the inherited one. The fallback asks the source to AssignTo this object
// (so a newer class can teach an older one); when neither side knows the
// other an EConvertError "Cannot assign a TX to a TY" is raised.
class TPersistent : public TObject {
  LARKSPUR_CLASS(TPersistent, TObject)

 public:
  virtual void Assign(TPersistent* source);

 protected:
  virtual void AssignTo(TPersistent* dest);
  // Raises the EConvertError for a source this object cannot take.
  [[noreturn]] void AssignError(TPersistent* source);
};
