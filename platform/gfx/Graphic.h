// The base of every picture kind (bitmap, JPEG): size, loading and saving,
// drawing onto a canvas, and a change notification.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Stream.h"
#include "platform/gfx/Geometry.h"

class TCanvas;

class TGraphic : public TPersistent {
  LARKSPUR_CLASS(TGraphic, TPersistent)

 public:
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual bool Empty() const = 0;
  // Draws the picture stretched to rect (at its own size when rect has it).
  virtual void Draw(TCanvas& canvas, const TRect& rect) = 0;
  virtual void LoadFromStream(TStream& stream) = 0;
  virtual void SaveToStream(TStream& stream) const = 0;
  // Takes over the picture of another graphic; false when this kind cannot.
  virtual bool AssignFrom(const TGraphic& source) = 0;

  // Raise EFOpenError for a missing file and the reader's error for bad data.
  void LoadFromFile(const std::string& path);
  void SaveToFile(const std::string& path) const;

  bool Transparent() const { return transparent_; }
  virtual void SetTransparent(bool value);

  std::function<void(TObject* sender)> OnChange;

 protected:
  void Changed();

 private:
  bool transparent_ = false;
};
