// Painting the folder tree: one row per visible node, indented by its level,
// with an expand box for folders that may hold folders.
#include "platform/ui/FolderTree.h"

void TFolderTree::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(ClientRect());
  const TRect area = RowArea();
  const int height = RowHeight();
  // Draws from topRow_ downward, one row per RowHeight, and stops at the last row or the bottom of
  // the area. For example, with a height of 18 and an area 100 pixels tall, rows start at 0, 18,
  // 36, 54, 72 and 90, so six rows are drawn and the last is clipped.
  for (int row = topRow_, y = area.Top; row < RowCount() && y < area.Bottom; ++row, y += height)
    PaintRow(rows_[size_t(row)], Rect(area.Left, y, area.Right, y + height));
  // The scroll bar is painted after the rows, so it lies over them.
  if (NeedsScrollBar()) scrollBar_.Paint(*canvas);
}

void TFolderTree::PaintRow(const TFolderNode* node, const TRect& row) {
  PaintExpandBox(node, row);
  TCanvas* canvas = Canvas();
  // Each level adds kIndent, so a child's text sits one step right of its parent's.
  const int textLeft = node->Level() * kIndent + kTextLeft;
  const std::string name = ShownName(node);
  // The cell is only as wide as the text plus 4 pixels, so the highlight and focus rectangle cover
  // just the name, not the whole row.
  const TRect cell = Rect(textLeft, row.Top, textLeft + canvas->TextWidth(name) + 4, row.Bottom);
  const bool selected = node == selected_;
  if (selected) {
    canvas->Brush()->SetColor(clHighlight);
    canvas->FillRect(cell);
  }
  // A clear brush keeps the text from painting over the highlight or the background.
  canvas->Brush()->SetStyle(bsClear);
  canvas->Font()->SetColor(selected ? clHighlightText : folderColor_);
  canvas->TextRect(cell, textLeft + 2, row.Top + 1, name);
  if (selected && Focused()) canvas->DrawFocusRect(cell);
}

void TFolderTree::PaintExpandBox(const TFolderNode* node, const TRect& row) {
  // A folder already read and found to have no child folders gets no box.
  if (!node->MayHaveChildren()) return;
  TCanvas* canvas = Canvas();
  const int left = node->Level() * kIndent + kBoxLeft;
  // Centres the box vertically in the row.
  const int top = row.Top + (row.Height() - kBoxWidth) / 2;
  const int middle = kBoxWidth / 2;
  canvas->Pen()->SetColor(clGray);
  canvas->Brush()->SetColor(Color());
  canvas->Rectangle(left, top, left + kBoxWidth, top + kBoxWidth);
  canvas->Pen()->SetColor(folderColor_);
  canvas->MoveTo(left + 2, top + middle);
  canvas->LineTo(left + kBoxWidth - 2, top + middle);
  // An expanded node keeps only the horizontal bar, a minus. A closed one also gets the vertical
  // bar, which makes a plus.
  if (node->Expanded()) return;
  canvas->MoveTo(left + middle, top + 2);
  canvas->LineTo(left + middle, top + kBoxWidth - 2);
}
