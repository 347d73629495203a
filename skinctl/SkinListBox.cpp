/*
 * Owner-drawn list box with fixed row height that paints each row through its TSkinRows member. It
 * follows the combo box's flow, with two differences: a row of negative index draws the empty-row
 * background, and a font change sets the row height outright. Property setters invalidate.
 * Wallpaper changes, font changes and resizes also rebuild the row-sized tiles.
 */
#include "skinctl/SkinListBox.h"

TepListBox::TepListBox(TComponent* owner) : TCustomListBox(owner) {
  SetStyle(lbOwnerDrawFixed);
  // Selected rows keep the control's background until SelectColor is set.
  rows_.selectColor = Color();
}

void TepListBox::Publish(TPublisher& p) { PublishSkinRows<TepListBox>(p); }

// ---- properties -----------------------------------------------------------------

void TepListBox::RowsChanged(bool wallpaperChanged) {
  if (wallpaperChanged) DoFullWallPaper();
  Invalidate();
}

void TepListBox::ImageListChanged(TImageList* old) {
  rows_.LinkImageList(this, old);
  Invalidate();
}

void TepListBox::Notification(TComponent* component, TOperation operation) {
  TCustomListBox::Notification(component, operation);
  rows_.ImageListGone(component, operation);
}

void TepListBox::ResetItemHeight() { SetItemHeight(GetItemHeight(Font())); }

// ---- rows ---------------------------------------------------------------------

void TepListBox::CNDrawItem(int index, const TRect& rect, TOwnerDrawState state) {
  TCanvas* c = Canvas();
  rows_.PrepareCanvas(c, Font(), Color(), index, state);
  // A negative index arrives for an empty list that still shows focus. Only the background and the
  // focus mark are drawn.
  if (index < 0)
    rows_.DrawEmptyRow(c, rect);
  else
    DrawItem(index, rect, state);
  rows_.DrawFocus(c, rect, state);
}

void TepListBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
  TCanvas* c = Canvas();
  rows_.DrawBackground(c, rect, state);
  if (OnDrawItem) {
    OnDrawItem(this, index, rect, state);
    return;
  }
  c->Brush()->SetStyle(bsClear);
  // An index past Count gets its background only.
  if (index >= Count()) return;
  rows_.DrawContent(c, index, rect, state, Items()->Strings(index));
}

// ---- notifications ----------------------------------------------------------------

void TepListBox::CMFontChanged(TMessage& m) {
  TCustomListBox::CMFontChanged(m);
  ResetItemHeight();
  // Height first, then wallpaper sized to that height, then the window is recreated with both in
  // place.
  DoFullWallPaper();
  RecreateWnd();
}

void TepListBox::WMSize(TMessage& m) {
  TCustomListBox::WMSize(m);
  // Rows take the control's width, so a resize needs new prepared tiles.
  DoFullWallPaper();
  Invalidate();
}
