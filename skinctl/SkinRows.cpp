/*
 * Shared row painter for the skinned list and combo boxes. GetItemHeight measures a font.
 * TSkinRows holds the source bitmaps and the row-sized tiled copies that DoFullWallPaper builds.
 * An owning box calls PrepareCanvas, then DrawBackground or DrawEmptyRow, then DrawContent, then
 * DrawFocus for each row. The prepared copies are only current if DoFullWallPaper ran after the
 * last wallpaper or row-size change.
 */
#include "skinctl/SkinRows.h"

#include "platform/gfx/Gdi.h"
#include "skinctl/Frames3D.h"
#include "skinctl/TransparentDraw.h"

int GetItemHeight(TFont* font) {
  // The font is selected into a screen DC only to read its metrics, and the old font is restored
  // before the DC is released. Example: a tmHeight of 16 gives a row of 17.
  HDC dc = GetDC(0);
  HFONT old = SelectObject(dc, font->Handle());
  // Zero-initialised, so a failed metrics call yields a height of 1.
  TEXTMETRIC metrics{};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(0, dc);
  return int(metrics.tmHeight) + 1;
}

TSkinRows::TSkinRows() = default;

namespace {

// Tiles start at the row's top-left corner; the last column and row are cut.
void TileRow(TBitmap* prepared, TBitmap* wallpaper, int width, int height) {
  prepared->SetSize(width, height);
  // The prepared bitmap is always resized. A zero-sized wallpaper would divide by zero below, and
  // an empty target has nothing to draw.
  if (wallpaper->Width() == 0 || wallpaper->Height() == 0 || prepared->Empty()) return;
  TCanvas* c = prepared->Canvas();
  // The <= bound adds one more tile to cover any remainder. Example: width 100 with 30-wide tiles
  // draws at 0, 30, 60 and 90, and the last tile is cut at 100.
  for (int a = 0; a <= width / wallpaper->Width(); ++a)
    for (int b = 0; b <= height / wallpaper->Height(); ++b)
      c->Draw(a * wallpaper->Width(), b * wallpaper->Height(), wallpaper);
}

}  // namespace

void TSkinRows::DoFullWallPaper(int width, int height) {
  TileRow(fullWallPaper.get(), itemWallPaper.get(), width, height);
  TileRow(fullSelectWallPaper.get(), selectItemWallPaper.get(), width, height);
}

void TSkinRows::PrepareCanvas(TCanvas* canvas, TFont* font, TColor color, int index, TOwnerDrawState state) const {
  canvas->SetFont(font);
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(color);
  // Selection colours apply only to rows of a valid index.
  if (index >= 0 && (state & odSelected)) {
    canvas->Brush()->SetColor(selectColor);
    canvas->Font()->SetColor(selectTextColor);
  }
}

void TSkinRows::DrawBackground(TCanvas* canvas, const TRect& rect, TOwnerDrawState state) const {
  // With transparentSelect, selected rows use the normal wallpaper. The brush set by PrepareCanvas
  // still fills them with the selection colour when no wallpaper exists.
  const bool ownSelectLook = (state & odSelected) && !transparentSelect;
  TBitmap* wallpaper = ownSelectLook ? selectItemWallPaper.get() : itemWallPaper.get();
  TBitmap* prepared = ownSelectLook ? fullSelectWallPaper.get() : fullWallPaper.get();
  // Tests the source wallpaper, not the prepared copy.
  if (!wallpaper->Empty())
    canvas->Draw(rect.Left, rect.Top, prepared);
  else
    canvas->FillRect(rect);
}

void TSkinRows::DrawEmptyRow(TCanvas* canvas, const TRect& rect) const {
  if (!itemWallPaper->Empty())
    canvas->Draw(rect.Left, rect.Top, fullWallPaper.get());
  else
    canvas->FillRect(rect);
}

void TSkinRows::DrawContent(TCanvas* canvas, int index, const TRect& rect, TOwnerDrawState state,
                            const std::string& text) const {
  const int middle = rect.Top + (rect.Bottom - rect.Top) / 2;
  const int textTop = middle - canvas->TextHeight(text) / 2;
  // An image list wins when it holds an image at the row's index. Image index and row index are
  // the same.
  if (imageList != nullptr && index < imageList->Count()) {
    imageList->Draw(canvas, rect.Left + offset, middle - imageList->Height() / 2, index, true);
    canvas->TextOut(rect.Left + offset + imageList->Width() + 2, textTop, text);
    return;
  }
  // Example: offset 2 with a 16-wide glyph at rect.Left 0 puts the text at x 20.
  TBitmap* shown = (state & odSelected) ? selectGlyph.get() : glyph.get();
  if (!shown->Empty())
    DrawBitmapTransparent(canvas, rect.Left + offset, middle - shown->Height() / 2, shown,
                          GetTransparentColor(shown));
  const int glyphWidth = shown->Empty() ? 0 : shown->Width();
  canvas->TextOut(rect.Left + offset + glyphWidth + 2, textTop, text);
}

void TSkinRows::DrawFocus(TCanvas* canvas, const TRect& rect, TOwnerDrawState state) const {
  // Unfocused rows get no focus mark.
  if (!(state & odFocused)) return;
  if (useFocusFrame) {
    Frm3D(canvas, rect, innerFocusColor, outerFocusColor, 1);
  } else {
    // A solid brush is set before DrawFocusRect.
    canvas->Brush()->SetStyle(bsSolid);
    canvas->DrawFocusRect(rect);
  }
}

void TSkinRows::LinkImageList(TComponent* owner, TImageList* old) const {
  // Stops notifications from the old list unless it is still the current one. The new list is
  // registered so its freeing reaches ImageListGone.
  if (old != nullptr && old != imageList) old->RemoveFreeNotification(owner);
  if (imageList != nullptr) imageList->FreeNotification(owner);
}

void TSkinRows::ImageListGone(TComponent* component, TOperation operation) {
  // The pointer is cleared only when the removed component is the current list.
  if (operation == opRemove && component == imageList) imageList = nullptr;
}
