// The shaped window surface: the stored "Region" bytes both ways, a mask
// that becomes the same shape, the plain face with its caption band, the
// form dragged by the surface, and the form's window procedure taken over
// and given back.
#include <gtest/gtest.h>

#include "platform/ui/Forms.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Window.h"
#include "skinctl/RegionForm.h"
#include "tests/platform/gfx/PixelTest.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

// "Region" bytes written from the table: the count N, then the header
// (32, 1, n, 16 n, bounds) and the rectangles.
std::string RegionBytes(const std::vector<TRect>& rects, TRect bounds) {
  std::string out;
  // Each value goes out as four bytes, lowest first, by shifting the unsigned value down 8 bits
  // per byte, so the count and every field are little-endian, as ExtCreateRegion reads them below.
  auto put = [&out](int32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char(uint32_t(v) >> (8 * i)));
  };
  const int n = int(rects.size());
  // The leading count is the byte size of what follows: the 32-byte header plus 16 bytes per
  // rectangle, so two rectangles give 32 + 32 = 64.
  put(32 + 16 * n);
  // The header fields in RGNDATAHEADER order: its size, the rectangle type, the rectangle count,
  // the rectangle bytes, then the bounding box.
  put(32);
  put(1);
  put(n);
  put(16 * n);
  for (int v : {bounds.Left, bounds.Top, bounds.Right, bounds.Bottom}) put(v);
  for (const TRect& r : rects)
    for (int v : {r.Left, r.Top, r.Right, r.Bottom}) put(v);
  return out;
}

std::unique_ptr<TMemoryStream> StreamOf(const std::string& bytes) {
  auto s = std::make_unique<TMemoryStream>();
  s->WriteBuffer(bytes.data(), int64_t(bytes.size()));
  // Rewound so ReadData starts at the count; left at the end, the stream would have nothing to
  // read.
  s->SetPosition(0);
  return s;
}

class RegionFormTest : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    // The form sits at (100, 100), so each screen check adds 100 to a surface coordinate; the
    // title is off so no caption band covers the shape tests.
    form->SetBounds(100, 100, 120, 100);
    surface = new TepRegionForm(form);
    surface->SetParent(form);
    surface->SetShowTitle(false);
    form->Show();
    Pump();
  }
  TepRegionForm* surface = nullptr;
};

TEST_F(RegionFormTest, ADroppedSurfaceCoversABorderlessForm) {
  EXPECT_EQ(form->BorderStyle(), bsNone);
  EXPECT_FALSE(form->Scaled());
  EXPECT_EQ(surface->BoundsRect(), form->ClientRect());
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  auto* other = new TepRegionForm(form);
  // A surface may not be placed on a panel: the call throws and the surface keeps no parent.
  EXPECT_THROW(other->SetParent(panel), Exception);
  EXPECT_EQ(other->Parent(), nullptr);
}

TEST_F(RegionFormTest, NoShapeIsFourZeroBytesBothWays) {
  // A count of 0 means no shape, and a surface without a shape writes only that zero count.
  surface->ReadData(*StreamOf(std::string(4, '\0')));
  EXPECT_EQ(surface->Shape(), nullptr);
  TMemoryStream out;
  surface->WriteData(out);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.Memory()), size_t(out.Size())), std::string(4, '\0'));
}

TEST_F(RegionFormTest, AStoredShapeShapesTheWindowAndIsWrittenBack) {
  const std::vector<TRect> rects{{2, 10, 60, 40}, {10, 40, 30, 90}};
  const std::string stored = RegionBytes(rects, {2, 10, 60, 90});
  surface->ReadData(*StreamOf(stored));
  ASSERT_NE(surface->Shape(), nullptr);
  Pump();
  // (1, 5) lies left of x = 2 and above y = 10, outside both rectangles, so the window is cut away
  // there and the desktop shows.
  EXPECT_EQ(ScreenPixel(100 + 1, 100 + 5), Desktop());  // outside the rectangles
  EXPECT_EQ(ScreenPixel(100 + 20, 100 + 20), ColorToRGB(clBtnFace));  // the plain face
  EXPECT_EQ(ScreenPixel(100 + 2, 100 + 20), COLORREF(clBlack));       // and its outline
  TMemoryStream out;
  surface->WriteData(out);
  // What was read is written back byte for byte, count and header included.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.Memory()), size_t(out.Size())), stored);
}

TEST_F(RegionFormTest, ABadCountIsAReadErrorBeforeAnythingChanges) {
  surface->ReadData(*StreamOf(RegionBytes({{0, 0, 10, 10}}, {0, 0, 10, 10})));
  HRGN before = surface->Shape();
  // Each bad input throws EReadError: a count of -1; a count of 64 with only 10 bytes after it;
  // and two bytes, too few for the count itself.
  const std::string bad[] = {std::string("\xff\xff\xff\xff", 4),                  // negative
                             std::string("\x40\0\0\0", 4) + std::string(10, 'x'),  // past the end
                             std::string("\x01\0", 2)};
  for (const std::string& b : bad) {
    EXPECT_THROW(surface->ReadData(*StreamOf(b)), EReadError);
    EXPECT_EQ(surface->Shape(), before);
  }
  // Bytes that are no rectangle list leave the surface without a shape.
  surface->ReadData(*StreamOf(std::string("\x08\0\0\0", 4) + std::string(8, '\x7f')));
  // Here the count matches the eight bytes present, so no read error is raised, yet no region is
  // made of them.
  EXPECT_EQ(surface->Shape(), nullptr);
}

