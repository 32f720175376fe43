// AVX2 kernels: eight pixels at a time, bit-identical to the reference kernels. Compiled for AVX2 with a
// function attribute and chosen at run time, so the engine still runs on CPUs without it.
#include <immintrin.h>

#include <algorithm>
#include <cstring>

#include "engine/render/raster/CombineDispatch.h"
#include "engine/render/raster/Raster.h"

#define QV_AVX2 __attribute__((target("avx2")))

namespace qv::raster {
namespace {

// --- shared arithmetic -----------------------------------------------------------------------------

// a * b / 255 exactly rounded, per 16-bit lane, for a, b in 0..255.
QV_AVX2 inline __m256i mul255(__m256i a, __m256i b) {
  __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(128));
  return _mm256_mulhi_epu16(t, _mm256_set1_epi16(257));
}

// (sum + 32) >> 6 per 16-bit lane: the rounding of a 6-bit lerp.
QV_AVX2 inline __m256i round64(__m256i sum) {
  return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(32)), 6);
}

// Per 32-bit lane: the 16-bit lerp weight pair (64 - w, then w as bytes) in both halves.
QV_AVX2 inline __m256i bytePairs(__m256i w) {
  __m256i pair = _mm256_or_si256(_mm256_sub_epi32(_mm256_set1_epi32(64), w), _mm256_slli_epi32(w, 8));
  return _mm256_or_si256(pair, _mm256_slli_epi32(pair, 16));
}

// Each pixel's two texels [L rgba, R rgba] rearranged as byte pairs [L.r R.r L.g R.g ...].
QV_AVX2 inline __m256i interleaveNeighbours(__m256i pairs) {
  const __m256i m = _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15, 0, 4, 1, 5, 2, 6, 3, 7, 8,
                                     12, 9, 13, 10, 14, 11, 15);
  return _mm256_shuffle_epi8(pairs, m);
}

// Horizontal lerp of two ymm of texel pairs (pixels 0,1 | 2,3 and 4,5 | 6,7) with weight pairs laid out
// the same way; returns the eight results in pixel order.
QV_AVX2 inline __m256i lerpPairs(__m256i pairsA, __m256i weightsA, __m256i pairsB, __m256i weightsB) {
  __m256i a = round64(_mm256_maddubs_epi16(interleaveNeighbours(pairsA), weightsA));
  __m256i b = round64(_mm256_maddubs_epi16(interleaveNeighbours(pairsB), weightsB));
  return _mm256_permute4x64_epi64(_mm256_packus_epi16(a, b), 0xD8);
}

// --- fetch -----------------------------------------------------------------------------------------

QV_AVX2 void lerpRows(const uint8_t* top, const uint8_t* bottom, uint32_t w, uint8_t* out, int bytes) {
  const __m256i weights = _mm256_set1_epi16(int16_t((w << 8) | (64 - w)));
  int k = 0;
  for (; k + 32 <= bytes; k += 32) {
    __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + k));
    __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + k));
    __m256i lo = round64(_mm256_maddubs_epi16(_mm256_unpacklo_epi8(t, b), weights));
    __m256i hi = round64(_mm256_maddubs_epi16(_mm256_unpackhi_epi8(t, b), weights));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), _mm256_packus_epi16(lo, hi));
  }
  for (; k < bytes; ++k) out[k] = uint8_t(lerp64(top[k], bottom[k], w));
}

// --- combine ---------------------------------------------------------------------------------------

// Bytes of the channels a write mask lets through, for four pixels of a lane.
QV_AVX2 inline __m256i channelBytes(uint8_t writeMask) {
  uint32_t m = 0;
  for (int c = 0; c < 4; ++c)
    if (writeMask & (1u << c)) m |= 0xFFu << (8 * c);
  return _mm256_set1_epi32(int(m));
}

