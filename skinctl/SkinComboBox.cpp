/*
 * Owner-drawn combo box that hands the look of its rows to a TSkinRows member. For each row,
 * CNDrawItem prepares the canvas, calls DrawItem for a real item, then adds the focus mark.
 * DrawItem paints the background and then either calls OnDrawItem or draws the text and image.
 * Property setters reach RowsChanged or ImageListChanged. Font and size changes rebuild the
 * row-sized wallpaper.
 */
#include "skinctl/SkinComboBox.h"

TepCustomComboBox::TepCustomComboBox(TComponent* owner) : TCustomComboBox(owner) {
  SetStyle(csOwnerDrawFixed);
  // Selected rows keep the control's background until SelectColor is set.
  rows_.selectColor = Color();
}

void TepCustomComboBox::RowsChanged(bool wallpaperChanged) {
  if (wallpaperChanged) DoFullWallPaper();
  Invalidate();
}

void TepCustomComboBox::ImageListChanged(TImageList* old) {
  rows_.LinkImageList(this, old);
  Invalidate();
}

void TepCustomComboBox::Notification(TComponent* component, TOperation operation) {
  TCustomComboBox::Notification(component, operation);
  rows_.ImageListGone(component, operation);
}

void TepCustomComboBox::ResetItemHeight() {
  const int height = GetItemHeight(Font());
  // Only ever raises the height. Example: with a font height of 17, an ItemHeight of 20 stays 20,
  // while 14 becomes 17.
  if (ItemHeight() < height) SetItemHeight(height);
}

// As the list box's rows, except that a row of no item draws nothing.
void TepCustomComboBox::CNDrawItem(int index, const TRect& rect, TOwnerDrawState state) {
  TCanvas* c = ItemCanvas();
  rows_.PrepareCanvas(c, Font(), Color(), index, state);
  if (index >= 0) DrawItem(index, rect, state);
  rows_.DrawFocus(c, rect, state);
}

void TepCustomComboBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
  TCanvas* c = ItemCanvas();
  rows_.DrawBackground(c, rect, state);
  if (OnDrawItem) {
    OnDrawItem(this, index, rect, state);
    return;
  }
  c->Brush()->SetStyle(bsClear);
  // An index past the item count gets only its background.
  if (index < Items()->Count()) rows_.DrawContent(c, index, rect, state, Items()->Strings(index));
}

void TepCustomComboBox::CMFontChanged(TMessage& m) {
  TCustomComboBox::CMFontChanged(m);
  ResetItemHeight();
  // The wallpaper is rebuilt after the height has changed, so the prepared tiles match the new row
  // size.
  DoFullWallPaper();
  RecreateWnd();
}

void TepCustomComboBox::WMSize(TMessage& m) {
  TCustomComboBox::WMSize(m);
  DoFullWallPaper();
  Invalidate();
}
