// Pixel pictures for the graphics tests: bitmaps drawn from character art and
// compared against character art, with a PNG of the actual picture written to
// the test-output folder when a comparison fails.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Png.h"
#include "tests/support/TestSupport.h"

namespace pixeltest {

// Characters of the art and the colours they stand for.
using Legend = std::map<char, TColor>;
inline const Legend& DefaultLegend() {
  static const Legend legend = {{'.', clWhite}, {'#', clBlack}, {'r', clRed}, {'g', clLime},
                                {'b', clBlue},  {'y', clYellow}, {'m', clFuchsia},
                                {'c', clAqua},  {'n', clNavy},  {'o', clOlive}, {'s', clGray}};
  return legend;
}

inline std::unique_ptr<TBitmap> MakeBitmap(int w, int h, TPixelFormat format = pf32bit,
                                           TColor fill = clWhite) {
  auto bmp = std::make_unique<TBitmap>();
  bmp->SetPixelFormat(format);
  bmp->SetSize(w, h);
  bmp->Canvas()->Brush()->SetColor(fill);
  bmp->Canvas()->FillRect(Rect(0, 0, w, h));
  return bmp;
}

inline std::unique_ptr<TBitmap> FromArt(const std::vector<std::string>& art,
                                        TPixelFormat format = pf32bit,
                                        const Legend& legend = DefaultLegend()) {
  const int h = int(art.size()), w = h ? int(art[0].size()) : 0;
  auto bmp = MakeBitmap(w, h, format);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) bmp->Canvas()->SetPixel(x, y, legend.at(art[y][x]));
  return bmp;
}

// The bitmap as art; a colour missing from the legend shows as '?'.
inline std::vector<std::string> ToArt(TBitmap& bmp, const Legend& legend = DefaultLegend()) {
  std::vector<std::string> art;
  for (int y = 0; y < bmp.Height(); ++y) {
    std::string row;
    for (int x = 0; x < bmp.Width(); ++x) {
      const COLORREF c = COLORREF(bmp.Canvas()->Pixel(x, y));
      char ch = '?';
      for (const auto& [k, v] : legend)
        if (ColorToRGB(v) == c) ch = k;
      row += ch;
    }
    art.push_back(row);
  }
  return art;
}

inline std::string Join(const std::vector<std::string>& art) {
  std::string s;
  for (const auto& row : art) s += row + "\n";
  return s;
}

// Compares; on a difference writes <name>.png into the test-output folder.
inline ::testing::AssertionResult Matches(TBitmap& bmp, const std::vector<std::string>& expected,
                                          const std::string& name,
                                          const Legend& legend = DefaultLegend()) {
  const std::vector<std::string> actual = ToArt(bmp, legend);
  if (actual == expected) return ::testing::AssertionSuccess();
  const std::string png = testsupport::OutputDir() + "/" + name + ".png";
  SavePngFile(bmp, png);
  return ::testing::AssertionFailure() << "picture " << name << " differs (actual written to "
                                       << png << ")\nexpected:\n"
                                       << Join(expected) << "actual:\n"
                                       << Join(actual);
}

}  // namespace pixeltest

// Puts a system colour a test changes back as it was.
class SysColourRestore {
 public:
  explicit SysColourRestore(int index) : index_(index), colour_(GetSysColor(index)) {}
  ~SysColourRestore() { SetSchemeColors(1, &index_, &colour_); }
  SysColourRestore(const SysColourRestore&) = delete;
  SysColourRestore& operator=(const SysColourRestore&) = delete;

 private:
  int index_;
  COLORREF colour_;
};