// Each 16-bit pixel's alpha in all four of its lanes.
QV_AVX2 inline __m256i broadcastAlpha16(__m256i px) {
  const __m256i m = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6, 7, 6, 7, 6, 7, 14,
                                     15, 14, 15, 14, 15, 14, 15);
  return _mm256_shuffle_epi8(px, m);
}

// The combine of 16-bit channels; packing saturates the sums.
template <CombineKind kKind>
QV_AVX2 inline __m256i blend16(__m256i s, __m256i d) {
  const __m256i inv = _mm256_sub_epi16(_mm256_set1_epi16(255), broadcastAlpha16(s));
  switch (kKind) {
    case CombineKind::Over:
      return _mm256_add_epi16(s, mul255(d, inv));
    case CombineKind::Add:
      return _mm256_add_epi16(s, d);
    case CombineKind::Erase:
      return mul255(d, inv);
    default:
      return s;  // Copy
  }
}

struct CombineConstants {
  __m256i tint, keep;
  QV_AVX2 explicit CombineConstants(const Paint& paint)
      : tint(_mm256_set1_epi64x(tintChannels16(paint))), keep(channelBytes(paint.writeMask)) {}
};

// Combines eight source pixels, given as 16-bit channels (pixels 0,1 | 4,5 and 2,3 | 6,7, as unpacking
// bytes lays them out), onto dst.
template <CombineKind kKind, bool kPlainTint, bool kAllChannels>
QV_AVX2 inline void combine8(const CombineConstants& k, __m256i sLo, __m256i sHi, uint8_t* dst) {
  const __m256i zero = _mm256_setzero_si256(), alphaBits = _mm256_set1_epi32(int(0xFF000000u));
  if (!kPlainTint) {
    sLo = mul255(sLo, k.tint);
    sHi = mul255(sHi, k.tint);
  }
  const __m256i s = _mm256_packus_epi16(sLo, sHi);
  const __m256i alpha = _mm256_and_si256(s, alphaBits);
  // A zero source (add) or a transparent one (erase) changes nothing. Over has no such shortcuts: its
  // sources are mostly partly transparent, where the branches would mispredict more than they save, and
  // wholly opaque textures are drawn as copies.
  if (kKind == CombineKind::Add && _mm256_testz_si256(s, s)) return;
  if (kKind == CombineKind::Erase && _mm256_testz_si256(alpha, alpha)) return;
  __m256i* d = reinterpret_cast<__m256i*>(dst);
  if (kAllChannels && kKind == CombineKind::Copy) {
    _mm256_storeu_si256(d, s);  // the source replaces what is there
    return;
  }
  const __m256i dv = _mm256_loadu_si256(d);
  __m256i out = s;
  if (kKind != CombineKind::Copy) {
    __m256i lo = blend16<kKind>(sLo, _mm256_unpacklo_epi8(dv, zero));
    __m256i hi = blend16<kKind>(sHi, _mm256_unpackhi_epi8(dv, zero));
    out = _mm256_packus_epi16(lo, hi);
  }
  if (!kAllChannels) out = _mm256_blendv_epi8(dv, out, k.keep);
  _mm256_storeu_si256(d, out);
}

// Runs `group(src, dst)` over whole groups of eight pixels and once more, through copies, over the
// last few, so short spans stay on the vector path.
template <class T, class Group>
QV_AVX2 inline void inGroups(const T* src, uint8_t* dst, int count, Group&& group) {
  int k = 0;
  for (; k + 8 <= count; k += 8) group(src + k, dst + 4 * k);
  if (k < count) {
    const size_t rest = size_t(count - k);
    T s[8] = {};
    uint8_t d[32] = {};
    std::memcpy(s, src + k, rest * sizeof(T));
    std::memcpy(d, dst + 4 * k, rest * 4);
    group(s, d);
    std::memcpy(dst + 4 * k, d, rest * 4);
  }
}

