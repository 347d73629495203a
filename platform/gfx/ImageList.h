// TImageList: equally sized pictures kept by index, each with a mask of the
// pixels it leaves transparent when drawn.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/gfx/Bitmap.h"

class TCanvas;

class TImageList : public TComponent {
  LARKSPUR_CLASS(TImageList, TComponent)

 public:
  explicit TImageList(TComponent* owner);
  ~TImageList() override;

  int Count() const { return int(images_.size()); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // A new size empties the list.
  void SetWidth(int w);
  void SetHeight(int h);

  // Adds the image (cut into Width-wide pieces when it is wider). The mask
  // (1-bit, white = transparent) decides what is left out; without one a
  // transparent bitmap leaves out its transparent colour and any other
  // bitmap is drawn whole. Returns the index of the first image added, -1
  // for none.
  int Add(TBitmap* image, TBitmap* mask);
  // Adds the image with every pixel of the colour left out.
  int AddMasked(TBitmap* image, TColor maskColor);
  void Clear();

  // Draws image index at (x, y) with its transparent pixels left out; a
  // disabled image shows its shape in the button shadow colour.
  void Draw(TCanvas* canvas, int x, int y, int index, bool enabled = true);
  // Copies image index (transparent pixels as they are stored) into bitmap.
  void GetBitmap(int index, TBitmap* bitmap);

 private:
  struct Entry {
    std::unique_ptr<TBitmap> picture;  // transparent pixels black
    std::unique_ptr<TBitmap> mask;     // 1-bit: white where transparent
  };
  int AddPieces(TBitmap* image, TBitmap* mask, bool keyed, TColor key);

  int width_ = 16;
  int height_ = 16;
  std::vector<Entry> images_;
};
