#include "skinctl/SkinListBox.h"

TepListBox::TepListBox(TComponent* owner) : TCustomListBox(owner) {
  SetStyle(lbOwnerDrawFixed);
  rows_.selectColor = Color();
}

void TepListBox::Publish(TPublisher& p) {
  p.Object("ImageList", &TepListBox::ImageList, &TepListBox::SetImageList)
      .Integer("Offset", &TepListBox::Offset, &TepListBox::SetOffset, "Byte")
      .Bool("TransparentSelect", &TepListBox::TransparentSelect, &TepListBox::SetTransparentSelect)
      .Bool("UseFocusFrame", &TepListBox::UseFocusFrame, &TepListBox::SetUseFocusFrame)
      .Object("Glyph", &TepListBox::Glyph, &TepListBox::SetGlyph)
      .Object("SelectGlyph", &TepListBox::SelectGlyph, &TepListBox::SetSelectGlyph)
      .Object("ItemWallPaper", &TepListBox::ItemWallPaper, &TepListBox::SetItemWallPaper)
      .Object("SelectItemWallPaper", &TepListBox::SelectItemWallPaper, &TepListBox::SetSelectItemWallPaper)
      .Integer("InnerFocusColor", &TepListBox::InnerFocusColor, &TepListBox::SetInnerFocusColor, "TColor")
      .Integer("OuterFocusColor", &TepListBox::OuterFocusColor, &TepListBox::SetOuterFocusColor, "TColor")
      .Integer("SelectTextColor", &TepListBox::SelectTextColor, &TepListBox::SetSelectTextColor, "TColor")
      .Integer("SelectColor", &TepListBox::SelectColor, &TepListBox::SetSelectColor, "TColor");
}

// ---- properties -----------------------------------------------------------------

void TepListBox::SetImageList(TImageList* value) {
  if (rows_.imageList != nullptr) rows_.imageList->RemoveFreeNotification(this);
  rows_.imageList = value;
  if (value != nullptr) value->FreeNotification(this);
  Invalidate();
}

void TepListBox::Notification(TComponent* component, TOperation operation) {
  TCustomListBox::Notification(component, operation);
  if (operation == opRemove && component == rows_.imageList) rows_.imageList = nullptr;
}

void TepListBox::SetOffset(int value) { Store(rows_.offset, uint8_t(value)); }
void TepListBox::SetTransparentSelect(bool value) { Store(rows_.transparentSelect, value); }
void TepListBox::SetUseFocusFrame(bool value) { Store(rows_.useFocusFrame, value); }
void TepListBox::SetInnerFocusColor(TColor value) { Store(rows_.innerFocusColor, value); }
void TepListBox::SetOuterFocusColor(TColor value) { Store(rows_.outerFocusColor, value); }
void TepListBox::SetSelectTextColor(TColor value) { Store(rows_.selectTextColor, value); }
void TepListBox::SetSelectColor(TColor value) { Store(rows_.selectColor, value); }

void TepListBox::SetGlyph(TBitmap* value) {
  rows_.glyph->Assign(value);
  Invalidate();
}

void TepListBox::SetSelectGlyph(TBitmap* value) {
  rows_.selectGlyph->Assign(value);
  Invalidate();
}

void TepListBox::SetItemWallPaper(TBitmap* value) {
  rows_.itemWallPaper->Assign(value);
  DoFullWallPaper();
  Invalidate();
}

void TepListBox::SetSelectItemWallPaper(TBitmap* value) {
  rows_.selectItemWallPaper->Assign(value);
  DoFullWallPaper();
  Invalidate();
}

void TepListBox::ResetItemHeight() { SetItemHeight(GetItemHeight(Font())); }

// ---- rows ---------------------------------------------------------------------

void TepListBox::CNDrawItem(int index, const TRect& rect, TOwnerDrawState state) {
  TCanvas* c = Canvas();
  rows_.PrepareCanvas(c, Font(), Color(), index, state);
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
  if (index >= Count()) return;
  rows_.DrawContent(c, index, rect, state, Items()->Strings(index));
}

// ---- notifications ----------------------------------------------------------------

void TepListBox::CMFontChanged(TMessage& m) {
  TCustomListBox::CMFontChanged(m);
  ResetItemHeight();
  DoFullWallPaper();
  RecreateWnd();
}

void TepListBox::WMSize(TMessage& m) {
  TCustomListBox::WMSize(m);
  DoFullWallPaper();
  Invalidate();
}