QV_AVX2 void combine(const Paint& paint, const uint32_t* src, uint8_t* dst, int count) {
  const bool vector = withCombine(paint, [&](auto kind, auto plain, auto all) QV_AVX2 {
    const CombineConstants c(paint);
    inGroups(src, dst, count, [&](const uint32_t* s8, uint8_t* d8) QV_AVX2 {
      const __m256i zero = _mm256_setzero_si256();
      __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s8));
      combine8<kind(), plain(), all()>(c, _mm256_unpacklo_epi8(s, zero), _mm256_unpackhi_epi8(s, zero), d8);
    });
  });
  if (!vector) scalarKernels().combine(paint, src, dst, count);
}

// The texels of eight taps in pixel order, from a 16-texel window.
QV_AVX2 inline __m256i fromWindowLanes(__m256i lo8, __m256i hi8, __m256i lanes) {
  const __m256 fromLo = _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(lo8, lanes));
  const __m256 fromHi = _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(hi8, lanes));
  return _mm256_castps_si256(_mm256_blendv_ps(fromLo, fromHi, _mm256_castsi256_ps(lanes)));
}

// Columns 8 * half to 8 * half + 7 of a group, as the 16-bit channels combine8 takes.
QV_AVX2 inline void columns8(const uint8_t* row, int bias, int readable, const ColumnGroup& g, int half, __m256i& lo,
                             __m256i& hi) {
  const int base = g.halfBase[half];
  const __m256i offset = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(g.offset + 8 * half));
  const __m256i one = _mm256_set1_epi32(1);
  __m256i left, right;
  if (g.halfReach[half] <= 16 && base - bias + 16 <= readable) {
    // The usual case: every tap within 16 texels, two loads and in-register permutes. The permutes read
    // an index's low three bits and the blends its sign, so bit 3 moved there picks the upper half.
    const uint8_t* window = row + size_t(base - bias) * 4;
    const __m256i lo8 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(window));
    const __m256i hi8 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(window + 32));
    const __m256i first = _mm256_sub_epi32(offset, _mm256_set1_epi32(base - g.base));
    const __m256i second = _mm256_add_epi32(first, one);
    left = fromWindowLanes(lo8, hi8, _mm256_or_si256(first, _mm256_slli_epi32(first, 28)));
    right = fromWindowLanes(lo8, hi8, _mm256_or_si256(second, _mm256_slli_epi32(second, 28)));
  } else {
    const int* texels = reinterpret_cast<const int*>(row + size_t(g.base - bias) * 4);
    left = _mm256_i32gather_epi32(texels, offset, 4);
    right = _mm256_i32gather_epi32(texels, _mm256_add_epi32(offset, one), 4);
  }
  // Each pixel's weight pair for its four channels, in the unpacked order: pixels 0 1 | 4 5 and 2 3 | 6 7
  // of the half.
  const __m256i weights =
      _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(g.weightPairs + 16 * half)));
  auto pick = [](int p) { return 0x0001000100010001ll * (2 * p | (2 * p + 1) << 8); };
  const __m256i pairsLo = _mm256_shuffle_epi8(weights, _mm256_setr_epi64x(pick(0), pick(1), pick(4), pick(5)));
  const __m256i pairsHi = _mm256_shuffle_epi8(weights, _mm256_setr_epi64x(pick(2), pick(3), pick(6), pick(7)));
  lo = round64(_mm256_maddubs_epi16(_mm256_unpacklo_epi8(left, right), pairsLo));
  hi = round64(_mm256_maddubs_epi16(_mm256_unpackhi_epi8(left, right), pairsHi));
}

