#include "platform/gfx/RowLoops.h"

#include <cstring>

// Groups of eight pixels are GCC vector values. Clang refuses to pass such
// values between functions built without AVX, so a clang build (the fuzzing
// tree) runs the pixel-by-pixel loops alone, which give the same pixels.
#if defined(__clang__)
#define LARKSPUR_ROW_VECTORS 0
#else
#define LARKSPUR_ROW_VECTORS 1
#endif

// On x86-64 each loop is built twice, for the baseline and for AVX2, and the
// processor picks one when the program starts. Not under ThreadSanitizer
// (GCC names it __SANITIZE_THREAD__): the choice is made by resolvers that
// the loader runs before the sanitizer's runtime is set up, and its
// instrumentation in them crashes the program before main.
#if defined(__x86_64__) && defined(__GNUC__) && LARKSPUR_ROW_VECTORS && !defined(__SANITIZE_THREAD__)
#define LARKSPUR_ROW_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define LARKSPUR_ROW_LOOP
#endif
// The helpers below pass groups of pixels by value; they are all inlined into
// the loops, so no such value crosses a call and no calling convention applies.
#define INLINE __attribute__((always_inline)) inline
#define INLINE_LAMBDA __attribute__((always_inline))
#pragma GCC diagnostic ignored "-Wpsabi"

