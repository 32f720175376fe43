// The vector kernels, written once for every instruction set the build targets (x86 SSE4, AVX2 and AVX-512,
// ARM NEON, WebAssembly SIMD128) and bit-identical to the reference kernels. This file is compiled once per
// target; the last pass (HWY_ONCE) lists the sets and picks the running CPU's.
//
// Pixels are RGBA8, four bytes a lane of 32 bits: a vector holds `P` pixels (4, 8 or 16). Arithmetic widens
// them to 16-bit channels in two halves (see lowHalf) and narrows back saturating.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/render/raster/RasterVector.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <strings.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/VectorCpu.h"
#include "engine/render/raster/CombineDispatch.h"
#include "engine/render/raster/Raster.h"

// The baseline target of a build without vector instructions has no kernels: the reference serves.
#if HWY_TARGET != HWY_SCALAR && HWY_TARGET != HWY_EMU128
HWY_BEFORE_NAMESPACE();
namespace qv::raster::HWY_NAMESPACE {
namespace {

namespace hn = hwy::HWY_NAMESPACE;

using D8 = hn::ScalableTag<uint8_t>;
using D16 = hn::Repartition<uint16_t, D8>;
using DI16 = hn::Repartition<int16_t, D8>;
using D32 = hn::Repartition<uint32_t, D8>;
using DI32 = hn::Repartition<int32_t, D8>;
using D64 = hn::Repartition<uint64_t, D8>;
using V8 = hn::Vec<D8>;
using V16 = hn::Vec<D16>;
using V32 = hn::Vec<D32>;
using VI32 = hn::Vec<DI32>;

constexpr D8 d8;
constexpr D16 d16;
constexpr DI16 di16;
constexpr D32 d32;
constexpr DI32 di32;
constexpr D64 d64;

// Pixels a vector holds, and the most any target's does (for buffers).
HWY_INLINE int pixels() { return int(hn::Lanes(d32)); }
constexpr int kMaxPixels = 16;

// --- shared arithmetic -----------------------------------------------------------------------------
//
// Widening keeps each 128-bit block's pixels in that block: the low half holds pixels 4b and 4b + 1 of
// block b, the high half pixels 4b + 2 and 4b + 3, so per-pixel constants spread inside blocks, which every
// instruction set does in one step. Two operations the vector library lacks for every target are given
// here with each instruction set's own instruction where it has one.

// The 16-bit channels of the low and the high pixels of each block.
HWY_INLINE V16 lowHalf(V8 v) { return hn::ZipLower(v, hn::Zero(d8)); }
HWY_INLINE V16 highHalf(V8 v) { return hn::ZipUpper(d16, v, hn::Zero(d8)); }

// Both halves back to bytes, saturating (sums reach 510): the inverse of lowHalf and highHalf.
HWY_INLINE V8 pack(V16 lo, V16 hi) {
#if HWY_TARGET == HWY_AVX2
  return V8{_mm256_packus_epi16(lo.raw, hi.raw)};
#elif HWY_TARGET == HWY_AVX3
  return V8{_mm512_packus_epi16(lo.raw, hi.raw)};
#elif HWY_TARGET == HWY_SSE4
  return V8{_mm_packus_epi16(lo.raw, hi.raw)};
#elif HWY_TARGET == HWY_NEON
  return V8{vcombine_u8(vqmovun_s16(vreinterpretq_s16_u16(lo.raw)), vqmovun_s16(vreinterpretq_s16_u16(hi.raw)))};
#elif HWY_TARGET == HWY_WASM
  return V8{wasm_u8x16_narrow_i16x8(lo.raw, hi.raw)};
#else
#error "no block-wise pack for this target"
#endif
}

// Per 16-bit lane, the first byte times the first weight plus the second times the second (weights up to
// 64, so nothing saturates).
HWY_INLINE V16 mulAddPairs(V8 bytes, V8 weights) {
#if HWY_TARGET == HWY_AVX2
  return V16{_mm256_maddubs_epi16(bytes.raw, weights.raw)};
#elif HWY_TARGET == HWY_AVX3
  return V16{_mm512_maddubs_epi16(bytes.raw, weights.raw)};
#elif HWY_TARGET == HWY_SSE4
  return V16{_mm_maddubs_epi16(bytes.raw, weights.raw)};
#else
  const V16 b = hn::BitCast(d16, bytes), w = hn::BitCast(d16, weights), low = hn::Set(d16, 0xFF);
  return hn::Add(hn::Mul(hn::And(b, low), hn::And(w, low)), hn::Mul(hn::ShiftRight<8>(b), hn::ShiftRight<8>(w)));
#endif
}

// a * b / 255 exactly rounded, per 16-bit lane, for a, b in 0..255.
HWY_INLINE V16 mul255(V16 a, V16 b) {
  const V16 t = hn::Add(hn::Mul(a, b), hn::Set(d16, 128));
  return hn::MulHigh(t, hn::Set(d16, 257));
}

// The same per 32-bit lane.
HWY_INLINE V32 mul255(V32 a, V32 b) {
  const V32 t = hn::Add(hn::Mul(a, b), hn::Set(d32, 128));
  return hn::ShiftRight<8>(hn::Add(t, hn::ShiftRight<8>(t)));
}

// (sum + 32) >> 6 per lane: the rounding of a 6-bit lerp.
HWY_INLINE V16 round64(V16 sum) { return hn::ShiftRight<6>(hn::Add(sum, hn::Set(d16, 32))); }
HWY_INLINE V32 round64(V32 sum) { return hn::ShiftRight<6>(hn::Add(sum, hn::Set(d32, 32))); }

// Per pixel (32-bit lanes), the lerp weight pairs (64 - w, w) as bytes, twice.
HWY_INLINE V32 weightPairs(V32 w) {
  const V32 pair = hn::Or(hn::Sub(hn::Set(d32, 64), w), hn::ShiftLeft<8>(w));
  return hn::Or(pair, hn::ShiftLeft<16>(pair));
}

// Pixel values (32-bit lanes) spread to both lanes of each pixel of the low or the high half.
HWY_INLINE V8 spreadLow(V32 v) { return hn::BitCast(d8, hn::InterleaveLower(d32, v, v)); }
HWY_INLINE V8 spreadHigh(V32 v) { return hn::BitCast(d8, hn::InterleaveUpper(d32, v, v)); }

// Horizontal lerp of pixels' texels: `left` and `right` in pixel order, `pairs` from weightPairs; the low
// and the high half.
HWY_INLINE void lerpColumns(V32 left, V32 right, V32 pairs, V16& lo, V16& hi) {
  const V8 l = hn::BitCast(d8, left), r = hn::BitCast(d8, right);
  lo = round64(mulAddPairs(hn::InterleaveLower(d8, l, r), spreadLow(pairs)));
  hi = round64(mulAddPairs(hn::InterleaveUpper(d8, l, r), spreadHigh(pairs)));
}

// A value per pixel (32-bit lanes, at most 255) in each of its four 16-bit channels, for either half.
HWY_INLINE V16 channelsLow(V32 v) { return hn::BitCast(d16, spreadLow(hn::Or(v, hn::ShiftLeft<16>(v)))); }
HWY_INLINE V16 channelsHigh(V32 v) { return hn::BitCast(d16, spreadHigh(hn::Or(v, hn::ShiftLeft<16>(v)))); }

// Each 16-bit pixel's alpha in all four of its channels.
HWY_INLINE V16 broadcastAlpha(V16 px) {
  alignas(16) static constexpr uint8_t kAlpha[16] = {6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15};
  return hn::BitCast(d16, hn::TableLookupBytes(hn::BitCast(d8, px), hn::LoadDup128(d8, kAlpha)));
}

// --- combine ---------------------------------------------------------------------------------------

// Bytes of the channels a write mask lets through.
HWY_INLINE V8 channelBytes(uint8_t writeMask) {
  uint32_t m = 0;
  for (int c = 0; c < 4; ++c)
    if (writeMask & (1u << c)) m |= 0xFFu << (8 * c);
  return hn::BitCast(d8, hn::Set(d32, m));
}

struct CombineConstants {
  V16 tint;
  V8 keep;
  explicit CombineConstants(const Paint& paint)
      : tint(hn::BitCast(d16, hn::Set(d64, uint64_t(tintChannels16(paint))))), keep(channelBytes(paint.writeMask)) {}
};

// The combine of 16-bit channels; packing saturates the sums.
template <CombineKind kKind>
HWY_INLINE V16 blend16(V16 s, V16 d) {
  const V16 inv = hn::Sub(hn::Set(d16, 255), broadcastAlpha(s));
  switch (kKind) {
    case CombineKind::Over:
      return hn::Add(s, mul255(d, inv));
    case CombineKind::Add:
      return hn::Add(s, d);
    case CombineKind::Erase:
      return mul255(d, inv);
    default:
      return s;  // Copy
  }
}

// Combines P source pixels, given as the 16-bit channels of both halves, onto the P pixels at dst.
template <CombineKind kKind, bool kPlainTint, bool kAllChannels>
HWY_INLINE void combineGroup(const CombineConstants& k, V16 sLo, V16 sHi, uint8_t* dst) {
  if (!kPlainTint) {
    sLo = mul255(sLo, k.tint);
    sHi = mul255(sHi, k.tint);
  }
  const V8 s = pack(sLo, sHi);
  // A zero source (add) or a transparent one (erase) changes nothing. Over has no such shortcuts: its
  // sources are mostly partly transparent, where the branches would mispredict more than they save, and
  // wholly opaque textures are drawn as copies.
  if (kKind == CombineKind::Add && hn::AllTrue(d8, hn::Eq(s, hn::Zero(d8)))) return;
  if (kKind == CombineKind::Erase &&
      hn::AllTrue(d32, hn::Eq(hn::And(hn::BitCast(d32, s), hn::Set(d32, 0xFF000000u)), hn::Zero(d32))))
    return;
  if (kAllChannels && kKind == CombineKind::Copy) {
    hn::StoreU(s, d8, dst);  // the source replaces what is there
    return;
  }
  const V8 dv = hn::LoadU(d8, dst);
  V8 out = s;
  if (kKind != CombineKind::Copy) out = pack(blend16<kKind>(sLo, lowHalf(dv)), blend16<kKind>(sHi, highHalf(dv)));
  if (!kAllChannels) out = hn::Or(hn::And(out, k.keep), hn::AndNot(k.keep, dv));
  hn::StoreU(out, d8, dst);
}

// Combines a group onto the first `valid` pixels at dst: all P in place, fewer through a copy.
template <CombineKind kKind, bool kPlainTint, bool kAllChannels>
HWY_INLINE void combineOnto(const CombineConstants& k, V16 sLo, V16 sHi, uint8_t* dst, int valid) {
  if (valid >= pixels()) return combineGroup<kKind, kPlainTint, kAllChannels>(k, sLo, sHi, dst);
  alignas(64) uint8_t part[4 * kMaxPixels] = {};
  std::memcpy(part, dst, size_t(valid) * 4);
  combineGroup<kKind, kPlainTint, kAllChannels>(k, sLo, sHi, part);
  std::memcpy(dst, part, size_t(valid) * 4);
}

void combine(const Paint& paint, const uint32_t* src, uint8_t* dst, int count) {
  const bool vector = withCombine(paint, [&](auto kind, auto plain, auto all) {
    const CombineConstants c(paint);
    const int n = pixels();
    for (int k = 0; k < count; k += n) {
      V8 s;
      if (k + n <= count) {
        s = hn::LoadU(d8, reinterpret_cast<const uint8_t*>(src + k));
      } else {
        alignas(64) uint32_t part[kMaxPixels] = {};
        std::memcpy(part, src + k, size_t(count - k) * 4);
        s = hn::Load(d8, reinterpret_cast<const uint8_t*>(part));
      }
      combineOnto<kind(), plain(), all()>(c, lowHalf(s), highHalf(s), dst + 4 * k, count - k);
    }
  });
  if (!vector) scalarKernels().combine(paint, src, dst, count);
}

// --- scaled draws ----------------------------------------------------------------------------------

void lerpRows(const uint8_t* top, const uint8_t* bottom, uint32_t w, uint8_t* out, int bytes) {
  const V8 weights = hn::BitCast(d8, hn::Set(d16, uint16_t(w << 8 | (64 - w))));
  const int n = int(hn::Lanes(d8));
  int k = 0;
  for (; k + n <= bytes; k += n) {
    const V8 t = hn::LoadU(d8, top + k), b = hn::LoadU(d8, bottom + k);
    const V16 lo = round64(mulAddPairs(hn::InterleaveLower(d8, t, b), weights));
    const V16 hi = round64(mulAddPairs(hn::InterleaveUpper(d8, t, b), weights));
    hn::StoreU(pack(lo, hi), d8, out + k);
  }
  for (; k < bytes; ++k) out[k] = uint8_t(lerp64(top[k], bottom[k], w));
}

// Texels `index` (below P) of the window w0 | w1 of 2P texels; the lanes `upper` take w1.
HWY_INLINE V32 fromWindow(V32 w0, V32 w1, VI32 index) {
  const VI32 lane = hn::And(index, hn::Set(di32, pixels() - 1));
  const auto upper = hn::RebindMask(d32, hn::Gt(index, hn::Set(di32, pixels() - 1)));
  const auto at = hn::IndicesFromVec(d32, hn::BitCast(d32, lane));
  return hn::IfThenElse(upper, hn::TableLookupLanes(w1, at), hn::TableLookupLanes(w0, at));
}

// Columns `from` to `from` + P - 1 of a group (P divides the group), as the 16-bit channels of both halves.
HWY_INLINE void columnsGroup(const uint8_t* row, int bias, int readable, const ColumnGroup& g, int from, V16& lo,
                             V16& hi) {
  const int n = pixels();
  const VI32 offset = hn::LoadU(di32, g.offset + from);
  const int a = g.offset[from], b = g.offset[from + n - 1];  // taps are monotonic along a row
  const int first = std::min(a, b), reach = std::max(a, b) + 2 - first;
  const int base = g.base + first - bias;
  V32 left, right;
  // WebAssembly's runtimes turn permutes with indices known only at run time into several instructions
  // each: there the taps are loaded one by one, which measured 1.8 times faster under node.
  if (HWY_TARGET != HWY_WASM && reach <= 2 * n && base + 2 * n <= readable) {
    // The usual case: every tap within 2P texels, two loads and permutes in registers.
    const uint32_t* window = reinterpret_cast<const uint32_t*>(row + size_t(base) * 4);
    const V32 w0 = hn::LoadU(d32, window), w1 = hn::LoadU(d32, window + n);
    const VI32 firstTap = hn::Sub(offset, hn::Set(di32, first));
    left = fromWindow(w0, w1, firstTap);
    right = fromWindow(w0, w1, hn::Add(firstTap, hn::Set(di32, 1)));
  } else {
    const uint32_t* texels = reinterpret_cast<const uint32_t*>(row + size_t(g.base - bias) * 4);
    left = hn::GatherIndex(d32, texels, offset);
    right = hn::GatherIndex(d32, texels, hn::Add(offset, hn::Set(di32, 1)));
  }
  const V32 pair = hn::PromoteTo(
      d32, hn::LoadU(hn::Rebind<uint16_t, D32>(), reinterpret_cast<const uint16_t*>(g.weightPairs) + from));
  lerpColumns(left, right, hn::Or(pair, hn::ShiftLeft<16>(pair)), lo, hi);
}

void drawColumns(const uint8_t* row, int bias, int readable, const ColumnGroup* groups, int count, const Paint& paint,
                 uint8_t* dst) {
  const bool vector = withCombine(paint, [&](auto kind, auto plain, auto all) {
    const CombineConstants c(paint);
    const int n = pixels();
    int left = count;
    uint8_t* out = dst;
    for (const ColumnGroup* g = groups; left > 0; ++g)
      for (int from = 0; from < ColumnGroup::kColumns && left > 0; from += n, left -= n, out += 4 * n) {
        V16 lo, hi;
        columnsGroup(row, bias, readable, *g, from, lo, hi);
        combineOnto<kind(), plain(), all()>(c, lo, hi, out, left);
      }
  });
  if (!vector) scalarKernels().drawColumns(row, bias, readable, groups, count, paint, dst);
}

// --- turned draws ----------------------------------------------------------------------------------

// Tap indices and weights of P consecutive pixels along one axis, clamped as makeTap does.
struct Taps {
  VI32 index;
  V32 weight;
};

HWY_INLINE Taps taps(VI32 fixed, VI32 lo, VI32 hiMinus2) {
  const VI32 i = hn::ShiftRight<16>(fixed);
  VI32 w = hn::And(hn::ShiftRight<10>(fixed), hn::Set(di32, 63));
  w = hn::IfThenZeroElse(hn::Lt(i, lo), w);
  w = hn::IfThenElse(hn::Gt(i, hiMinus2), hn::Set(di32, 64), w);
  return {hn::Min(hn::Max(i, lo), hiMinus2), hn::BitCast(d32, w)};
}

// Walks the 16.16 coordinates of a span P pixels at a time.
struct Walker {
  VI32 s, t, dsP, dtP, loX, hiX, loY, hiY, stride;
  explicit Walker(const AffineSpan& span) {
    const Source& src = *span.source;
    const VI32 lane = hn::Iota(di32, 0);
    s = hn::Add(hn::Set(di32, span.s), hn::Mul(lane, hn::Set(di32, span.ds)));
    t = hn::Add(hn::Set(di32, span.t), hn::Mul(lane, hn::Set(di32, span.dt)));
    dsP = hn::Set(di32, int32_t(uint32_t(span.ds) * uint32_t(pixels())));
    dtP = hn::Set(di32, int32_t(uint32_t(span.dt) * uint32_t(pixels())));
    loX = hn::Set(di32, src.x0);
    hiX = hn::Set(di32, src.x1 - 2);
    loY = hn::Set(di32, src.y0);
    hiY = hn::Set(di32, src.y1 - 2);
    stride = hn::Set(di32, src.stride / 4);
  }
  // Texel index of the top-left tap, and the weights, of the next P pixels.
  HWY_INLINE void next(VI32& index, V32& wx, V32& wy) {
    const Taps x = taps(s, loX, hiX), y = taps(t, loY, hiY);
    index = hn::Add(hn::Mul(y.index, stride), x.index);
    wx = x.weight;
    wy = y.weight;
    s = hn::Add(s, dsP);
    t = hn::Add(t, dtP);
  }
};

// One pixel's footprint as a 128-bit block: the tap pair of its top row, then that of its bottom row.
HWY_INLINE hn::Vec<hn::Full128<uint8_t>> footprint(const uint8_t* p, ptrdiff_t stride) {
  return hn::Combine(hn::Full128<uint8_t>(), hn::LoadU(hn::Full64<uint8_t>(), p + stride),
                     hn::LoadU(hn::Full64<uint8_t>(), p));
}

// The footprints of pixels j, j + 4, j + 8 and j + 12 (as many as the vector has blocks), block by block,
// from plain loads: gathers are microcoded and slow on some CPUs.
HWY_INLINE V8 footprints(const uint8_t* top, ptrdiff_t stride, const int32_t* at, int j) {
  auto block = [&](int k) { return footprint(top + ptrdiff_t(at[k]) * 4, stride); };
#if HWY_TARGET == HWY_AVX3
  const hn::Full256<uint8_t> d256;
  return hn::Combine(d8, hn::Combine(d256, block(j + 12), block(j + 8)), hn::Combine(d256, block(j + 4), block(j)));
#elif HWY_TARGET == HWY_AVX2
  return hn::Combine(d8, block(j + 4), block(j));
#else
  return block(j);
#endif
}

// P pixels' bilinear samples as the 16-bit channels of both halves. Vector j takes pixel 4b + j into
// block b, so that each block's weights are one lane of the weights' own block.
HWY_INLINE void samples(const uint8_t* top, ptrdiff_t stride, VI32 index, V32 wx, V32 wy, V16& lo, V16& hi) {
  alignas(64) int32_t at[kMaxPixels];
  hn::Store(index, di32, at);
  const V8 taps[4] = {footprints(top, stride, at, 0), footprints(top, stride, at, 1), footprints(top, stride, at, 2),
                      footprints(top, stride, at, 3)};
  // Each block's top and bottom bytes side by side, then the vertical pass: [left rgba, right rgba].
  alignas(16) static constexpr uint8_t kRows[16] = {0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15};
  const V8 rows = hn::LoadDup128(d8, kRows);
  const V32 vy = weightPairs(wy);
  auto vertical = [&](int j, V32 weights) {
    return round64(mulAddPairs(hn::TableLookupBytes(taps[j], rows), hn::BitCast(d8, weights)));
  };
  const V16 v0 = vertical(0, hn::Broadcast<0>(vy)), v1 = vertical(1, hn::Broadcast<1>(vy));
  const V16 v2 = vertical(2, hn::Broadcast<2>(vy)), v3 = vertical(3, hn::Broadcast<3>(vy));
  // Horizontal pass on pixels 4b, 4b + 1 and 4b + 2, 4b + 3: each pixel's left and right bytes side by side.
  alignas(16) static constexpr uint8_t kColumns[16] = {0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15};
  const V8 columns = hn::LoadDup128(d8, kColumns);
  const V32 vx = weightPairs(wx);
  lo = round64(mulAddPairs(hn::TableLookupBytes(pack(v0, v1), columns), spreadLow(vx)));
  hi = round64(mulAddPairs(hn::TableLookupBytes(pack(v2, v3), columns), spreadHigh(vx)));
}

// Calls fn(lo, hi, k) for each group of P pixels of a span from pixel k, sampled; the last may be short.
template <class Fn>
HWY_INLINE void sampleSpan(const AffineSpan& span, Fn&& fn) {
  Walker walk(span);
  // Locals, which stores to the target cannot change.
  const uint8_t* top = span.source->pixels;
  const ptrdiff_t stride = span.source->stride;
  VI32 index;
  V32 wx, wy;
  V16 lo, hi;
  for (int k = 0; k < span.count; k += pixels()) {
    walk.next(index, wx, wy);
    samples(top, stride, index, wx, wy, lo, hi);
    fn(lo, hi, k);
  }
}

void drawAffine(const AffineSpan& span, const Paint& paint) {
  const bool vector = withCombine(paint, [&](auto kind, auto plain, auto all) {
    const CombineConstants c(paint);
    sampleSpan(span, [&](V16 lo, V16 hi, int k) {
      combineOnto<kind(), plain(), all()>(c, lo, hi, span.dst + 4 * k, span.count - k);
    });
  });
  if (vector) return;
  // Other blends: the samples in pixel order, then the reference combine.
  alignas(64) uint32_t texels[256 + kMaxPixels];
  for (int done = 0; done < span.count; done += 256) {
    AffineSpan part = span;
    part.count = std::min(256, span.count - done);
    part.s = int32_t(uint32_t(span.s) + uint32_t(span.ds) * uint32_t(done));
    part.t = int32_t(uint32_t(span.t) + uint32_t(span.dt) * uint32_t(done));
    sampleSpan(part,
               [&](V16 lo, V16 hi, int k) { hn::StoreU(pack(lo, hi), d8, reinterpret_cast<uint8_t*>(texels + k)); });
    scalarKernels().combine(paint, texels, span.dst + 4 * done, part.count);
  }
}

// The eraser through any transform, from the texture's alpha neighbourhoods: one gather a pixel group,
// no clamping, and the blend done in the same registers as the sample.
void eraseAffine(const AffineSpan* spans, int count, const Paint& paint) {
  if (count == 0) return;
  const Source& src = *spans[0].source;
  if (!src.alphaQuads) return scalarKernels().eraseAffine(spans, count, paint);
  const uint32_t* quads = src.alphaQuads + size_t(src.quadBorder) * size_t(src.quadStride + 1);
  const int n = pixels();
  const VI32 lane = hn::Iota(di32, 0), quadStride = hn::Set(di32, src.quadStride);
  const V32 tintAlpha = hn::Set(d32, paint.tint[3]), byte = hn::Set(d32, 0xFF);
  const V8 keep = channelBytes(paint.writeMask);
  const bool alphaOnly = paint.writeMask == 0x8, tinted = paint.tint[3] != 255;
  // What erasing can still change: the alpha bytes, or every written byte.
  const V32 erasable = alphaOnly ? hn::Set(d32, 0xFF000000u) : hn::BitCast(d32, keep);

  // One group of pixels: their alphas, sampled, then erased from the `valid` pixels at dst.
  auto group = [&](VI32 s, VI32 t, int valid, uint8_t* dst) {
    alignas(64) uint8_t part[4 * kMaxPixels] = {};
    uint8_t* d = dst;
    if (valid < n) {
      std::memcpy(part, dst, size_t(valid) * 4);
      d = part;
    }
    const V32 dv = hn::BitCast(d32, hn::LoadU(d8, d));
    // Pixels already erased stay so: overlapping stamps of a stroke mostly land on them.
    if (hn::AllTrue(d32, hn::Eq(hn::And(dv, erasable), hn::Zero(d32)))) return;
    // Lanes past the span's end read the first neighbourhood.
    const VI32 index = hn::IfThenElseZero(hn::FirstN(di32, size_t(valid)),
                                          hn::Add(hn::Mul(hn::ShiftRight<16>(t), quadStride), hn::ShiftRight<16>(s)));
    // [top left, bottom left, top right, bottom right]: vertical pass, then horizontal.
    const V32 q = hn::GatherIndex(d32, quads, index);
    const V32 wy = hn::BitCast(d32, hn::And(hn::ShiftRight<10>(t), hn::Set(di32, 63)));
    const V32 wx = hn::BitCast(d32, hn::And(hn::ShiftRight<10>(s), hn::Set(di32, 63)));
    const V32 iy = hn::Sub(hn::Set(d32, 64), wy), ix = hn::Sub(hn::Set(d32, 64), wx);
    const V32 left = round64(hn::Add(hn::Mul(hn::And(q, byte), iy), hn::Mul(hn::And(hn::ShiftRight<8>(q), byte), wy)));
    const V32 right =
        round64(hn::Add(hn::Mul(hn::And(hn::ShiftRight<16>(q), byte), iy), hn::Mul(hn::ShiftRight<24>(q), wy)));
    V32 a = round64(hn::Add(hn::Mul(left, ix), hn::Mul(right, wx)));
    if (tinted) a = mul255(a, tintAlpha);
    // No early out for transparent stamps: a zero alpha leaves the pixels exactly as they are, and the
    // branch would mispredict along every stamp's corners.
    const V32 inv = hn::Sub(hn::Set(d32, 255), a);
    V8 out;
    if (alphaOnly) {
      const V32 na = mul255(hn::ShiftRight<24>(dv), inv);
      out = hn::BitCast(d8, hn::Or(hn::And(dv, hn::Set(d32, 0x00FFFFFFu)), hn::ShiftLeft<24>(na)));
    } else {
      const V8 d8v = hn::BitCast(d8, dv);
      out = pack(mul255(lowHalf(d8v), channelsLow(inv)), mul255(highHalf(d8v), channelsHigh(inv)));
      out = hn::Or(hn::And(out, keep), hn::AndNot(keep, d8v));
    }
    hn::StoreU(out, d8, d);
    if (d == part) std::memcpy(dst, part, size_t(valid) * 4);
  };

  // All spans of a draw step alike.
  const VI32 sLanes = hn::Mul(lane, hn::Set(di32, spans[0].ds)), tLanes = hn::Mul(lane, hn::Set(di32, spans[0].dt));
  const VI32 dsP = hn::Set(di32, int32_t(uint32_t(spans[0].ds) * uint32_t(n)));
  const VI32 dtP = hn::Set(di32, int32_t(uint32_t(spans[0].dt) * uint32_t(n)));
  for (const AffineSpan* span = spans; span != spans + count; ++span) {
    VI32 s = hn::Add(hn::Set(di32, span->s), sLanes), t = hn::Add(hn::Set(di32, span->t), tLanes);
    for (int k = 0; k < span->count; k += n, s = hn::Add(s, dsP), t = hn::Add(t, dtP))
      group(s, t, std::min(n, span->count - k), span->dst + 4 * k);
  }
}

}  // namespace

const Kernels* table() {
  static const Kernels k{lerpRows, drawColumns, drawAffine, combine, eraseAffine, hwy::TargetName(HWY_TARGET)};
  return &k;
}

}  // namespace qv::raster::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();
#endif

