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
#include "platform/gfx/ImageList.h"
#include "platform/ui/ListBox.h"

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
};
