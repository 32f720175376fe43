// The reference kernels: the exact definition of every fetch and combine, one pixel at a time.
#include <algorithm>
#include <cstring>

#include "engine/base/Types.h"
#include "engine/render/raster/Raster.h"

namespace qv::raster {
namespace {

// The weight w is the bottom row's share in 64ths, so bytes 100 and 200 at w = 16 give (100 * 48 +
// 200 * 16 + 32) >> 6 = 125. Channels need no separate handling because the length is in bytes,
// not pixels.
void lerpRows(const uint8_t* top, const uint8_t* bottom, uint32_t w, uint8_t* out, int bytes) {
  for (int k = 0; k < bytes; ++k) out[k] = uint8_t(lerp64(top[k], bottom[k], w));
}

// Channel c lands in bits 8c to 8c + 7, where combinePixel looks for it. Unblended texels are
// copied bytewise by drawColumns, and the two layouts agree on little-endian machines.
uint32_t lerpTexels(const uint8_t* a, const uint8_t* b, uint32_t w) {
  uint32_t out = 0;
  for (int c = 0; c < 4; ++c) out |= lerp64(a[c], b[c], w) << (8 * c);
  return out;
}

// The four taps of a sample and its two weights.
struct Footprint {
  // The first digit is the row and the second the column: p01 is the right neighbour of p00, p10
  // the one below.
  const uint8_t *p00, *p01, *p10, *p11;
  uint32_t wx, wy;
};

Footprint footprint(const Source& src, int32_t s, int32_t t) {
  Tap x = makeTap(s, src.x0, src.x1), y = makeTap(t, src.y0, src.y1);
  int x1 = second(x, src.x1), y1 = second(y, src.y1);
  return {src.texel(x.i, y.i), src.texel(x1, y.i), src.texel(x.i, y1), src.texel(x1, y1), x.w, y.w};
}

void fetchAffine(const AffineSpan& span, uint32_t* out) {
  int32_t s = span.s, t = span.t;
  for (int k = 0; k < span.count; ++k, s += span.ds, t += span.dt) {
    Footprint f = footprint(*span.source, s, t);
    uint32_t texel = 0;
    for (int c = 0; c < 4; ++c) {
      // Vertical first, then horizontal: each lerp rounds, so swapping the passes can change the
      // result. With p00 = 0, p01 = 1, p10 = 2, p11 = 1 and both weights 32, this order gives 1
      // and the other gives 2. The vector kernels use the same order to match.
      uint32_t left = lerp64(f.p00[c], f.p10[c], f.wy), right = lerp64(f.p01[c], f.p11[c], f.wy);
      texel |= lerp64(left, right, f.wx) << (8 * c);
    }
    out[k] = texel;
  }
}

// Same taps and pass order as fetchAffine, so each byte equals the alpha that function would
// produce.
void fetchAffineAlpha(const AffineSpan& span, uint8_t* out) {
  int32_t s = span.s, t = span.t;
  for (int k = 0; k < span.count; ++k, s += span.ds, t += span.dt) {
    Footprint f = footprint(*span.source, s, t);
    uint32_t left = lerp64(f.p00[3], f.p10[3], f.wy), right = lerp64(f.p01[3], f.p11[3], f.wy);
    out[k] = uint8_t(lerp64(left, right, f.wx));
  }
}

// A blend factor's value for channel c (3 = alpha). The alpha channel treats "source alpha" as one, so
// alpha accumulates as coverage (source over) and render targets of opaque scenes stay opaque.
uint32_t factor(uint8_t which, int c, const uint32_t* f, const uint8_t* d, bool isSource) {
  switch (BlendFactor(which)) {
    case BlendFactor::Zero:
      return 0;
    case BlendFactor::One:
      return 255;
    case BlendFactor::SrcColor:
      return f[c];
    case BlendFactor::OneMinusSrcColor:
      return 255 - f[c];
    case BlendFactor::SrcAlpha:
      // With source alpha 128 over target alpha 64 and the usual alpha blend, the alpha channel
      // gets 128 + 32 = 160. Using f[3] here would give 64 + 32 = 96.
      return isSource && c == 3 ? 255 : f[3];
    case BlendFactor::OneMinusSrcAlpha:
      return 255 - f[3];
    case BlendFactor::DstAlpha:
      return d[3];
    case BlendFactor::OneMinusDstAlpha:
      return 255u - d[3];
    case BlendFactor::DstColor:
      return d[c];
    case BlendFactor::OneMinusDstColor:
      return 255u - d[c];
  }
  // A byte matching no listed factor drops its term from the sum.
  return 0;
}

template <CombineKind kKind>
void combinePixel(const Paint& paint, uint32_t texel, uint8_t* d) {
  uint32_t f[4];
  for (int c = 0; c < 4; ++c) {
    uint32_t v = (texel >> (8 * c)) & 0xFF;
    // Tinting comes first, so inv and the source factors below see the tinted alpha.
    f[c] = paint.plainTint ? v : mul255(v, paint.tint[c]);
  }
  const uint32_t inv = 255 - f[3];
  uint32_t out[4];
  for (int c = 0; c < 4; ++c) {
    switch (kKind) {
      case CombineKind::Over:
        // The source colour is added without multiplying by its alpha, so it can exceed that
        // alpha: 200 at alpha 100 over 255 sums to 355, which would wrap to 99 if not clamped.
        out[c] = std::min(255u, f[c] + mul255(d[c], inv));
        break;
      case CombineKind::Add:
        out[c] = std::min(255u, f[c] + d[c]);
        break;
      case CombineKind::Erase:
        // Only the source's alpha matters here; alpha 0 leaves the target unchanged.
        out[c] = mul255(d[c], inv);
        break;
      case CombineKind::Copy:
        out[c] = f[c];
        break;
      case CombineKind::Generic:
        out[c] = std::min(255u, mul255(f[c], factor(paint.srcFactor, c, f, d, true)) +
                                    mul255(d[c], factor(paint.dstFactor, c, f, d, false)));
        break;
    }
  }
  for (int c = 0; c < 4; ++c)
    if (paint.writeMask & (1u << c)) d[c] = uint8_t(out[c]);
}

template <CombineKind kKind>
void combineAll(const Paint& paint, const uint32_t* src, uint8_t* dst, int count) {
  for (int k = 0; k < count; ++k) combinePixel<kKind>(paint, src[k], dst + 4 * k);
}

void combine(const Paint& paint, const uint32_t* src, uint8_t* dst, int count) {
  switch (paint.kind) {
    case CombineKind::Over:
      return combineAll<CombineKind::Over>(paint, src, dst, count);
    case CombineKind::Add:
      return combineAll<CombineKind::Add>(paint, src, dst, count);
    case CombineKind::Erase:
      return combineAll<CombineKind::Erase>(paint, src, dst, count);
    case CombineKind::Copy:
      return combineAll<CombineKind::Copy>(paint, src, dst, count);
    case CombineKind::Generic:
      return combineAll<CombineKind::Generic>(paint, src, dst, count);
  }
}

void drawColumns(const uint8_t* row, int bias, int /*readable*/, const ColumnGroup* groups, int count,
                 const Paint& paint, uint8_t* dst) {
  uint32_t texels[256];
  for (int done = 0; done < count; done += 256) {
    const int n = std::min(256, count - done);
    for (int k = 0; k < n; ++k) {
      // Indexing by the absolute pixel lets a batch start or end inside a group.
      const ColumnGroup& g = groups[(done + k) / ColumnGroup::kColumns];
      const int j = (done + k) % ColumnGroup::kColumns;
      // A zero weight never reads the second texel, which a source one texel across does not have.
      const uint8_t* p = row + size_t(g.base + g.offset[j] - bias) * 4;
      if (g.weight[j] == 0)
        std::memcpy(&texels[k], p, 4);
      else
        texels[k] = lerpTexels(p, p + 4, g.weight[j]);
    }
    combine(paint, texels, dst + 4 * done, n);
  }
}

void drawAffine(const AffineSpan& span, const Paint& paint) {
  uint32_t texels[256];
  for (int done = 0; done < span.count; done += 256) {
    AffineSpan part = span;
    part.count = std::min(256, span.count - done);
    // Each batch restarts from the span's origin: a step of 0x8000, half a texel in 16.16, puts
    // pixel 256 exactly 128 texels along.
    part.s = span.s + span.ds * done;
    part.t = span.t + span.dt * done;
    fetchAffine(part, texels);
    combine(paint, texels, span.dst + 4 * done, part.count);
  }
}

void eraseAffine(const AffineSpan* spans, int count, const Paint& paint) {
  uint8_t alpha[256];
  // Overlapping spans compound: alpha 128 takes a target byte from 200 to 100, then to 50.
  for (const AffineSpan* span = spans; span != spans + count; ++span)
    for (int done = 0; done < span->count; done += 256) {
      AffineSpan part = *span;
      part.count = std::min(256, span->count - done);
      part.s = span->s + span->ds * done;
      part.t = span->t + span->dt * done;
      fetchAffineAlpha(part, alpha);
      for (int k = 0; k < part.count; ++k)
        combinePixel<CombineKind::Erase>(paint, uint32_t(alpha[k]) << 24, span->dst + 4 * (done + k));
    }
}

}  // namespace

const Kernels& scalarKernels() {
  // Built on first use and kept for the life of the program, so callers may hold the reference.
  // QV_KERNELS is matched against this name.
  static const Kernels k{lerpRows, drawColumns, drawAffine, combine, eraseAffine, "scalar"};
  return k;
}

}  // namespace qv::raster
