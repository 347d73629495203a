/*
 * Keeps equally sized pictures, each paired with a 1-bit mask whose white pixels are transparent.
 * Add and AddMasked decide how the mask is made, then hand over to AddPieces. AddPieces slices the
 * source into Width-wide pieces, builds each mask and blacks out the picture wherever the mask is
 * white. Draw depends on that black: it ORs the picture onto the screen where the mask is white
 * and copies it where the mask is black.
 */
#include "platform/gfx/ImageList.h"

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Gdi.h"

TImageList::TImageList(TComponent* owner) : TComponent(owner) {}
TImageList::~TImageList() = default;

void TImageList::SetWidth(int w) {
  // Sizes of zero or less are ignored, which keeps AddPieces from dividing by zero. Stored entries
  // have the old size, so the list is emptied.
  if (w == width_ || w <= 0) return;
  width_ = w;
  Clear();
}

void TImageList::SetHeight(int h) {
  if (h == height_ || h <= 0) return;
  height_ = h;
  Clear();
}

void TImageList::Clear() { images_.clear(); }

int TImageList::Add(TBitmap* image, TBitmap* mask) {
  if (!image || image->Empty()) return -1;
  // A non-empty mask of the caller's takes precedence, then the bitmap's own transparent colour.
  // Otherwise the new mask stays all black and nothing is transparent.
  if (mask && !mask->Empty()) return AddPieces(image, mask, false, 0);
  if (image->Transparent()) return AddPieces(image, nullptr, true, image->TransparentColor());
  return AddPieces(image, nullptr, false, 0);
}

int TImageList::AddMasked(TBitmap* image, TColor maskColor) {
  if (!image || image->Empty()) return -1;
  return AddPieces(image, nullptr, true, maskColor);
}

int TImageList::AddPieces(TBitmap* image, TBitmap* mask, bool keyed, TColor key) {
  const int first = Count();
  // Columns past the last whole piece are dropped: a 40-wide image with Width 16 gives 2 pieces
  // and leaves its last 8 columns unused. An image narrower than Width still gives 1 piece.
  const int pieces = std::max(1, image->Width() / width_);
  HDC src = image->Canvas()->Handle();
  for (int i = 0; i < pieces; ++i) {
    Entry e;
    e.picture = std::make_unique<TBitmap>();
    e.picture->SetPixelFormat(pf32bit);
    e.picture->SetSize(width_, height_);
    e.mask = std::make_unique<TBitmap>();
    e.mask->SetPixelFormat(pf1bit);
    e.mask->SetSize(width_, height_);
    HDC pic = e.picture->Canvas()->Handle();
    HDC m = e.mask->Canvas()->Handle();
    BitBlt(pic, 0, 0, width_, height_, src, i * width_, 0, SRCCOPY);
    if (mask) {
      BitBlt(m, 0, 0, width_, height_, mask->Canvas()->Handle(), i * width_, 0, SRCCOPY);
    } else if (keyed) {
      // Blitting colour to a 1-bit bitmap sets the bits of pixels equal to the source's background
      // colour, so the key colour becomes white (transparent). The source's old background is put
      // back after the blit.
      const COLORREF old = SetBkColor(src, ColorToRGB(key) & 0xFFFFFF);
      BitBlt(m, 0, 0, width_, height_, src, i * width_, 0, SRCCOPY);
      SetBkColor(src, old);
    }  // else the new mask is all black: nothing transparent
    // Black out the transparent pixels so that the picture can be or'ed in.
    SetTextColor(pic, 0xFFFFFF);
    SetBkColor(pic, 0);
    // With these colours a mask 0 bit turns white and a 1 bit black, so the AND keeps opaque
    // pixels and clears transparent ones.
    BitBlt(pic, 0, 0, width_, height_, m, 0, 0, SRCAND);
    images_.push_back(std::move(e));
  }
  return first;
}

void TImageList::Draw(TCanvas* canvas, int x, int y, int index, bool enabled) {
  if (!canvas || index < 0 || index >= Count()) return;
  HDC dst = canvas->Handle();
  if (!dst) return;
  Entry& e = images_[std::size_t(index)];
  if (enabled) {
    // The picture where the mask is 0 (opaque); where it is 1 the screen
    // or'ed with the picture, which is black there.
    MaskBlt(dst, x, y, width_, height_, e.picture->Canvas()->Handle(), 0, 0, e.mask->Handle(), 0, 0,
            MAKEROP4(SRCPAINT, SRCCOPY));
    return;
  }
  // A disabled image is drawn from the mask alone, in two passes; its picture is never read.
  HDC m = e.mask->Canvas()->Handle();
  const COLORREF text = SetTextColor(dst, 0), back = SetBkColor(dst, 0xFFFFFF);
  BitBlt(dst, x, y, width_, height_, m, 0, 0, SRCAND);  // clears where opaque
  // The shape alone, in the shadow colour: the mask inverted, coloured.
  SetTextColor(dst, ColorToRGB(clBtnShadow));
  SetBkColor(dst, 0);
  BitBlt(dst, x, y, width_, height_, m, 0, 0, SRCPAINT);
  SetTextColor(dst, text);
  SetBkColor(dst, back);
}

void TImageList::GetBitmap(int index, TBitmap* bitmap) {
  if (!bitmap || index < 0 || index >= Count()) return;
  bitmap->Assign(images_[std::size_t(index)].picture.get());
}
