// The look of the rows of the skinned list and combo boxes: a wallpaper
// tiled behind each row (another behind the selected row), a glyph or an
// image-list image at the left, the text after it, selection colours and a
// three-dimensional focus frame.
//
// Each row starts its wallpaper at its own top-left corner: the prepared
// wallpaper is one row's worth of tiles, rebuilt when the row size or a
// wallpaper changes (DoFullWallPaper).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/core/Properties.h"
#include "platform/gfx/ImageList.h"
#include "platform/ui/ListBox.h"

// The properties both boxes publish over their TSkinRows `rows_`; the class
// defines RowsChanged(bool wallpaperChanged) and ImageListChanged(old).
#define LARKSPUR_SKIN_ROWS_PROPERTIES                                                          \
  TImageList* ImageList() const { return rows_.imageList; }                                     \
  void SetImageList(TImageList* value) {                                                        \
    TImageList* old = rows_.imageList;                                                          \
    rows_.imageList = value;                                                                    \
    ImageListChanged(old);                                                                      \
  }                                                                                             \
  int Offset() const { return rows_.offset; }                                                   \
  void SetOffset(int value) { rows_.offset = uint8_t(value), RowsChanged(false); }              \
  bool TransparentSelect() const { return rows_.transparentSelect; }                            \
  void SetTransparentSelect(bool value) { rows_.transparentSelect = value, RowsChanged(false); } \
  bool UseFocusFrame() const { return rows_.useFocusFrame; }                                    \
  void SetUseFocusFrame(bool value) { rows_.useFocusFrame = value, RowsChanged(false); }        \
  TBitmap* Glyph() const { return rows_.glyph.get(); }                                          \
  void SetGlyph(TBitmap* value) { rows_.glyph->Assign(value), RowsChanged(false); }             \
  TBitmap* SelectGlyph() const { return rows_.selectGlyph.get(); }                              \
  void SetSelectGlyph(TBitmap* value) { rows_.selectGlyph->Assign(value), RowsChanged(false); } \
  TBitmap* ItemWallPaper() const { return rows_.itemWallPaper.get(); }                          \
  void SetItemWallPaper(TBitmap* value) { rows_.itemWallPaper->Assign(value), RowsChanged(true); } \
  TBitmap* SelectItemWallPaper() const { return rows_.selectItemWallPaper.get(); }              \
  void SetSelectItemWallPaper(TBitmap* value) {                                                 \
    rows_.selectItemWallPaper->Assign(value);                                                   \
    RowsChanged(true);                                                                          \
  }                                                                                             \
  TColor InnerFocusColor() const { return rows_.innerFocusColor; }                              \
  void SetInnerFocusColor(TColor value) { rows_.innerFocusColor = value, RowsChanged(false); }  \
  TColor OuterFocusColor() const { return rows_.outerFocusColor; }                              \
  void SetOuterFocusColor(TColor value) { rows_.outerFocusColor = value, RowsChanged(false); }  \
  TColor SelectTextColor() const { return rows_.selectTextColor; }                              \
  void SetSelectTextColor(TColor value) { rows_.selectTextColor = value, RowsChanged(false); }  \
  TColor SelectColor() const { return rows_.selectColor; }                                      \
  void SetSelectColor(TColor value) { rows_.selectColor = value, RowsChanged(false); }

// Publishes those properties of class T.
template <class T>
void PublishSkinRows(TPublisher& p) {
  p.Object("ImageList", &T::ImageList, &T::SetImageList)
      .Integer("Offset", &T::Offset, &T::SetOffset, "Byte")
      .Bool("TransparentSelect", &T::TransparentSelect, &T::SetTransparentSelect)
      .Bool("UseFocusFrame", &T::UseFocusFrame, &T::SetUseFocusFrame)
      .Object("Glyph", &T::Glyph, &T::SetGlyph)
      .Object("SelectGlyph", &T::SelectGlyph, &T::SetSelectGlyph)
      .Object("ItemWallPaper", &T::ItemWallPaper, &T::SetItemWallPaper)
      .Object("SelectItemWallPaper", &T::SelectItemWallPaper, &T::SetSelectItemWallPaper)
      .Integer("InnerFocusColor", &T::InnerFocusColor, &T::SetInnerFocusColor, "TColor")
      .Integer("OuterFocusColor", &T::OuterFocusColor, &T::SetOuterFocusColor, "TColor")
      .Integer("SelectTextColor", &T::SelectTextColor, &T::SetSelectTextColor, "TColor")
      .Integer("SelectColor", &T::SelectColor, &T::SetSelectColor, "TColor");
}

// The height of a row for the font: its text-metric height plus 1.
int GetItemHeight(TFont* font);

class TSkinRows {
 public:
  TSkinRows();

  TImageList* imageList = nullptr;
  uint8_t offset = 2;
  bool transparentSelect = true;
  bool useFocusFrame = true;
  TColor innerFocusColor = clWhite;
  TColor outerFocusColor = clGray;
  TColor selectTextColor = clNavy;
  TColor selectColor = clWindow;
  std::unique_ptr<TBitmap> itemWallPaper = std::make_unique<TBitmap>();
  std::unique_ptr<TBitmap> fullWallPaper = std::make_unique<TBitmap>();
  std::unique_ptr<TBitmap> selectItemWallPaper = std::make_unique<TBitmap>();
  std::unique_ptr<TBitmap> fullSelectWallPaper = std::make_unique<TBitmap>();
  std::unique_ptr<TBitmap> glyph = std::make_unique<TBitmap>();
  std::unique_ptr<TBitmap> selectGlyph = std::make_unique<TBitmap>();

  // Rebuilds both prepared wallpapers for rows of width x height.
  void DoFullWallPaper(int width, int height);

  // The canvas set for a row: the control's font and Color, or the
  // selection colours for a selected row of a valid index.
  void PrepareCanvas(TCanvas* canvas, TFont* font, TColor color, int index, TOwnerDrawState state) const;
  // The row's background; true when the content is still to be drawn
  // (no owner-draw event took it).
  void DrawBackground(TCanvas* canvas, const TRect& rect, TOwnerDrawState state) const;
  // The row of an empty list asking for its focus rectangle.
  void DrawEmptyRow(TCanvas* canvas, const TRect& rect) const;
  // The image or glyph and the text, vertically centred in the row.
  void DrawContent(TCanvas* canvas, int index, const TRect& rect, TOwnerDrawState state,
                   const std::string& text) const;
  // The focus frame or the dotted focus rectangle of a focused row.
  void DrawFocus(TCanvas* canvas, const TRect& rect, TOwnerDrawState state) const;
  // Links `owner` to a new image list (dropped when that list is freed).
  void LinkImageList(TComponent* owner, TImageList* old) const;
  // Drops the image list when it is the component being freed.
  void ImageListGone(TComponent* component, TOperation operation);
};
