/*
 * Cuts a speed button's glyph strip into per-state images on demand and caches them. Any strip
 * change, new count or DropImages clears the cache. The strip's change notice runs StripChanged,
 * which then forwards to the owner's OnChange.
 */
#include "skinctl/ButtonGlyph.h"

#include "skinctl/RegionShapes.h"

TButtonGlyph::TButtonGlyph() {
  strip_->OnChange = [this](TObject*) { StripChanged(); };
}

void TButtonGlyph::SetStrip(TBitmap* value) {
  strip_->Assign(value);  // the strip's change notice does the rest
}

void TButtonGlyph::SetImageCount(int value) {
  if (value <= 0 || value == count_) return;
  count_ = value;
  DropImages();
}

void TButtonGlyph::DropImages() {
  images_.clear();
  for (int& i : index_) i = -1;
}

void TButtonGlyph::StripChanged() {
  DropImages();
  if (strip_->Height() > 0) {
    // A palette-relative colour is taken as the plain colour.
    transparent_ = static_cast<TColor>(strip_->TransparentColor() & ~0x02000000);
    count_ = StripImageCount(strip_->Width(), strip_->Height(), count_);
  }
  if (OnChange) OnChange();
}

TBitmap* TButtonGlyph::StateImage(TState state) {
  // A strip of fewer than three images has no pressed part, so Pressed reuses Up.
  if (state == Pressed && count_ < 3) state = Up;
  if (index_[state] >= 0) return images_[std::size_t(index_[state])].get();
  if (strip_->Empty()) return nullptr;
  std::unique_ptr<TBitmap> image;
  if (EngravesDisabled(state)) {
    image = MakeDisabledImage(strip_.get());
  } else {
    // Example: HeldDown (3) with a three-image strip has no part of its own and takes part 0.
    const int part = state < count_ ? state : 0;
    // Each part is the truncated width share: 90 pixels over 4 gives 22, leaving 2 unused.
    const int w = strip_->Width() / count_, h = strip_->Height();
    image = std::make_unique<TBitmap>();
    image->SetSize(w, h);
    image->Canvas()->CopyRect({0, 0, w, h}, strip_->Canvas(), {part * w, 0, part * w + w, h});
  }
  index_[state] = int(images_.size());
  images_.push_back(std::move(image));
  return images_.back().get();
}

TColor TButtonGlyph::KeyOf(TState state) const { return EngravesDisabled(state) ? clBtnFace : transparent_; }
