// TepRegionForm: turns a plain form into a skinned dialog. Dropped on a
// form, it covers the client area, makes the form borderless and unscaled,
// paints the dialog's picture (or, with a shape and no picture, a plain face
// with an optional caption band and bevel), lets the user drag the form by
// any point, and gives the form a window region when a shape is stored.
//
// It takes over the owner form's window procedure: the form's background is
// never erased (the surface paints every pixel), activation changes repaint
// the form while a title or bevel shows, and everything else reaches the
// form unchanged. The hook removes itself when the window is destroyed, or
// when the surface is freed first.
//
// The stored shape's form is "Region": a signed 32-bit little-endian byte
// count N, then N bytes of rectangle-list region data (0: no shape).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Stream.h"
#include "platform/display/WinTypes.h"
#include "platform/gfx/Picture.h"
#include "platform/ui/Controls.h"

class TepRegionForm : public TGraphicControl {
  LARKSPUR_CLASS(TepRegionForm, TGraphicControl)

 public:
  // The owner must be a windowed control; its window is made now.
  explicit TepRegionForm(TComponent* owner);
  ~TepRegionForm() override;

  // Raises Exception "Drop the RegionForm on a FORM!" for a parent that is
  // not a form (the control then keeps its old parent).
  void SetParent(TWinControl* parent) override;

  bool Draggable() const { return draggable_; }
  void SetDraggable(bool value) { draggable_ = value; }
  TBitmap* Mask() const { return mask_.get(); }
  // Copies the mask; its black pixels become the form's shape and size. An
  // empty mask keeps the shape and size as they are.
  void SetMask(TBitmap* value);
  // The surface's own picture: a skin may load into it directly (nothing
  // repaints then).
  TPicture* Picture() const { return picture_.get(); }
  // Copies the picture; a non-nil one switches title and bevel off.
  void SetPicture(TPicture* value);
  bool ShowTitle() const { return showTitle_; }
  void SetShowTitle(bool value);
  bool ShowBevel() const { return showBevel_; }
  void SetShowBevel(bool value);
  int TitleHeight() const { return titleHeight_; }
  void SetTitleHeight(int value) { titleHeight_ = value; }
  bool Dragging() const { return dragging_; }

  // The stored shape (nullptr: none), in the form window's coordinates.
  HRGN Shape() const { return shape_; }
  // Rebuilds the shape from region data (the layout of CreateRgnFromBmp)
  // and gives the owner window a copy of it as its region.
  void NewRegion(const uint8_t* data, uint32_t size);

  // "Region": a negative count or one past the stream's end raises
  // EReadError before anything is allocated; a short stream raises it too.
  void ReadData(TStream& stream);
  void WriteData(TStream& stream) const;

 protected:
  static void Publish(TPublisher& p);
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  void HookOwner();
  void Unhook();
  void WndProc1(TMessage& message);
  void InvalidateOwner();
  void DeleteRegions();
  TWinControl* OwnerWindow() const;

  std::unique_ptr<TPicture> picture_ = std::make_unique<TPicture>();
  HRGN shape_ = nullptr;
  HRGN face_ = nullptr;
  HRGN lightEdge_ = nullptr;
  HRGN darkEdge_ = nullptr;
  HRGN title_ = nullptr;
  bool draggable_ = true;
  bool dragging_ = false;
  int dragX_ = 0, dragY_ = 0;
  int titleHeight_ = 17;
  std::unique_ptr<TBitmap> mask_ = std::make_unique<TBitmap>();
  bool showTitle_ = true;
  bool showBevel_ = false;
  HWND hooked_ = 0;
  WNDPROC previous_ = nullptr;
  WNDPROC stub_ = nullptr;
};