TEST_F(RegionFormTest, AMaskGivesTheShapeOfItsBlackPixelsAndItsSize) {
  auto mask = pixeltest::FromArt({"..##..", ".####.", "######", ".####."});
  surface->SetMask(mask.get());
  EXPECT_EQ(form->ClientWidth(), 6);
  EXPECT_EQ(form->ClientHeight(), 4);
  const std::string stored = RegionBytes({{2, 0, 4, 1}, {1, 1, 5, 2}, {0, 2, 6, 3}, {1, 3, 5, 4}}, {0, 0, 6, 4});
  // The expected region is built from the same bytes without the leading four-byte count, which is
  // exactly an RGNDATA block.
  HRGN expected = ExtCreateRegion(nullptr, uint32_t(stored.size() - 4),
                                  reinterpret_cast<const RGNDATA*>(stored.data() + 4));
  EXPECT_TRUE(EqualRgn(surface->Shape(), expected));
  DeleteObject(expected);
  TBitmap empty;
  surface->SetMask(&empty);  // keeps shape and size
  EXPECT_EQ(form->ClientWidth(), 6);
  EXPECT_NE(surface->Shape(), nullptr);
}

TEST_F(RegionFormTest, APlainFaceHasACaptionBandAndABlackOutline) {
  surface->ReadData(*StreamOf(RegionBytes({{0, 0, 100, 100}}, {0, 0, 100, 100})));
  surface->SetShowTitle(true);
  Pump();
  // The caption colour depends on whether the application is active when the test runs, so either
  // is accepted.
  const COLORREF caption = ColorToRGB(Application->Active() ? clActiveCaption : clInactiveCaption);
  // The band fills rows 1 to 16; row 0 is the black outline and row 17 is already the face.
  EXPECT_EQ(ScreenPixel(100 + 50, 100 + 1), caption);
  EXPECT_EQ(ScreenPixel(100 + 50, 100 + 16), caption);
  EXPECT_EQ(ScreenPixel(100 + 50, 100 + 17), ColorToRGB(clBtnFace));
  EXPECT_EQ(ScreenPixel(100 + 50, 100 + 98), ColorToRGB(clBtnFace));
  for (TPoint edge : {TPoint{50, 0}, TPoint{0, 50}, TPoint{99, 50}, TPoint{50, 99}})
    EXPECT_EQ(ScreenPixel(100 + edge.X, 100 + edge.Y), COLORREF(clBlack)) << edge.X << "," << edge.Y;
  surface->SetTitleHeight(0);
  // Reading the shape again after the title height of 0 is set, and invalidating the form,
  // repaints it with no band at row 5.
  surface->ReadData(*StreamOf(RegionBytes({{0, 0, 100, 100}}, {0, 0, 100, 100})));
  form->Invalidate();
  Pump();
  EXPECT_EQ(ScreenPixel(100 + 50, 100 + 5), ColorToRGB(clBtnFace));
  // A picture wins and turns title and bevel off.
  TPicture picture;
  picture.SetGraphic(skintest::Solid(120, 100, clTeal).get());
  surface->SetShowBevel(true);
  surface->SetPicture(&picture);
  EXPECT_FALSE(surface->ShowTitle());
  EXPECT_FALSE(surface->ShowBevel());
  Pump();
  EXPECT_EQ(ScreenPixel(100 + 50, 100 + 5), COLORREF(clTeal));
}

TEST_F(RegionFormTest, TheSurfaceDragsTheFormByTheMousesDisplacement) {
  // The drag moves the mouse by (30, 15), so the form goes from (100, 100) to (130, 115).
  InjectDrag(OnForm(10, 10), OnForm(40, 25), 3);
  EXPECT_EQ(form->BoundsRect(), Bounds(130, 115, 120, 100));
  surface->SetDraggable(false);
  InjectDrag(OnForm(10, 10), OnForm(40, 25), 3);
  EXPECT_EQ(form->BoundsRect(), Bounds(130, 115, 120, 100));
  EXPECT_FALSE(surface->Dragging());
}

TEST_F(RegionFormTest, TheFormIsNeverErasedAndGetsItsProcedureBack) {
  HWND window = form->Handle();
  // While the surface has taken over the form's procedure, background erasing is answered with 0.
  EXPECT_EQ(SendMessageA(window, WM_ERASEBKGND, 0, 0), 0);
  delete surface;  // before the window: the hook must come off
  // With the surface gone, the form's own procedure answers the same message with a nonzero result
  // again.
  EXPECT_NE(SendMessageA(window, WM_ERASEBKGND, 0, 0), 0);
  form->Invalidate();
  Pump();
}

}  // namespace
