// The graphics device interface: bitmaps, device contexts, brushes, pens,
// regions and the raster operations between them.
//
// Handles are opaque pointers. Every call checks that a handle is alive and of
// the right kind, so a stale or wrong handle makes the call fail (false, 0 or
// nullptr) instead of touching freed memory.
//
// Coordinates: a device context maps logical coordinates to its bitmap by
// subtracting the window origin and adding the viewport origin. Rectangles
// exclude their right and bottom edges.
//
// Pixels of 32-bit bitmaps are 0x00RRGGBB words (bytes B, G, R, X in memory),
// 24-bit pixels are the bytes B, G, R; rows are 4-byte aligned. A 1-bit bitmap
// is a mask: bit 1 is white, bit 0 black.
#pragma once

#include <cstdint>

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"

struct GdiObject;
struct GdiBitmap;
struct GdiBrush;
struct GdiPen;
struct GdiRegion;
struct GdiFont;
struct GdiDC;

using HGDIOBJ = GdiObject*;
using HBITMAP = GdiBitmap*;
using HBRUSH = GdiBrush*;
using HPEN = GdiPen*;
using HRGN = GdiRegion*;
using HFONT = GdiFont*;
using HDC = GdiDC*;

// ---- Bitmap descriptions -------------------------------------------------

enum : uint32_t { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3 };
enum : unsigned { DIB_RGB_COLORS = 0 };

struct BITMAPINFOHEADER {
  uint32_t biSize = 40;
  int32_t biWidth = 0;
  int32_t biHeight = 0;  // negative: rows stored top-down
  uint16_t biPlanes = 1;
  uint16_t biBitCount = 0;
  uint32_t biCompression = BI_RGB;
  uint32_t biSizeImage = 0;
  int32_t biXPelsPerMeter = 0;
  int32_t biYPelsPerMeter = 0;
  uint32_t biClrUsed = 0;
  uint32_t biClrImportant = 0;
};

struct RGBQUAD {
  uint8_t rgbBlue = 0;
  uint8_t rgbGreen = 0;
  uint8_t rgbRed = 0;
  uint8_t rgbReserved = 0;
};

// A header followed by colour entries (or, with BI_BITFIELDS, three masks in
// the first three entries). Callers that need more entries allocate a larger
// block and cast, as with the original structure.
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[3];
};

// What GetObject tells about a bitmap.
struct BITMAP {
  int32_t bmType = 0;
  int32_t bmWidth = 0;
  int32_t bmHeight = 0;
  int32_t bmWidthBytes = 0;  // bytes of one row
  uint16_t bmPlanes = 1;
  uint16_t bmBitsPixel = 0;
  void* bmBits = nullptr;  // the first byte of the top row
};

// A bitmap of the given depth (1, 24 or 32 bits; other depths fail), rows
// top-down, pixels cleared to zero. bits may be nullptr.
HBITMAP CreateBitmap(int width, int height, unsigned planes, unsigned bitsPerPixel,
                     const void* bits);
// A bitmap of the depth of the bitmap selected into dc (32 bits for no dc).
// Like the original, a memory context that still holds its initial 1 x 1
// mask gives a mask.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// A device-independent bitmap of 1, 24 or 32 bits whose pixel memory *bits
// receives and callers address directly; a negative biHeight makes row 0 the
// top row at *bits, a positive one stores rows bottom-up as files do.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, unsigned usage, void** bits,
                         void* section = nullptr, uint32_t offset = 0);
// Fills *out for a bitmap; returns the bytes written (0 for another object).
int GetObject(HBITMAP bitmap, int size, BITMAP* out);
// Reads rows [start, start + lines) of the bitmap into bits in the 24- or
// 32-bit layout that info asks for (negative biHeight: top-down); with bits
// nullptr only fills info's header. Returns the lines copied, 0 on failure.
int GetDIBits(HDC dc, HBITMAP bitmap, unsigned start, unsigned lines, void* bits,
              BITMAPINFO* info, unsigned usage);
// Writes rows from bits (layout described by info) into the bitmap.
int SetDIBits(HDC dc, HBITMAP bitmap, unsigned start, unsigned lines, const void* bits,
              const BITMAPINFO* info, unsigned usage);

