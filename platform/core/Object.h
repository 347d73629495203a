// The root of the class library's object model. Every platform class that
// callers keep in lists of objects, or identify by class, derives from TObject.
#pragma once

class TObject {
 public:
  TObject() = default;
  virtual ~TObject() = default;
  TObject(const TObject&) = default;
  TObject& operator=(const TObject&) = default;
};