#if HWY_ONCE
namespace qv::raster {
namespace {

// The sets compiled into this build that the running CPU has, best last.
std::vector<const Kernels*> compiledKernels() {
  std::vector<const Kernels*> sets;
  auto add = [&](int64_t target, const Kernels* k) {
    if (vectorcpu::runs(target)) sets.push_back(k);
  };
#if HWY_TARGETS & HWY_SSE4
  add(HWY_SSE4, N_SSE4::table());
#endif
#if HWY_TARGETS & HWY_AVX2
  add(HWY_AVX2, N_AVX2::table());
#endif
#if HWY_TARGETS & HWY_AVX3
  add(HWY_AVX3, N_AVX3::table());
#endif
#if HWY_TARGETS & HWY_NEON
  add(HWY_NEON, N_NEON::table());
#endif
#if HWY_TARGETS & HWY_WASM
  add(HWY_WASM, N_WASM::table());
#endif
  return sets;
}

}  // namespace

const std::vector<const Kernels*>& supportedKernels() {
  static const std::vector<const Kernels*> sets = [] {
    std::vector<const Kernels*> v{&scalarKernels()};
    for (const Kernels* k : compiledKernels()) v.push_back(k);
    return v;
  }();
  return sets;
}

const Kernels& bestKernels() {
  static const Kernels& best = [&]() -> const Kernels& {
    // QV_KERNELS names a set to use instead of the best, to measure or compare one.
    const char* wanted = std::getenv("QV_KERNELS");
    if (!wanted || !*wanted) return *supportedKernels().back();
    for (const Kernels* k : supportedKernels())
      if (strcasecmp(k->name, wanted) == 0) return *k;
    std::fprintf(stderr, "QV_KERNELS=%s: no such kernel set on this CPU; using %s\n", wanted,
                 supportedKernels().back()->name);
    return *supportedKernels().back();
  }();
  return best;
}

}  // namespace qv::raster
#endif  // HWY_ONCE