// ---- Device contexts -----------------------------------------------------

// A memory device context holding a 1 x 1 mask bitmap until another bitmap is
// selected. dc is ignored (all contexts share the screen's format).
HDC CreateCompatibleDC(HDC dc);
bool DeleteDC(HDC dc);

// Selecting returns the previously selected object of the kind (nullptr on
// failure). A bitmap can be selected into one context at a time.
HBITMAP SelectObject(HDC dc, HBITMAP bitmap);
HBRUSH SelectObject(HDC dc, HBRUSH brush);
HPEN SelectObject(HDC dc, HPEN pen);
HFONT SelectObject(HDC dc, HFONT font);
// Selecting a region sets the clip region (a copy); returns the region type.
int SelectObject(HDC dc, HRGN region);

// Deleting fails for a bitmap that is selected into a context and for a dead
// handle. Pens, brushes and fonts still selected stay usable by that context
// until it lets go of them.
bool DeleteObject(HBITMAP bitmap);
bool DeleteObject(HBRUSH brush);
bool DeleteObject(HPEN pen);
bool DeleteObject(HFONT font);
bool DeleteObject(HRGN region);

enum StockObject { WHITE_BRUSH = 0, BLACK_BRUSH = 4, NULL_BRUSH = 5, WHITE_PEN = 6, BLACK_PEN = 7, NULL_PEN = 8 };
// Stock brushes and pens; deleting them does nothing.
HBRUSH GetStockBrush(StockObject which);
HPEN GetStockPen(StockObject which);

HBITMAP GetCurrentBitmap(HDC dc);

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
enum : int { TRANSPARENT = 1, OPAQUE = 2 };

COLORREF SetTextColor(HDC dc, COLORREF color);  // returns the old colour
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);

// Mixing modes of pens and fills (the pen colour P against the screen D).
enum : int {
  R2_BLACK = 1,        // 0
  R2_NOTMERGEPEN = 2,  // ~(P | D)
  R2_MASKNOTPEN = 3,   // ~P & D
  R2_NOTCOPYPEN = 4,   // ~P
  R2_MASKPENNOT = 5,   // P & ~D
  R2_NOT = 6,          // ~D
  R2_XORPEN = 7,       // P ^ D
  R2_NOTMASKPEN = 8,   // ~(P & D)
  R2_MASKPEN = 9,      // P & D
  R2_NOTXORPEN = 10,   // ~(P ^ D)
  R2_NOP = 11,         // D
  R2_MERGENOTPEN = 12, // ~P | D
  R2_COPYPEN = 13,     // P
  R2_MERGEPENNOT = 14, // P | ~D
  R2_MERGEPEN = 15,    // P | D
  R2_WHITE = 16,       // 1
};
int SetROP2(HDC dc, int mode);
int GetROP2(HDC dc);

// Saves the whole drawing state; RestoreDC takes a number SaveDC returned,
// or -1 for the last one. SaveDC returns 0 on failure.
int SaveDC(HDC dc);
bool RestoreDC(HDC dc, int saved);

bool SetWindowOrgEx(HDC dc, int x, int y, TPoint* old);
bool GetWindowOrgEx(HDC dc, TPoint* out);
bool SetViewportOrgEx(HDC dc, int x, int y, TPoint* old);
bool GetViewportOrgEx(HDC dc, TPoint* out);
bool SetBrushOrgEx(HDC dc, int x, int y, TPoint* old);

// Region types and combine modes.
enum : int { RGN_ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };
enum : int { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };

// Clipping. The clip region is in device coordinates (the region nullptr
// removes it); IntersectClipRect and ExcludeClipRect take logical ones.
int SelectClipRgn(HDC dc, HRGN region);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
// The smallest rectangle around what can be drawn, in logical coordinates.
int GetClipBox(HDC dc, TRect* out);

// ---- Raster operations ---------------------------------------------------

