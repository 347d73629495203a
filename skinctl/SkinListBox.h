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

  LARKSPUR_SKIN_ROWS_PROPERTIES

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
  void RowsChanged(bool wallpaperChanged);
  void ImageListChanged(TImageList* old);

  TSkinRows rows_;
};
