// TepCustomComboBox and TepComboBox: the owner-drawn combo box whose field
// and list rows are painted in the skin's look (SkinRows.h). A font change
// raises ItemHeight to the font's text-metric height plus 1 but keeps a
// taller row, and recreates the window. Only the list and owner-drawn fixed
// styles exist.
#pragma once

#include "platform/ui/ComboBox.h"
#include "skinctl/SkinRows.h"

class TepCustomComboBox : public TCustomComboBox {
  LARKSPUR_CLASS(TepCustomComboBox, TCustomComboBox)

 public:
  explicit TepCustomComboBox(TComponent* owner);

  LARKSPUR_SKIN_ROWS_PROPERTIES

  // ItemHeight raised to GetItemHeight(Font) when it is smaller.
  void ResetItemHeight();

 protected:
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

class TepComboBox : public TepCustomComboBox {
  LARKSPUR_CLASS(TepComboBox, TepCustomComboBox)

 public:
  using TepCustomComboBox::TepCustomComboBox;

 protected:
  static void Publish(TPublisher& p) { PublishSkinRows<TepComboBox>(p); }
};