// Ternary raster operations: bits 16..23 are the truth table of pattern P,
// source S and destination D.
enum : uint32_t {
  SRCCOPY = 0x00CC0020,      // S
  SRCPAINT = 0x00EE0086,     // S | D
  SRCAND = 0x008800C6,       // S & D
  SRCINVERT = 0x00660046,    // S ^ D
  SRCERASE = 0x00440328,     // S & ~D
  NOTSRCCOPY = 0x00330008,   // ~S
  NOTSRCERASE = 0x001100A6,  // ~(S | D)
  MERGECOPY = 0x00C000CA,    // P & S
  MERGEPAINT = 0x00BB0226,   // ~S | D
  PATCOPY = 0x00F00021,      // P
  PATPAINT = 0x00FB0A09,     // P | ~S | D
  PATINVERT = 0x005A0049,    // P ^ D
  DSTINVERT = 0x00550009,    // ~D
  DSTCOPY = 0x00AA0029,      // D
  BLACKNESS = 0x00000042,    // 0
  WHITENESS = 0x00FF0062,    // 1
};

// Copies a w x h block with a raster operation. Between a mask and a colour
// bitmap: mask bits 0 become the destination's text colour and 1 its
// background colour; colour pixels equal to the source's background colour
// become 1 in a mask, all others 0. Parts of the source outside its bitmap
// are left out.
bool BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, uint32_t rop);
// Nearest-neighbour stretch of the source block onto the destination block;
// a negative extent mirrors (the block then runs left or up from x or y).
bool StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                uint32_t rop);
// Two raster operations chosen pixel by pixel by a mask (a 1-bit bitmap read
// from mx, my): the foreground one (rop4's low three bytes) where the mask is
// 1, the background one (its top byte, see MAKEROP4) where it is 0. The block
// is cut to the mask as to the source. One pass where a blit through the mask
// and a blit of the picture would take two; without a mask, a BitBlt with the
// foreground operation.
bool MaskBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, HBITMAP mask, int mx, int my,
             uint32_t rop4);
constexpr uint32_t MAKEROP4(uint32_t fore, uint32_t back) { return ((back << 8) & 0xFF000000) | fore; }
// A raster operation with the selected brush only.
bool PatBlt(HDC dc, int x, int y, int w, int h, uint32_t rop);

// The pixel at a logical point, CLR_INVALID outside the bitmap or clip region.
COLORREF GetPixel(HDC dc, int x, int y);
// Sets a pixel (points outside the bitmap or clip region are ignored); returns
// the colour set or CLR_INVALID.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);

// ---- Brushes and pens ----------------------------------------------------

enum : int { HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3,
             HS_CROSS = 4, HS_DIAGCROSS = 5 };

HBRUSH CreateSolidBrush(COLORREF color);
// Hatch lines in the colour over the context's background colour (or over
// the screen when the background mode is transparent).
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
// A brush tiled from a copy of the bitmap; a mask pattern draws its 0 bits in
// the text colour and its 1 bits in the background colour.
HBRUSH CreatePatternBrush(HBITMAP bitmap);

// Fills the rectangle (logical coordinates) with a brush, ignoring the
// selected pen and mixing mode.
int FillRect(HDC dc, const TRect* rect, HBRUSH brush);

// ---- For the window layer ------------------------------------------------

// A context that draws into surface with its device (0, 0) at origin and
// nothing outside visible (bitmap coordinates; nullptr: the whole bitmap).
// The region is copied. Delete it with DeleteDC.
HDC CreateSurfaceDC(HBITMAP surface, TPoint origin, HRGN visible);
// Moves such a context to another place of its surface.
bool SetSurfaceDCArea(HDC dc, TPoint origin, HRGN visible);

// ---- Regions -------------------------------------------------------------

// The rectangle-list layout of region data: a 32-byte header followed by
// nCount rectangles (Left, Top, Right, Bottom; right and bottom excluded),
// all little-endian 32-bit values.
enum : uint32_t { RDH_RECTANGLES = 1 };
struct RGNDATAHEADER {
  uint32_t dwSize = 32;
  uint32_t iType = RDH_RECTANGLES;
  uint32_t nCount = 0;
  uint32_t nRgnSize = 0;
  TRect rcBound;
};
struct RGNDATA {
  RGNDATAHEADER rdh;
  char Buffer[1];
};

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const TRect* rect);
// The pixels of the ellipse inscribed in the box (right and bottom excluded).
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
// The box with its corners rounded by ellipses of ellipseWidth x ellipseHeight.
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth,
                        int ellipseHeight);