QV_AVX2 void drawColumns(const uint8_t* row, int bias, int readable, const ColumnGroup* groups, int count,
                         const Paint& paint, uint8_t* dst) {
  const bool vector = withCombine(paint, [&](auto kind, auto plain, auto all) QV_AVX2 {
    const CombineConstants c(paint);
    auto eight = [&](int k, __m256i& lo, __m256i& hi)
                     QV_AVX2 { columns8(row, bias, readable, groups[k / ColumnGroup::kColumns], (k / 8) % 2, lo, hi); };
    int k = 0;
    for (; k + 8 <= count; k += 8) {
      __m256i lo, hi;
      eight(k, lo, hi);
      combine8<kind(), plain(), all()>(c, lo, hi, dst + 4 * k);
    }
    if (k < count) {
      __m256i lo, hi;
      eight(k, lo, hi);
      uint8_t part[32] = {};
      std::memcpy(part, dst + 4 * k, size_t(count - k) * 4);
      combine8<kind(), plain(), all()>(c, lo, hi, part);
      std::memcpy(dst + 4 * k, part, size_t(count - k) * 4);
    }
  });
  if (!vector) scalarKernels().drawColumns(row, bias, readable, groups, count, paint, dst);
}

// --- turned draws ----------------------------------------------------------------------------------

// Tap indices and weights of eight consecutive pixels along one axis, clamped as makeTap does.
struct Taps8 {
  __m256i index, weight;
};

QV_AVX2 inline Taps8 taps8(__m256i fixed, __m256i lo, __m256i hiMinus2) {
  __m256i i = _mm256_srai_epi32(fixed, 16);
  __m256i w = _mm256_and_si256(_mm256_srli_epi32(fixed, 10), _mm256_set1_epi32(63));
  __m256i below = _mm256_cmpgt_epi32(lo, i), above = _mm256_cmpgt_epi32(i, hiMinus2);
  w = _mm256_andnot_si256(below, w);
  w = _mm256_blendv_epi8(w, _mm256_set1_epi32(64), above);
  i = _mm256_min_epi32(_mm256_max_epi32(i, lo), hiMinus2);
  return {i, w};
}

// Walks the 16.16 coordinates of a span eight pixels at a time.
struct Walker {
  __m256i s, t, ds8, dt8, loX, hiX, loY, hiY, stride;
  QV_AVX2 Walker(const AffineSpan& span) {
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const Source& src = *span.source;
    s = _mm256_add_epi32(_mm256_set1_epi32(span.s), _mm256_mullo_epi32(lane, _mm256_set1_epi32(span.ds)));
    t = _mm256_add_epi32(_mm256_set1_epi32(span.t), _mm256_mullo_epi32(lane, _mm256_set1_epi32(span.dt)));
    ds8 = _mm256_set1_epi32(span.ds * 8);
    dt8 = _mm256_set1_epi32(span.dt * 8);
    loX = _mm256_set1_epi32(src.x0);
    hiX = _mm256_set1_epi32(src.x1 - 2);
    loY = _mm256_set1_epi32(src.y0);
    hiY = _mm256_set1_epi32(src.y1 - 2);
    stride = _mm256_set1_epi32(src.stride / 4);
  }
  // Texel index of the top-left tap, and the weights, of the next eight pixels.
  QV_AVX2 void next(__m256i& index, __m256i& wx, __m256i& wy) {
    Taps8 x = taps8(s, loX, hiX), y = taps8(t, loY, hiY);
    index = _mm256_add_epi32(_mm256_mullo_epi32(y.index, stride), x.index);
    wx = x.weight;
    wy = y.weight;
    s = _mm256_add_epi32(s, ds8);
    t = _mm256_add_epi32(t, dt8);
  }
  // The same where the taps need no clamping (see unclampedTaps()): the index y * stride + x from the
  // integer parts in one multiply-add.
  QV_AVX2 void nextUnclamped(__m256i& index, __m256i& wx, __m256i& wy) {
    const __m256i fraction = _mm256_set1_epi32(63);
    const __m256i rowAndColumn = _mm256_or_si256(_mm256_slli_epi32(stride, 16), _mm256_set1_epi32(1));
    index = _mm256_madd_epi16(_mm256_blend_epi16(_mm256_srli_epi32(s, 16), t, 0xAA), rowAndColumn);
    wx = _mm256_and_si256(_mm256_srli_epi32(s, 10), fraction);
    wy = _mm256_and_si256(_mm256_srli_epi32(t, 10), fraction);
    s = _mm256_add_epi32(s, ds8);
    t = _mm256_add_epi32(t, dt8);
  }
};

