/*
 * Answers class questions by walking the parent chain of TMetaClass records, and defines the
 * record for TObject itself. TPersistent's copy falls back from Assign to the source's AssignTo
 * and raises EConvertError when neither side accepts the other.
 */
#include "platform/core/Object.h"

#include "platform/core/Exceptions.h"

bool TMetaClass::InheritsFrom(TClass other) const {
  for (TClass c = this; c != nullptr; c = c->parent_) {
    if (c == other) return true;
  }
  return false;
}

TClass TObject::StaticClass() {
  // TObject has a null parent, so every chain that InheritsFrom walks ends at this record.
  static const TMetaClass* const meta = new TMetaClass("TObject", nullptr, &TObject::Publish);
  return meta;
}

void TPersistent::Assign(TPersistent* source) {
  if (source == nullptr) AssignError(nullptr);
  source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* dest) { dest->AssignError(this); }

void TPersistent::AssignError(TPersistent* source) {
  const std::string sourceName = source != nullptr ? source->ClassName() : std::string("nil");
  throw EConvertError("Cannot assign a " + sourceName + " to a " + ClassName());
}