// A region from rectangle data of size bytes (xform must be nullptr); empty
// rectangles are skipped. nullptr for data that is not a rectangle list or
// that claims more rectangles than size holds.
HRGN ExtCreateRegion(const void* xform, uint32_t size, const RGNDATA* data);
// With out nullptr: the bytes the region's data takes. Otherwise writes the
// data when size is enough and returns size; 0 when it is too small.
uint32_t GetRegionData(HRGN region, uint32_t size, RGNDATA* out);

// dest := src1 combined with src2 (src2 unused by RGN_COPY); dest may be one
// of the sources. Returns the type of the result, RGN_ERROR on failure.
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
bool PtInRegion(HRGN region, int x, int y);
bool EqualRgn(HRGN a, HRGN b);
int GetRgnBox(HRGN region, TRect* out);
bool SetRectRgn(HRGN region, int left, int top, int right, int bottom);

// Fills the region (logical coordinates) with the brush.
bool FillRgn(HDC dc, HRGN region, HBRUSH brush);
// Paints the inner border of the region, width pixels wide at its left and
// right edges and height pixels high at its top and bottom edges.
bool FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height);

// ---- Pens and fonts ------------------------------------------------------

// Styled (dashed and dotted) pens are drawn one pixel wide.
enum : int { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4,
             PS_NULL = 5, PS_INSIDEFRAME = 6 };
HPEN CreatePen(int style, int width, COLORREF color);

enum : int { FW_NORMAL = 400, FW_BOLD = 700 };
enum : uint8_t { DEFAULT_QUALITY = 0, NONANTIALIASED_QUALITY = 3, ANTIALIASED_QUALITY = 4 };
enum : uint8_t { DEFAULT_PITCH = 0, FIXED_PITCH = 1, VARIABLE_PITCH = 2 };

struct LOGFONT {
  int32_t lfHeight = 0;  // pixels; negative: character height without internal leading
  int32_t lfWidth = 0;
  int32_t lfEscapement = 0;
  int32_t lfOrientation = 0;
  int32_t lfWeight = FW_NORMAL;
  uint8_t lfItalic = 0;
  uint8_t lfUnderline = 0;
  uint8_t lfStrikeOut = 0;
  uint8_t lfCharSet = 1;
  uint8_t lfOutPrecision = 0;
  uint8_t lfClipPrecision = 0;
  uint8_t lfQuality = DEFAULT_QUALITY;
  uint8_t lfPitchAndFamily = DEFAULT_PITCH;
  char lfFaceName[32] = {};
};

HFONT CreateFontIndirect(const LOGFONT* font);

// Copies the source block stretched onto the destination block, leaving out
// source pixels of the colour key (the screen shows through there).
bool TransparentBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                    COLORREF key);

// ---- Lines and shapes ----------------------------------------------------
// All take logical coordinates and use the selected pen (outline) and brush
// (inside). A line leaves out its last point; shapes stay inside their box,
// right and bottom edges excluded. Wide pens paint inside the box.