// Eight pixels' bilinear samples as 16-bit channels, laid out as combine8 takes them: pixels 0,1 | 4,5
// and 2,3 | 6,7. Each tap's pair is read with plain loads, not gathers, which are microcoded and slow
// on some CPUs; `kWide` reads 16 bytes a pair (four texels), which folds each load into its insert.
template <bool kWide>
QV_AVX2 inline void sample8(const uint8_t* top, const uint8_t* bottom, __m256i index, __m256i wx, __m256i wy,
                            __m256i& lo, __m256i& hi) {
  // The indices two at a time, which halves the moves out of the vector.
  const __m128i first = _mm256_castsi256_si128(index), last = _mm256_extracti128_si256(index, 1);
  const int64_t pairs[4] = {_mm_cvtsi128_si64(first), _mm_extract_epi64(first, 1), _mm_cvtsi128_si64(last),
                            _mm_extract_epi64(last, 1)};
  auto at = [&](int k) { return ptrdiff_t(int32_t(pairs[k / 2] >> (32 * (k % 2)))) * 4; };
  auto load = [](const uint8_t* p) QV_AVX2 {
    return kWide ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(p))
                 : _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
  };
  // Pixels j and j + 4, one a lane as the weights lie: the top and bottom pairs, byte by byte.
  auto footprints = [&](int j) QV_AVX2 {
    const ptrdiff_t a = at(j), b = at(j + 4);
    const __m256i t = _mm256_inserti128_si256(_mm256_castsi128_si256(load(top + a)), load(top + b), 1);
    const __m256i u = _mm256_inserti128_si256(_mm256_castsi128_si256(load(bottom + a)), load(bottom + b), 1);
    return _mm256_unpacklo_epi8(t, u);
  };
  const __m256i vy = bytePairs(wy), vx = bytePairs(wx);
  // Vertical pass: each lane's [left rgba, right rgba], rounded.
  const __m256i v0 = round64(_mm256_maddubs_epi16(footprints(0), _mm256_shuffle_epi32(vy, 0x00)));
  const __m256i v1 = round64(_mm256_maddubs_epi16(footprints(1), _mm256_shuffle_epi32(vy, 0x55)));
  const __m256i v2 = round64(_mm256_maddubs_epi16(footprints(2), _mm256_shuffle_epi32(vy, 0xAA)));
  const __m256i v3 = round64(_mm256_maddubs_epi16(footprints(3), _mm256_shuffle_epi32(vy, 0xFF)));
  // Horizontal pass on pixels (0, 1 | 4, 5) and (2, 3 | 6, 7).
  lo = round64(_mm256_maddubs_epi16(interleaveNeighbours(_mm256_packus_epi16(v0, v1)), _mm256_shuffle_epi32(vx, 0x50)));
  hi = round64(_mm256_maddubs_epi16(interleaveNeighbours(_mm256_packus_epi16(v2, v3)), _mm256_shuffle_epi32(vx, 0xFA)));
}

// Calls fn(lo, hi, pixels) for each group of eight pixels of a span, sampled; the last group may be short.
template <class Fn>
QV_AVX2 inline void sampleSpan(const AffineSpan& span, Fn&& fn) {
  Walker walk(span);
  // Locals, which stores to the target cannot change.
  const uint8_t* top = span.source->pixels;
  const uint8_t* bottom = top + span.source->stride;
  const int whole = span.count & ~7;
  int k = 0;
  __m256i index, wx, wy, lo, hi;
  if (unclampedTaps(span, whole))
    for (; k < whole; k += 8) {
      walk.nextUnclamped(index, wx, wy);
      sample8<true>(top, bottom, index, wx, wy, lo, hi);
      fn(lo, hi, k);
    }
  // Lanes past the span's end may step outside even a border: clamped, as the reference does.
  for (; k < span.count; k += 8) {
    walk.next(index, wx, wy);
    sample8<false>(top, bottom, index, wx, wy, lo, hi);
    fn(lo, hi, k);
  }
}

