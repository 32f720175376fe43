#pragma once
// The software rasterizer's inner loops, shared by the reference (scalar) and the vector kernels.
//
// A draw is split into spans: runs of target pixels on one row. A fetch stage produces the filtered
// source texels of a span (straight RGBA8), a combine stage blends them onto the target row. Both stages
// have one exact integer definition, so every kernel set gives bit-identical pixels.
//
// Bilinear filtering: texel coordinates are 16.16 fixed point, already shifted by half a texel, so the
// integer part is the first tap and bits 10..15 are the 6-bit weight of the second. A sample blends
// vertically first, rounding to 8 bits, then horizontally, rounding again; taps clamp to the source
// rectangle (clamp to edge).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv::raster {

// a * b / 255, exactly rounded, for a, b in 0..255.
inline uint32_t mul255(uint32_t a, uint32_t b) {
  uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

// a + (b - a) * w / 64, rounded, for w in 0..64.
inline uint32_t lerp64(uint32_t a, uint32_t b, uint32_t w) { return (a * (64 - w) + b * w + 32) >> 6; }

// The texels a draw samples from: a rectangle of a texture, rows top first.
struct Source {
  const uint8_t* pixels = nullptr;     // texel (0, 0)
  size_t size = 0;                     // bytes readable from `pixels` on
  int stride = 0;                      // bytes per row
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // inclusive-exclusive texel bounds
  // Texels up to `border` outside the bounds may be read and repeat the nearest edge texel (a bordered
  // copy of a whole texture), so vector fetches need not clamp.
  int border = 0;
  // When the rectangle is the whole texture, optionally: the 2x2 alpha neighbourhoods of its texels over a
  // grid grown by `quadBorder` texels (Texture::alphaQuads), `quadStride` entries a row. Vector erasers
  // sample it with one load a pixel and no clamping.
  const uint32_t* alphaQuads = nullptr;
  int quadStride = 0, quadBorder = 0;
  // Optionally, where sampling can give anything but transparency (texel coordinates): outside it the
  // draw is known to change nothing and is skipped. Bounds of x, y, x + y and x - y: an octagon.
  // Optionally, per texel row of the whole texture, where its texels are not all transparent
  // (Texture::alphaRuns): `runsPerRow` + 1 pairs a row, the run count then inclusive [first, last] columns.
  // Only for sources whose transparent texels sample to zero, so draws that a zero source leaves
  // unchanged may skip the target pixels between runs.
  const int32_t* alphaRuns = nullptr;
  int runsPerRow = 0;
  bool hasCoverage = false;
  double coverage[8] = {};  // min x, max x, min y, max y, min x + y, max x + y, min x - y, max x - y
  const uint8_t* texel(int x, int y) const { return pixels + ptrdiff_t(y) * stride + ptrdiff_t(x) * 4; }
};

// A bilinear tap pair: texels i and i + 1 with weight w (0..64) on the second. For sources two or more
// texels across both lie inside; clamping at the far edge becomes (last - 1, weight 64), which gives
// the same value and lets vector kernels always read two neighbours.
struct Tap {
  int32_t i;
  uint32_t w;
};

inline Tap makeTap(int32_t fixed, int lo, int hiExclusive) {
  int32_t i = fixed >> 16;
  uint32_t w = (uint32_t(fixed) >> 10) & 63u;
  if (i < lo) return {lo, 0};
  if (hiExclusive - lo < 2) return {lo, 0};
  if (i > hiExclusive - 2) return {hiExclusive - 2, 64};
  return {i, w};
}

// The second texel of a tap pair, which stays inside the source even when it is one texel across.
inline int second(const Tap& t, int hiExclusive) { return t.i + 1 < hiExclusive ? t.i + 1 : t.i; }

// The column taps of a scaled draw, in groups of sixteen consecutive target columns (the last group padded
// with its last tap), which 256-bit kernels take as two halves of eight. Vector kernels build their
// permutes and spread the weights in registers: prepared in full, sixteen bytes for every pixel's
// channels, they would cost more cache traffic than the instructions they save.
struct ColumnGroup {
  static constexpr int kColumns = 16;
  int32_t base;        // the lowest texel any tap of the group reads
  int32_t reach;       // texels from base to the last one read, inclusive
  int32_t offset[16];  // each column's first tap, from base
  uint8_t weight[16];  // each column's weight on its second tap, 0..64
  // The same as byte pairs (64 - w, w), which 256-bit kernels spread with one shuffle where 512-bit ones
  // are faster spreading the weights and subtracting.
  uint8_t weightPairs[32];
  // Each column's first tap as a byte offset into a window of 32 texels from base, when reach is at
  // most 32.
  uint8_t firstBytes[16];
  // base and reach of each half.
  int32_t halfBase[2], halfReach[2];
};

// Target pixels of one span and where their source lies.
struct AffineSpan {
  const Source* source;
  int count;
  int32_t s, t, ds, dt;  // 16.16 coordinates of the first pixel and their steps per pixel
  uint8_t* dst;          // the span's first target pixel
  int room;              // target pixels from dst to the end of its row
};

// Whether the first `pixels` pixels of a span may skip clamping and read four texels from each tap on
// both rows: every tap lies within the border of repeated edge texels (which gives what clamping
// gives), reads stay inside the source's bytes, and integer parts fit the 16-bit multiply-add. The
// coordinates are linear along the span, so its two ends bound them.
inline bool unclampedTaps(const AffineSpan& span, int pixels) {
  const Source& src = *span.source;
  const int b = src.border;
  if (pixels <= 0 || b < 2 || src.stride / 4 >= 32768) return false;
  const int64_t s1 = int64_t(span.s) + int64_t(span.ds) * (pixels - 1);
  const int64_t t1 = int64_t(span.t) + int64_t(span.dt) * (pixels - 1);
  const int64_t xLo = std::min<int64_t>(span.s, s1) >> 16, xHi = std::max<int64_t>(span.s, s1) >> 16;
  const int64_t yLo = std::min<int64_t>(span.t, t1) >> 16, yHi = std::max<int64_t>(span.t, t1) >> 16;
  return xLo >= src.x0 - b && xHi <= src.x1 + b - 2 && yLo >= src.y0 - b && yHi <= src.y1 + b - 2 && yHi < 32767 &&
         (yHi + 1) * src.stride + (xHi + 4) * 4 <= int64_t(src.size);
}

// The per-draw constants of the combine stage.
// With S = texel * tint: blends whose source factor is "source alpha" sample premultiplied texels and
// premultiply the tint, so S already carries that factor; "one" takes texels and tint as they are.
enum class CombineKind : uint8_t {
  Over,     // S + d * (1 - S.a) on every channel, saturating: (source alpha or one, one minus source alpha)
  Add,      // S + d, saturating: (source alpha or one, one)
  Erase,    // d * (1 - S.a): (zero, one minus source alpha); only the source's alpha matters
  Copy,     // S: (one, zero)
  Generic,  // any other pair of factors, on straight texels, through the factor table
};

struct Paint {
  uint8_t tint[4] = {255, 255, 255, 255};  // S = texel * tint / 255, per channel
  bool plainTint = true;                   // tint is (255, 255, 255, 255)
  CombineKind kind = CombineKind::Over;
  uint8_t srcFactor = 0, dstFactor = 0;  // BlendFactor values, for Generic
  uint8_t writeMask = 0xF;               // bit c set: channel c (r, g, b, a) is written
};

// The tint as one pixel of 16-bit channels, r lowest: what vector kernels spread across their lanes.
inline int64_t tintChannels16(const Paint& paint) {
  return int64_t(paint.tint[0]) | int64_t(paint.tint[1]) << 16 | int64_t(paint.tint[2]) << 32 |
         int64_t(paint.tint[3]) << 48;
}

// Fetches may write up to seven outputs past `count` (buffers have room); combines touch exactly `count`
// target pixels and read exactly `count` sources.
struct Kernels {
  // out[k] = lerp64(top[k], bottom[k], w) for `bytes` bytes: the vertical pass of a scaled draw.
  void (*lerpRows)(const uint8_t* top, const uint8_t* bottom, uint32_t w, uint8_t* out, int bytes);
  // The horizontal pass, combined onto `dst`: target pixel k blends texel tap k and the next of `row`,
  // whose first texel is texel `bias`; texels up to bias + readable - 1 may be read (vector kernels read
  // ahead).
  void (*drawColumns)(const uint8_t* row, int bias, int readable, const ColumnGroup* groups, int count,
                      const Paint& paint, uint8_t* dst);
  // A turned draw's span: its bilinear samples combined onto `span.dst`.
  void (*drawAffine)(const AffineSpan& span, const Paint& paint);
  // Combines `count` source texels (straight RGBA8) onto `dst`.
  void (*combine)(const Paint& paint, const uint32_t* src, uint8_t* dst, int count);
  // Fetch and combine in one for the eraser (CombineKind::Erase), which reads only the source's alpha:
  // all spans of one draw.
  void (*eraseAffine)(const AffineSpan* spans, int count, const Paint& paint);
  const char* name;  // "scalar" for the reference, else the instruction set's
};

// The reference kernels, and the fastest the running CPU supports (or the set the environment variable
// QV_KERNELS names, such as "AVX2" or "scalar", when the CPU supports it).
const Kernels& scalarKernels();
const Kernels& bestKernels();
// Every kernel set the running CPU supports, the reference first and the best last.
const std::vector<const Kernels*>& supportedKernels();

}  // namespace qv::raster