bool MoveToEx(HDC dc, int x, int y, TPoint* old);
bool LineTo(HDC dc, int x, int y);
// The lines between the points in turn; the pen position is not used.
bool Polyline(HDC dc, const TPoint* points, int count);
// Filled by the alternate rule and outlined (closed).
bool Polygon(HDC dc, const TPoint* points, int count);
bool Rectangle(HDC dc, int left, int top, int right, int bottom);
bool Ellipse(HDC dc, int left, int top, int right, int bottom);
bool RoundRect(HDC dc, int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
// The part of the ellipse in the box from the ray through (x3, y3)
// counter-clockwise to the ray through (x4, y4); equal rays give the whole
// ellipse.
bool Arc(HDC dc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
// A one-pixel border painted with the brush.
int FrameRect(HDC dc, const TRect* rect, HBRUSH brush);
// Every other border pixel inverted: drawing it twice removes it.
bool DrawFocusRect(HDC dc, const TRect* rect);

// 3-D edges in the system colours: an outer and an inner ring, each raised
// or sunken, on the chosen sides; BF_MIDDLE fills the rest with the button
// face, BF_ADJUST shrinks rect to it.
enum : unsigned {
  BDR_RAISEDOUTER = 0x1, BDR_SUNKENOUTER = 0x2, BDR_RAISEDINNER = 0x4, BDR_SUNKENINNER = 0x8,
  EDGE_RAISED = 0x5, EDGE_SUNKEN = 0xA, EDGE_ETCHED = 0x6, EDGE_BUMP = 0x9,
};
enum : unsigned {
  BF_LEFT = 0x1, BF_TOP = 0x2, BF_RIGHT = 0x4, BF_BOTTOM = 0x8, BF_RECT = 0xF,
  BF_MIDDLE = 0x800, BF_SOFT = 0x1000, BF_ADJUST = 0x2000, BF_FLAT = 0x4000, BF_MONO = 0x8000,
};
bool DrawEdge(HDC dc, TRect* rect, unsigned edge, unsigned flags);

// The push-button frame (the only frame control the program draws): raised,
// or sunken when pushed; DFCS_ADJUSTRECT shrinks rect to the button's face.
enum : unsigned { DFC_BUTTON = 4 };
enum : unsigned {
  DFCS_BUTTONPUSH = 0x10, DFCS_ADJUSTRECT = 0x2000, DFCS_PUSHED = 0x200, DFCS_CHECKED = 0x400,
  DFCS_FLAT = 0x4000,
};
bool DrawFrameControl(HDC dc, TRect* rect, unsigned type, unsigned state);

// ---- Text ----------------------------------------------------------------
// 8-bit text, read in the character set of the selected font. Text is placed
// by the top-left corner of its cell; the background mode decides whether the
// cell is painted in the background colour first. Glyphs are smoothed unless
// the font asks for NONANTIALIASED_QUALITY or the bitmap is a mask.

struct SIZE {
  int32_t cx = 0;
  int32_t cy = 0;
};

struct TEXTMETRIC {
  int32_t tmHeight = 0;
  int32_t tmAscent = 0;
  int32_t tmDescent = 0;
  int32_t tmInternalLeading = 0;
  int32_t tmExternalLeading = 0;
  int32_t tmAveCharWidth = 0;
  int32_t tmMaxCharWidth = 0;
  int32_t tmWeight = 0;
  uint8_t tmItalic = 0;
  uint8_t tmUnderlined = 0;
  uint8_t tmStruckOut = 0;
  uint8_t tmPitchAndFamily = 0;
  uint8_t tmCharSet = 0;
};

bool TextOutA(HDC dc, int x, int y, const char* text, int length);
enum : unsigned { ETO_OPAQUE = 0x2, ETO_CLIPPED = 0x4 };
// TextOut that may paint rect in the background colour (ETO_OPAQUE) and clip
// the text to it (ETO_CLIPPED).
bool ExtTextOutA(HDC dc, int x, int y, unsigned options, const TRect* rect, const char* text,
                 int length);
// Width: the sum of the characters' advances; height: the font's cell.
bool GetTextExtentPoint32A(HDC dc, const char* text, int length, SIZE* size);
bool GetTextMetricsA(HDC dc, TEXTMETRIC* metrics);

enum : unsigned {
  DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4, DT_BOTTOM = 0x8,
  DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40, DT_NOCLIP = 0x100,
  DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800, DT_PATH_ELLIPSIS = 0x4000, DT_END_ELLIPSIS = 0x8000,
};
// Formatted text in a rectangle: aligned, vertically centred or at the
// bottom (single lines), broken at spaces, shortened with "...", with tab
// stops every eight average characters, '&' underlining the next character
// unless DT_NOPREFIX. DT_CALCRECT only measures: rect's right and bottom
// become those of the text. Returns the text's height.
int DrawTextA(HDC dc, const char* text, int length, TRect* rect, unsigned format);
