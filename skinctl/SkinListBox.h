// TepListBox: an owner-drawn list box of fixed row height painted in the
// skin's look (SkinRows.h). A font change sets the row height to the
// font's text-metric height plus 1, even when the row was taller, and
// recreates the window (the items stay).
//
// The class library's MultiSelect, ExtendedSelect, Columns (rows take the
// control's width), IntegralHeight, Sorted, TabWidth, Ctl3D and the input
// method properties are not there.
#pragma once

#include "platform/ui/ListBox.h"
#include "skinctl/SkinRows.h"

class TepListBox : public TCustomListBox {
  LARKSPUR_CLASS(TepListBox, TCustomListBox)

 public:
  explicit TepListBox(TComponent* owner);

  TImageList* ImageList() const { return rows_.imageList; }
  void SetImageList(TImageList* value);
  int Offset() const { return rows_.offset; }
  void SetOffset(int value);
  bool TransparentSelect() const { return rows_.transparentSelect; }
  void SetTransparentSelect(bool value);
  bool UseFocusFrame() const { return rows_.useFocusFrame; }
  void SetUseFocusFrame(bool value);
  TBitmap* Glyph() const { return rows_.glyph.get(); }
  void SetGlyph(TBitmap* value);
  TBitmap* SelectGlyph() const { return rows_.selectGlyph.get(); }
  void SetSelectGlyph(TBitmap* value);
  TBitmap* ItemWallPaper() const { return rows_.itemWallPaper.get(); }
  void SetItemWallPaper(TBitmap* value);
  TBitmap* SelectItemWallPaper() const { return rows_.selectItemWallPaper.get(); }
  void SetSelectItemWallPaper(TBitmap* value);
  TColor InnerFocusColor() const { return rows_.innerFocusColor; }
  void SetInnerFocusColor(TColor value);
  TColor OuterFocusColor() const { return rows_.outerFocusColor; }
  void SetOuterFocusColor(TColor value);
  TColor SelectTextColor() const { return rows_.selectTextColor; }
  void SetSelectTextColor(TColor value);
  TColor SelectColor() const { return rows_.selectColor; }
  void SetSelectColor(TColor value);

  // ItemHeight becomes GetItemHeight(Font).
  void ResetItemHeight();

 protected:
  static void Publish(TPublisher& p);
  void Notification(TComponent* component, TOperation operation) override;
  void CNDrawItem(int index, const TRect& rect, TOwnerDrawState state) override;
  void DrawItem(int index, const TRect& rect, TOwnerDrawState state) override;
  void CMFontChanged(TMessage& m) override;
  void WMSize(TMessage& m) override;

 private:
  void DoFullWallPaper() { rows_.DoFullWallPaper(Width(), ItemHeight()); }
  template <class T>
  void Store(T& field, T value) {
    field = value;
    Invalidate();
  }

  TSkinRows rows_;
};