namespace gdi {

namespace {

constexpr uint32_t kRgb = 0xFFFFFF;

#if LARKSPUR_ROW_VECTORS
// Eight pixels in one value (two or one vector registers); comparisons give
// all ones or all zeros per lane.
constexpr int kLanes = 8;
using Words = uint32_t __attribute__((vector_size(kLanes * 4)));
// The bit of each lane in a byte of a mask, leftmost pixel in the top bit.
constexpr Words kBitOfLane = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};

INLINE Words Load(const uint32_t* p) {
  Words v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

INLINE void Store(uint32_t* p, Words v) { std::memcpy(p, &v, sizeof v); }

INLINE Words Splat(uint32_t x) { return Words{} + x; }

// A comparison's lanes (all ones where true) as pixel words.
template <class Lanes>
INLINE Words AsWords(Lanes lanes) {
  static_assert(sizeof lanes == sizeof(Words));
  Words w;
  std::memcpy(&w, &lanes, sizeof w);
  return w;
}

INLINE uint32_t OrOfLanes(Words v) {
  uint32_t all = 0;
  for (int i = 0; i < kLanes; ++i) all |= v[i];
  return all;
}

#endif

// Runs op over whole groups of lanes, then pixel by pixel; op takes and gives
// either a group or one pixel.
template <class Op>
INLINE void ForEachPixel(const uint32_t* s, uint32_t* d, int n, Op op) {
  int i = 0;
#if LARKSPUR_ROW_VECTORS
  for (; i + kLanes <= n; i += kLanes) Store(d + i, op(Load(s + i), Load(d + i)));
#endif
  for (; i < n; ++i) d[i] = op(s[i], d[i]);
}

#if LARKSPUR_ROW_VECTORS
// For every byte of a mask, its eight pixels' lanes: all ones where the bit is set.
struct MaskLanes {
  Words lanes[256];
  MaskLanes() {
    for (int byte = 0; byte < 256; ++byte)
      for (int k = 0; k < kLanes; ++k) lanes[byte][k] = (byte & (0x80 >> k)) ? ~0u : 0u;
  }
};
const MaskLanes kMaskLanes;

#endif

template <class Apply>
INLINE void CombineWith(uint8_t rop, Apply&& apply) {
  switch (rop) {
    case 0x88: apply([](auto s, auto d) INLINE_LAMBDA { return (s & d) & kRgb; }); break;
    case 0xEE: apply([](auto s, auto d) INLINE_LAMBDA { return (s | d) & kRgb; }); break;
    case 0x66: apply([](auto s, auto d) INLINE_LAMBDA { return (s ^ d) & kRgb; }); break;
    case 0xAA: apply([](auto, auto d) INLINE_LAMBDA { return d & kRgb; }); break;
    default: apply([](auto s, auto) INLINE_LAMBDA { return s & kRgb; }); break;  // 0xCC
  }
}

}  // namespace

bool IsRowLoopRop(uint8_t rop) { return rop == 0xCC || rop == 0x88 || rop == 0xEE || rop == 0x66; }

bool IsSelectRop(uint8_t rop) { return IsRowLoopRop(rop) || rop == 0xAA; }

LARKSPUR_ROW_LOOP
void CombineRow(uint8_t rop, const uint32_t* s, uint32_t* d, int n) {
  CombineWith(rop, [&](auto op) INLINE_LAMBDA { ForEachPixel(s, d, n, op); });
}

LARKSPUR_ROW_LOOP
void CombineMaskRow(uint8_t rop, const uint8_t* bits, uint32_t zero, uint32_t one, uint32_t* d, int n) {
  CombineWith(rop, [&](auto op) INLINE_LAMBDA {
    int i = 0;
#if LARKSPUR_ROW_VECTORS
    const Words zeros = Splat(zero), flip = Splat(zero ^ one);
    for (; i + kLanes <= n; i += kLanes) {
      const Words pixels = zeros ^ (flip & kMaskLanes.lanes[bits[i >> 3]]);
      Store(d + i, op(pixels, Load(d + i)));
    }
#endif
    for (; i < n; ++i) d[i] = op((bits[i >> 3] & (0x80 >> (i & 7))) ? one : zero, d[i]);
  });
}

LARKSPUR_ROW_LOOP
void SelectMaskRow(uint8_t fore, uint8_t back, const uint32_t* s, const uint8_t* bits, uint32_t* d, int n) {
  CombineWith(fore, [&](auto foreOp) INLINE_LAMBDA {
    CombineWith(back, [&](auto backOp) INLINE_LAMBDA {
      int i = 0;
#if LARKSPUR_ROW_VECTORS
      for (; i + kLanes <= n; i += kLanes) {
        const Words p = Load(s + i), q = Load(d + i), take = kMaskLanes.lanes[bits[i >> 3]];
        Store(d + i, (foreOp(p, q) & take) | (backOp(p, q) & ~take));
      }
#endif
      for (; i < n; ++i) d[i] = (bits[i >> 3] & (0x80 >> (i & 7))) ? foreOp(s[i], d[i]) : backOp(s[i], d[i]);
    });
  });
}

LARKSPUR_ROW_LOOP
void KeyMaskRow(const uint32_t* s, uint32_t key, uint8_t* bits, int n) {
  int i = 0;
#if LARKSPUR_ROW_VECTORS
  const Words keys = Splat(key);
  auto laneBits = [&](int at) INLINE_LAMBDA { return AsWords((Load(s + at) & kRgb) == keys) & kBitOfLane; };
  // Four bytes of the mask from one sum of the lanes: byte k in bits 8k.
  for (; i + 4 * kLanes <= n; i += 4 * kLanes) {
    const uint32_t four = OrOfLanes(laneBits(i) | laneBits(i + kLanes) << 8 | laneBits(i + 2 * kLanes) << 16 |
                                    laneBits(i + 3 * kLanes) << 24);
    for (int k = 0; k < 4; ++k) bits[(i >> 3) + k] = static_cast<uint8_t>(four >> (8 * k));
  }
  for (; i + kLanes <= n; i += kLanes) bits[i >> 3] = static_cast<uint8_t>(OrOfLanes(laneBits(i)));
#endif
  for (; i < n; ++i) {
    const auto bit = static_cast<uint8_t>(0x80 >> (i & 7));
    if ((s[i] & kRgb) == key)
      bits[i >> 3] |= bit;
    else
      bits[i >> 3] &= static_cast<uint8_t>(~bit);
  }
}

LARKSPUR_ROW_LOOP
bool TransparentRow(const uint32_t* s, uint32_t key, uint32_t* d, int n) {
  // Rows that are all key (the margins of a glyph) are only read, and only
  // up to the first pixel that is not.
  bool any = false;
  int i = 0;
#if LARKSPUR_ROW_VECTORS
  const Words keys = Splat(key);
  for (; i + kLanes <= n && !any; i += kLanes) any = OrOfLanes(AsWords((Load(s + i) & kRgb) != keys)) != 0;
#endif
  for (; i < n && !any; ++i) any = (s[i] & kRgb) != key;
  if (!any) return false;
#if LARKSPUR_ROW_VECTORS
  ForEachPixel(s, d, n, [&](auto p, auto q) INLINE_LAMBDA {
    p &= kRgb;
    q &= kRgb;
    if constexpr (sizeof p == sizeof(Words)) {
      const Words take = AsWords(p != keys);
      return (p & take) | (q & ~take);
    } else {
      return p != key ? p : q;
    }
  });
#else
  for (i = 0; i < n; ++i) d[i] = (s[i] & kRgb) != key ? s[i] & kRgb : d[i] & kRgb;
#endif
  return true;
}

}  // namespace gdi