QV_AVX2 void drawAffine(const AffineSpan& span, const Paint& paint) {
  const bool vector = withCombine(paint, [&](auto kind, auto plain, auto all) QV_AVX2 {
    const CombineConstants c(paint);
    sampleSpan(span, [&](__m256i lo, __m256i hi, int k) QV_AVX2 {
      if (k + 8 <= span.count) return combine8<kind(), plain(), all()>(c, lo, hi, span.dst + 4 * k);
      uint8_t part[32] = {};
      std::memcpy(part, span.dst + 4 * k, size_t(span.count - k) * 4);
      combine8<kind(), plain(), all()>(c, lo, hi, part);
      std::memcpy(span.dst + 4 * k, part, size_t(span.count - k) * 4);
    });
  });
  if (vector) return;
  // Other blends: the samples in pixel order, then the reference combine.
  uint32_t texels[256 + 8];
  for (int done = 0; done < span.count; done += 256) {
    AffineSpan part = span;
    part.count = std::min(256, span.count - done);
    part.s = span.s + span.ds * done;
    part.t = span.t + span.dt * done;
    sampleSpan(part, [&](__m256i lo, __m256i hi, int k) QV_AVX2 {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(texels + k), _mm256_packus_epi16(lo, hi));
    });
    scalarKernels().combine(paint, texels, span.dst + 4 * done, part.count);
  }
}

