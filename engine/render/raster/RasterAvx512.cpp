// AVX-512 kernels: sixteen pixels at a time, bit-identical to the reference kernels. Compiled for AVX-512
// with a function attribute and chosen at run time, so the engine still runs on CPUs without it.
#include <immintrin.h>

#include <cstdint>

#include "engine/render/raster/CombineDispatch.h"
#include "engine/render/raster/Raster.h"

#define QV_AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi")))

namespace qv::raster {

const Kernels* avx2Kernels();

namespace {

// a * b / 255 exactly rounded, per 16-bit lane, for a, b in 0..255.
QV_AVX512 inline __m512i mul255(__m512i a, __m512i b) {
  const __m512i t = _mm512_add_epi16(_mm512_mullo_epi16(a, b), _mm512_set1_epi16(128));
  return _mm512_mulhi_epu16(t, _mm512_set1_epi16(257));
}

// (sum + 32) >> 6 per 16-bit lane for sums up to 64 * 255: a rounding multiply by 2^9 keeps exactly the
// bits above the sixth, in one instruction.
QV_AVX512 inline __m512i round64(__m512i sum) { return _mm512_mulhrs_epi16(sum, _mm512_set1_epi16(512)); }

// The first n of 16 lanes.
QV_AVX512 inline __mmask16 firstLanes(int n) { return __mmask16((1u << n) - 1); }

QV_AVX512 inline __m512i load(const void* p) { return _mm512_loadu_si512(p); }

// Sixteen bytes in each 128-bit lane.
QV_AVX512 inline __m512i broadcast16(const uint8_t* p) {
  return _mm512_maskz_broadcast_i32x4(__mmask16(0xFFFF), _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

// --- fetch -----------------------------------------------------------------------------------------

QV_AVX512 void lerpRows(const uint8_t* top, const uint8_t* bottom, uint32_t w, uint8_t* out, int bytes) {
  const __m512i weights = _mm512_set1_epi16(int16_t((w << 8) | (64 - w)));
  auto lerp = [&](__m512i t, __m512i b) QV_AVX512 {
    const __m512i lo = round64(_mm512_maddubs_epi16(_mm512_unpacklo_epi8(t, b), weights));
    const __m512i hi = round64(_mm512_maddubs_epi16(_mm512_unpackhi_epi8(t, b), weights));
    return _mm512_packus_epi16(lo, hi);
  };
  int k = 0;
  for (; k + 64 <= bytes; k += 64) _mm512_storeu_si512(out + k, lerp(load(top + k), load(bottom + k)));
  if (k < bytes) {
    const __mmask64 m = ~0ull >> (64 - (bytes - k));
    _mm512_mask_storeu_epi8(out + k, m,
                            lerp(_mm512_maskz_loadu_epi8(m, top + k), _mm512_maskz_loadu_epi8(m, bottom + k)));
  }
}

// Byte shuffle indices that spread column values over the unpacked layout: in 128-bit lane L, column
// 4L + from eight times, then 4L + from + 1 eight times.
QV_AVX512 inline __m512i columnPicks(int from) {
  auto lane = [&](int l) { return 0x0101010101010101ll * (4 * l + from); };
  return _mm512_set_epi64(lane(3) + 0x0101010101010101ll, lane(3), lane(2) + 0x0101010101010101ll, lane(2),
                          lane(1) + 0x0101010101010101ll, lane(1), lane(0) + 0x0101010101010101ll, lane(0));
}

// The sixteen columns of a group, as the 16-bit channels combine16 takes.
QV_AVX512 inline void columns16(const uint8_t* row, int bias, int readable, const ColumnGroup& g, __m512i& lo,
                                __m512i& hi) {
  const uint8_t* base = row + size_t(g.base - bias) * 4;
  __m512i pairsLo, pairsHi;
  if (g.reach <= 32 && g.base - bias + 32 <= readable) {
    // The usual case: every tap within 32 texels, two loads and two byte permutes that leave each
    // column's two texels interleaved.
    const __m512i w0 = load(base), w1 = load(base + 64);
    // Each column's byte indices (first.r, second.r, first.g, ...) from its first tap's byte offset.
    const __m512i firsts = broadcast16(g.firstBytes);
    const __m512i channels = _mm512_set1_epi64(0x0703060205010400ll);
    const __m512i bytesLo = _mm512_add_epi8(_mm512_shuffle_epi8(firsts, columnPicks(0)), channels);
    const __m512i bytesHi = _mm512_add_epi8(_mm512_shuffle_epi8(firsts, columnPicks(2)), channels);
    pairsLo = _mm512_permutex2var_epi8(w0, bytesLo, w1);
    pairsHi = _mm512_permutex2var_epi8(w0, bytesHi, w1);
  } else {
    const __m512i offset = load(g.offset), zero = _mm512_setzero_si512();
    const __m512i left = _mm512_mask_i32gather_epi32(zero, 0xFFFF, offset, base, 4);
    const __m512i right =
        _mm512_mask_i32gather_epi32(zero, 0xFFFF, _mm512_add_epi32(offset, _mm512_set1_epi32(1)), base, 4);
    pairsLo = _mm512_unpacklo_epi8(left, right);
    pairsHi = _mm512_unpackhi_epi8(left, right);
  }
  // The weight pairs (64 - w, w) from the sixteen weights, in registers: loading them prepared costs
  // more in cache traffic than the three instructions it saves.
  const __m512i weights = broadcast16(g.weight);
  const __m512i wLo = _mm512_shuffle_epi8(weights, columnPicks(0)), wHi = _mm512_shuffle_epi8(weights, columnPicks(2));
  const __mmask64 firsts = 0x5555555555555555ull;
  const __m512i sixtyFour = _mm512_set1_epi8(64);
  lo = round64(_mm512_maddubs_epi16(pairsLo, _mm512_mask_sub_epi8(wLo, firsts, sixtyFour, wLo)));
  hi = round64(_mm512_maddubs_epi16(pairsHi, _mm512_mask_sub_epi8(wHi, firsts, sixtyFour, wHi)));
}

// --- combine ---------------------------------------------------------------------------------------

// Each 16-bit pixel's alpha in all four of its lanes.
QV_AVX512 inline __m512i broadcastAlpha16(__m512i px) {
  const long long low = 0x0706070607060706, high = 0x0F0E0F0E0F0E0F0E;  // bytes 6, 7 and 14, 15 of each lane
  const __m512i m = _mm512_set4_epi64(high, low, high, low);
  return _mm512_shuffle_epi8(px, m);
}

// The combine of 16-bit channels; packing saturates the sums.
template <CombineKind kKind>
QV_AVX512 inline __m512i blend16(__m512i s, __m512i d) {
  const __m512i inv = _mm512_sub_epi16(_mm512_set1_epi16(255), broadcastAlpha16(s));
  switch (kKind) {
    case CombineKind::Over:
      return _mm512_add_epi16(s, mul255(d, inv));
    case CombineKind::Add:
      return _mm512_add_epi16(s, d);
    case CombineKind::Erase:
      return mul255(d, inv);
    default:
      return s;  // Copy
  }
}

struct CombineConstants {
  __m512i tint;
  __mmask64 keep;  // the bytes of the channels the write mask lets through
  QV_AVX512 explicit CombineConstants(const Paint& paint)
      : tint(_mm512_set1_epi64(tintChannels16(paint))),
        keep(__mmask64(paint.writeMask & 0xF) * 0x1111111111111111ull) {}
};

// Combines sixteen source pixels, given as 16-bit channels (pixels 0 1 4 5 8 9 12 13 and 2 3 6 7 10 11
// 14 15, as unpacking bytes lays them out), onto the first `valid` pixels of dst.
template <CombineKind kKind, bool kPlainTint, bool kAllChannels>
QV_AVX512 inline void combine16(const CombineConstants& k, __m512i sLo, __m512i sHi, uint8_t* dst, __mmask16 valid) {
  if (!kPlainTint) {
    sLo = mul255(sLo, k.tint);
    sHi = mul255(sHi, k.tint);
  }
  const __m512i s = _mm512_packus_epi16(sLo, sHi);
  // A zero source (add) or a transparent one (erase) changes nothing; over has no such shortcut (see the
  // 256-bit kernels).
  if (kKind == CombineKind::Add && !_mm512_mask_test_epi32_mask(valid, s, s)) return;
  if (kKind == CombineKind::Erase && !_mm512_mask_test_epi32_mask(valid, s, _mm512_set1_epi32(int(0xFF000000u))))
    return;
  if (kAllChannels && kKind == CombineKind::Copy) {
    _mm512_mask_storeu_epi32(dst, valid, s);  // the source replaces what is there
    return;
  }
  const __m512i dv = _mm512_maskz_loadu_epi32(valid, dst);
  __m512i out = s;
  if (kKind != CombineKind::Copy) {
    const __m512i zero = _mm512_setzero_si512();
    const __m512i lo = blend16<kKind>(sLo, _mm512_unpacklo_epi8(dv, zero));
    const __m512i hi = blend16<kKind>(sHi, _mm512_unpackhi_epi8(dv, zero));
    out = _mm512_packus_epi16(lo, hi);
  }
  if (!kAllChannels) out = _mm512_mask_blend_epi8(k.keep, dv, out);
  _mm512_mask_storeu_epi32(dst, valid, out);
}

// The loops take their inputs as values: stores through dst may alias any memory, so bounds read through
// a pointer would be read again after every store.
template <CombineKind kKind, bool kPlainTint, bool kAllChannels>
QV_AVX512 void combineAll(const CombineConstants c, const uint32_t* src, uint8_t* dst, int count) {
  const __m512i zero = _mm512_setzero_si512();
  for (int k = 0; k < count; k += 16) {
    const __mmask16 valid = count - k >= 16 ? __mmask16(0xFFFF) : firstLanes(count - k);
    const __m512i s = _mm512_maskz_loadu_epi32(valid, src + k);
    combine16<kKind, kPlainTint, kAllChannels>(c, _mm512_unpacklo_epi8(s, zero), _mm512_unpackhi_epi8(s, zero),
                                               dst + 4 * k, valid);
  }
}

template <CombineKind kKind, bool kPlainTint, bool kAllChannels>
QV_AVX512 void columnsOnto(const CombineConstants c, const uint8_t* row, int bias, int readable,
                           const ColumnGroup* group, int count, uint8_t* dst) {
  static_assert(ColumnGroup::kColumns == 16);
  for (int k = 0; k < count; k += 16, ++group) {
    __m512i lo, hi;
    columns16(row, bias, readable, *group, lo, hi);
    const __mmask16 valid = count - k >= 16 ? __mmask16(0xFFFF) : firstLanes(count - k);
    combine16<kKind, kPlainTint, kAllChannels>(c, lo, hi, dst + 4 * k, valid);
  }
}

QV_AVX512 void combine(const Paint& paint, const uint32_t* src, uint8_t* dst, int count) {
  const bool vector = withCombine(paint, [&](auto kind, auto plain, auto all) QV_AVX512 {
    combineAll<kind(), plain(), all()>(CombineConstants(paint), src, dst, count);
  });
  if (!vector) scalarKernels().combine(paint, src, dst, count);
}

QV_AVX512 void drawColumns(const uint8_t* row, int bias, int readable, const ColumnGroup* groups, int count,
                           const Paint& paint, uint8_t* dst) {
  const bool vector = withCombine(paint, [&](auto kind, auto plain, auto all) QV_AVX512 {
    columnsOnto<kind(), plain(), all()>(CombineConstants(paint), row, bias, readable, groups, count, dst);
  });
  if (!vector) scalarKernels().drawColumns(row, bias, readable, groups, count, paint, dst);
}

// --- turned draws ----------------------------------------------------------------------------------

// The zero-masked forms of shifts and shuffles with every lane kept: the plain forms start
// from an undefined register, which this compiler's warnings take for an uninitialised one.
constexpr __mmask16 kAll = 0xFFFF;

// Per 32-bit lane: the lerp weight pair (64 - w, then w as bytes) in both halves.
QV_AVX512 inline __m512i bytePairs(__m512i w) {
  const __m512i pair = _mm512_or_si512(_mm512_sub_epi32(_mm512_set1_epi32(64), w), _mm512_maskz_slli_epi32(kAll, w, 8));
  return _mm512_or_si512(pair, _mm512_maskz_slli_epi32(kAll, pair, 16));
}

// Sixteen pixels of a span whose taps need no clamping (unclampedTaps), sampled as 16-bit channels in
// the unpacked layout combine16 takes. `s`, `t` are their 16.16 coordinates; lanes outside `valid` read
// the first lane's texels. Each tap's pair comes from plain loads (gathers are microcoded and slow on
// some CPUs), four pixels a register, one a 128-bit lane, so the weights spread within lanes.
QV_AVX512 inline void sample16(const uint8_t* top, const uint8_t* bottom, int stride, __m512i s, __m512i t,
                               __mmask16 valid, __m512i& lo, __m512i& hi) {
  const __m512i rowAndColumn = _mm512_set1_epi32(int(uint32_t(stride / 4) << 16 | 1u));
  __m512i index =
      _mm512_madd_epi16(_mm512_mask_blend_epi16(0xAAAAAAAA, _mm512_maskz_srli_epi32(kAll, s, 16), t), rowAndColumn);
  index = _mm512_mask_blend_epi32(valid, _mm512_maskz_permutexvar_epi32(kAll, _mm512_setzero_si512(), index), index);
  alignas(64) int32_t indices[16];
  _mm512_store_si512(indices, index);
  auto at = [&](int k) { return ptrdiff_t(indices[k]) * 4; };
  auto load = [](const uint8_t* p) QV_AVX512 { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
  // Pixels j, j + 4, j + 8 and j + 12: four texels from each tap on its row, only the pair kept.
  auto row = [&](const uint8_t* r, int j) QV_AVX512 {
    __m512i v = _mm512_castsi128_si512(load(r + at(j)));
    v = _mm512_inserti32x4(v, load(r + at(j + 4)), 1);
    v = _mm512_inserti32x4(v, load(r + at(j + 8)), 2);
    return _mm512_inserti32x4(v, load(r + at(j + 12)), 3);
  };
  const __m512i fraction = _mm512_set1_epi32(63);
  const __m512i vy = bytePairs(_mm512_and_si512(_mm512_maskz_srli_epi32(kAll, t, 10), fraction));
  const __m512i vx = bytePairs(_mm512_and_si512(_mm512_maskz_srli_epi32(kAll, s, 10), fraction));
  auto vertical = [&](int j, __m512i weights) QV_AVX512 {
    return round64(_mm512_maddubs_epi16(_mm512_unpacklo_epi8(row(top, j), row(bottom, j)), weights));
  };
  const __m512i v0 = vertical(0, _mm512_maskz_shuffle_epi32(kAll, vy, _MM_PERM_AAAA));
  const __m512i v1 = vertical(1, _mm512_maskz_shuffle_epi32(kAll, vy, _MM_PERM_BBBB));
  const __m512i v2 = vertical(2, _mm512_maskz_shuffle_epi32(kAll, vy, _MM_PERM_CCCC));
  const __m512i v3 = vertical(3, _mm512_maskz_shuffle_epi32(kAll, vy, _MM_PERM_DDDD));
  // Each pixel's [left rgba, right rgba] as byte pairs [L.r R.r L.g R.g ...].
  const long long low = 0x0703060205010400, high = 0x0F0B0E0A0D090C08;  // bytes 0 4 1 5 2 6 3 7, then + 8
  const __m512i neighbours = _mm512_set4_epi64(high, low, high, low);
  auto horizontal = [&](__m512i a, __m512i b, __m512i weights) QV_AVX512 {
    return round64(_mm512_maddubs_epi16(_mm512_shuffle_epi8(_mm512_packus_epi16(a, b), neighbours), weights));
  };
  lo = horizontal(v0, v1, _mm512_maskz_shuffle_epi32(kAll, vx, _MM_PERM_BBAA));
  hi = horizontal(v2, v3, _mm512_maskz_shuffle_epi32(kAll, vx, _MM_PERM_DDCC));
}

template <CombineKind kKind, bool kPlainTint, bool kAllChannels>
QV_AVX512 void affineOnto(const CombineConstants c, const AffineSpan span) {
  const __m512i lanes = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  __m512i s = _mm512_add_epi32(_mm512_set1_epi32(span.s), _mm512_mullo_epi32(lanes, _mm512_set1_epi32(span.ds)));
  __m512i t = _mm512_add_epi32(_mm512_set1_epi32(span.t), _mm512_mullo_epi32(lanes, _mm512_set1_epi32(span.dt)));
  const __m512i ds16 = _mm512_set1_epi32(span.ds * 16), dt16 = _mm512_set1_epi32(span.dt * 16);
  const uint8_t* top = span.source->pixels;
  const int stride = span.source->stride;
  for (int k = 0; k < span.count; k += 16) {
    const __mmask16 valid = span.count - k >= 16 ? __mmask16(0xFFFF) : firstLanes(span.count - k);
    __m512i lo, hi;
    sample16(top, top + stride, stride, s, t, valid, lo, hi);
    combine16<kKind, kPlainTint, kAllChannels>(c, lo, hi, span.dst + 4 * k, valid);
    s = _mm512_add_epi32(s, ds16);
    t = _mm512_add_epi32(t, dt16);
  }
}

// Spans whose taps all need no clamping; the others, and other blends, as the 256-bit kernels draw them.
QV_AVX512 void drawAffine(const AffineSpan& span, const Paint& paint) {
  const bool vector =
      unclampedTaps(span, span.count) && withCombine(paint, [&](auto kind, auto plain, auto all) QV_AVX512 {
        affineOnto<kind(), plain(), all()>(CombineConstants(paint), span);
      });
  if (!vector) avx2Kernels()->drawAffine(span, paint);
}

}  // namespace

const Kernels* avx512Kernels() {
  static const Kernels* k = []() -> const Kernels* {
    const Kernels* narrow = avx2Kernels();
    if (!narrow || !__builtin_cpu_supports("avx512f") || !__builtin_cpu_supports("avx512bw") ||
        !__builtin_cpu_supports("avx512vbmi"))
      return nullptr;
    static Kernels wide = *narrow;
    wide.lerpRows = lerpRows;
    wide.drawColumns = drawColumns;
    wide.combine = combine;
    wide.drawAffine = drawAffine;
    return &wide;
  }();
  return k;
}

}  // namespace qv::raster