// The eraser through any transform, from the texture's alpha neighbourhoods: one gather a pixel group,
// no clamping, and the blend done in the same registers as the sample.
QV_AVX2 void eraseAffine(const AffineSpan* spans, int count, const Paint& paint) {
  if (count == 0) return;
  const Source& src = *spans[0].source;
  if (!src.alphaQuads) return scalarKernels().eraseAffine(spans, count, paint);
  const int* quads = reinterpret_cast<const int*>(src.alphaQuads + size_t(src.quadBorder) * size_t(src.quadStride + 1));
  const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), fraction = _mm256_set1_epi32(63);
  // The neighbourhood index y * stride + x from the integer parts of t and s in one multiply-add.
  const __m256i rowAndColumn = _mm256_set1_epi32(int(uint32_t(src.quadStride) << 16 | 1u));
  const __m256i tintAlpha = _mm256_set1_epi32(paint.tint[3]), keep = channelBytes(paint.writeMask);
  const bool alphaOnly = paint.writeMask == 0x8, tinted = paint.tint[3] != 255;

  // What erasing can still change: the alpha bytes, or every written byte.
  const __m256i erasable = alphaOnly ? _mm256_set1_epi32(int(0xFF000000u)) : keep;

  // One group of eight pixels: their alphas, sampled, then erased from d8. A short group (`valid`
  // lanes only) reads and rewrites whole eight pixels when its row has them, masked loads and stores
  // being slow.
  auto group = [&](__m256i s, __m256i t, __m256i valid, uint8_t* d8, bool whole) QV_AVX2 {
    int* d32 = reinterpret_cast<int*>(d8);
    const __m256i dv =
        whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d8)) : _mm256_maskload_epi32(d32, valid);
    // Pixels already erased stay so: overlapping stamps of a stroke mostly land on them.
    if (_mm256_testz_si256(dv, erasable)) return;
    const __m256i integers = _mm256_blend_epi16(_mm256_srli_epi32(s, 16), t, 0xAA);
    const __m256i index = _mm256_and_si256(valid, _mm256_madd_epi16(integers, rowAndColumn));
    // [top L, bottom L, top R, bottom R]: vertical pass, then horizontal.
    const __m256i q = _mm256_i32gather_epi32(quads, index, 4);
    const __m256i wy = _mm256_and_si256(_mm256_srli_epi32(t, 10), fraction);
    const __m256i wx = _mm256_and_si256(_mm256_srli_epi32(s, 10), fraction);
    const __m256i columns = round64(_mm256_maddubs_epi16(q, bytePairs(wy)));
    const __m256i wx2 = _mm256_or_si256(_mm256_sub_epi32(_mm256_set1_epi32(64), wx), _mm256_slli_epi32(wx, 16));
    __m256i a = _mm256_srli_epi32(_mm256_add_epi32(_mm256_madd_epi16(columns, wx2), _mm256_set1_epi32(32)), 6);
    if (tinted) a = mul255(a, tintAlpha);
    // No early out for transparent stamps: a zero alpha leaves the pixels exactly as they are, and the
    // branch would mispredict along every stamp's corners.
    const __m256i inv = _mm256_sub_epi32(_mm256_set1_epi32(255), a);
    __m256i out;
    if (alphaOnly) {
      const __m256i na = mul255(_mm256_srli_epi32(dv, 24), inv);
      out = _mm256_or_si256(_mm256_and_si256(dv, _mm256_set1_epi32(0x00FFFFFF)), _mm256_slli_epi32(na, 24));
    } else {
      const __m256i zero = _mm256_setzero_si256();
      const __m256i inv4 = _mm256_or_si256(inv, _mm256_slli_epi32(inv, 16));  // [inv, inv] per 32 bits
      const __m256i lo = mul255(_mm256_unpacklo_epi8(dv, zero), _mm256_unpacklo_epi32(inv4, inv4));
      const __m256i hi = mul255(_mm256_unpackhi_epi8(dv, zero), _mm256_unpackhi_epi32(inv4, inv4));
      out = _mm256_blendv_epi8(dv, _mm256_packus_epi16(lo, hi), keep);
    }
    if (whole)
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d8), _mm256_blendv_epi8(dv, out, valid));
    else
      _mm256_maskstore_epi32(d32, valid, out);
  };

  // All spans of a draw step alike.
  const __m256i sLanes = _mm256_mullo_epi32(lane, _mm256_set1_epi32(spans[0].ds));
  const __m256i tLanes = _mm256_mullo_epi32(lane, _mm256_set1_epi32(spans[0].dt));
  const __m256i ds8 = _mm256_set1_epi32(spans[0].ds * 8), dt8 = _mm256_set1_epi32(spans[0].dt * 8);
  const __m256i all = _mm256_set1_epi32(-1);
  for (const AffineSpan* span = spans; span != spans + count; ++span) {
    __m256i s = _mm256_add_epi32(_mm256_set1_epi32(span->s), sLanes);
    __m256i t = _mm256_add_epi32(_mm256_set1_epi32(span->t), tLanes);
    const int n = span->count;
    int k = 0;
    for (; k + 8 <= n; k += 8, s = _mm256_add_epi32(s, ds8), t = _mm256_add_epi32(t, dt8))
      group(s, t, all, span->dst + 4 * k, true);
    // Pixels of the span lie at most one texel outside the source, inside the border; those past its
    // end read the first neighbourhood instead.
    if (k < n) group(s, t, _mm256_cmpgt_epi32(_mm256_set1_epi32(n - k), lane), span->dst + 4 * k, span->room - k >= 8);
  }
}

}  // namespace

const Kernels* avx2Kernels() {
  static const Kernels k{lerpRows, drawColumns, drawAffine, combine, eraseAffine};
  return __builtin_cpu_supports("avx2") ? &k : nullptr;
}

}  // namespace qv::raster
