#include "engine/render/raster/Draw.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace qv::raster {

bool Map::invertible() const {
  double det = a * d - b * c;
  return std::isfinite(det) && std::abs(det) > 1e-12 && std::isfinite(tx) && std::isfinite(ty);
}

Map Map::inverse() const {
  double det = a * d - b * c;
  double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

namespace {

// Rounding without library calls (the engine builds for the baseline instruction set); values are
// clamped to a range where pixel indices and 16.16 coordinates cannot overflow.
int floorToInt(double v) {
  v = std::clamp(v, -1e9, 1e9);
  int i = int(v);
  return i - (i > v);
}
int ceilToInt(double v) { return -floorToInt(-v); }
int roundToInt(double v) { return floorToInt(v + 0.5); }

// 16.16 fixed point, in 64 bits so that row-by-row stepping has headroom.
int64_t fixed(double v) {
  v = std::clamp(v * 65536.0, -1e15, 1e15);
  int64_t i = int64_t(v + 0.5);
  return i - (double(i) > v + 0.5);
}
int32_t narrow(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// A coordinate that is linear in the pixel indices, in 16.16 fixed point: exact integer steps from
// pixel to pixel and row to row, so per-row work needs no floating point.
struct Linear {
  int64_t base = 0, perX = 0, perY = 0;
  Linear() = default;
  Linear(double b, double x, double y) : base(fixed(b)), perX(fixed(x)), perY(fixed(y)) {}
  int64_t at(int px, int py) const { return base + perX * px + perY * py; }
};

// 16.16 fixed point of a texel coordinate, shifted to the tap grid.
int32_t toFixed(double texel) { return narrow(fixed(texel - 0.5)); }

bool nearInteger(double v) { return std::abs(v - std::floor(v + 0.5)) < 1e-4; }

// An inclusive range of pixel indices; empty when first > last.
struct Range {
  int first, last;
  bool empty() const { return first > last; }
  int count() const { return last - first + 1; }
  Range operator&(Range o) const { return {std::max(first, o.first), std::min(last, o.last)}; }
};


// The columns of row py where lo <= k*px + c0 + c1*py < hi: the bounds move linearly from row to row.
struct Slab {
  bool flat;           // k is (nearly) zero: a row is all in or all out
  bool rising;         // k > 0
  double c0, c1, lo, hi;
  Linear first, last;  // the px bounds (lo - c) / k and (hi - c) / k
  Slab(double k, double c0_, double c1_, double lo_, double hi_)
      : flat(std::abs(k) < 1e-9), rising(k > 0), c0(c0_), c1(c1_), lo(lo_), hi(hi_) {
    if (!flat) {
      first = Linear((lo_ - c0_) / k, 0, -c1_ / k);
      last = Linear((hi_ - c0_) / k, 0, -c1_ / k);
    }
  }
  // Narrows the inclusive column range [from, to] to this row's part of the slab.
  void clip(int py, int64_t& from, int64_t& to) const {
    if (flat) {
      const double c = c0 + c1 * py;
      if (!(c >= lo && c < hi)) to = from - 1;
      return;
    }
    const int64_t u = first.at(0, py), v = last.at(0, py);
    // Arithmetic shifts floor; adding 0xFFFF first ceils.
    if (rising) {
      from = std::max(from, (u + 0xFFFF) >> 16);
      to = std::min(to, ((v + 0xFFFF) >> 16) - 1);
    } else {
      from = std::max(from, (v >> 16) + 1);
      to = std::min(to, u >> 16);
    }
  }
};

// Fetch kernels may write up to seven texels past a span, and read up to 16 texels past a tap.
constexpr size_t kSlack = 8;
constexpr int kReadAhead = 16;

uint32_t* scratch(size_t n) {
  thread_local std::vector<uint32_t> buffer;
  if (buffer.size() < n + kSlack) buffer.resize(n + kSlack);
  return buffer.data();
}

uint8_t* rowAt(const Target& target, int py, int px) {
  return target.pixels + (size_t(py) * size_t(target.width) + size_t(px)) * 4;
}

// Rows whose centre the rectangle [x0, x1) x [y0, y1) of the space `m` maps to can reach.
Range reachableRows(const Target& target, const Map& m, double x0, double y0, double x1, double y1) {
  const Map back = m.inverse();
  double lo = 1e18, hi = -1e18;
  for (double x : {x0, x1})
    for (double y : {y0, y1}) {
      double py = back.b * x + back.d * y + back.ty;
      lo = std::min(lo, py);
      hi = std::max(hi, py);
    }
  return Range{0, target.height - 1} & Range{ceilToInt(lo - 0.5) - 1, floorToInt(hi - 0.5) + 1};
}

// Pixels whose centre maps into [x0, x1) x [y0, y1), one row at a time: fn(row, columns).
template <class Fn>
void forEachSpan(const Target& target, const Map& m, double x0, double y0, double x1, double y1, Fn&& fn) {
  const Range rows = reachableRows(target, m, x0, y0, x1, y1);
  const Slab alongX(m.a, m.tx, m.c, x0, x1), alongY(m.b, m.ty, m.d, y0, y1);
  for (int py = rows.first; py <= rows.last; ++py) {
    int64_t from = 0, to = target.width - 1;
    alongX.clip(py, from, to);
    alongY.clip(py, from, to);
    if (from <= to) fn(py, Range{int(from), int(to)});
  }
}

Kernels withReferenceFetches(Kernels k) {
  const Kernels& ref = scalarKernels();
  k.lerpRows = ref.lerpRows;
  k.drawColumns = ref.drawColumns;
  k.fetchAffine = ref.fetchAffine;
  k.eraseAffine = ref.eraseAffine;
  return k;
}

void drawAffine(const Target& target, const Source& source, const Map& m, const Paint& paint, const Kernels& kernels) {
  const Linear s(m.tx - 0.5, m.a, m.c), t(m.ty - 0.5, m.b, m.d);
  const int32_t ds = narrow(s.perX), dt = narrow(t.perX);
  auto spanAt = [&](int py, Range r) {
    return AffineSpan{&source, r.count(), narrow(s.at(r.first, py)), narrow(t.at(r.first, py)), ds, dt,
                      rowAt(target, py, r.first)};
  };
  if (paint.kind == CombineKind::Erase) {
    // The eraser reads only alpha and runs as one kernel call for all its spans.
    thread_local std::vector<AffineSpan> spans;
    spans.clear();
    forEachSpan(target, m, source.x0, source.y0, source.x1, source.y1,
                [&](int py, Range r) { spans.push_back(spanAt(py, r)); });
    kernels.eraseAffine(spans.data(), int(spans.size()), paint);
    return;
  }
  uint32_t* texels = scratch(size_t(target.width));
  forEachSpan(target, m, source.x0, source.y0, source.x1, source.y1, [&](int py, Range r) {
    const AffineSpan span = spanAt(py, r);
    kernels.fetchAffine(span, texels);
    kernels.combine(paint, texels, span.dst, span.count);
  });
}

// Pixel centres that fall half-way between texel edges at unit scale: each pixel takes one texel.
void drawBlit(const Target& target, const Source& source, const Map& m, Range cols, Range rows, const Paint& paint,
              const Kernels& kernels) {
  const int step = m.a > 0 ? 1 : -1;
  const int sx = roundToInt(m.a * cols.first + m.tx - 0.5);
  if (sx < source.x0 || sx >= source.x1) return;
  const int count = std::min(cols.count(), step > 0 ? source.x1 - sx : sx - source.x0 + 1);
  uint32_t* mirrored = scratch(size_t(target.width));
  for (int py = rows.first; py <= rows.last; ++py) {
    const int ty = std::clamp(roundToInt(m.d * py + m.ty - 0.5), source.y0, source.y1 - 1);
    const uint8_t* texels = source.texel(sx, ty);
    if (step < 0) {
      for (int k = 0; k < count; ++k) std::memcpy(&mirrored[k], texels - 4 * k, 4);
      texels = reinterpret_cast<const uint8_t*>(mirrored);
    }
    kernels.combine(paint, reinterpret_cast<const uint32_t*>(texels), rowAt(target, py, cols.first), count);
  }
}

// The taps of consecutive columns grouped by eight, with the weight pairs vector kernels multiply by.
std::vector<ColumnGroup> planColumns(const std::vector<Tap>& taps) {
  std::vector<ColumnGroup> groups((taps.size() + 7) / 8);
  for (size_t g = 0; g < groups.size(); ++g) {
    Tap group[8];
    for (size_t j = 0; j < 8; ++j) group[j] = taps[std::min(taps.size() - 1, g * 8 + j)];
    ColumnGroup& out = groups[g];
    int lo = group[0].i, hi = group[0].i;
    for (const Tap& t : group) {
      lo = std::min(lo, t.i);
      hi = std::max(hi, t.i);
    }
    out.base = lo;
    out.reach = hi + 2 - lo;
    static constexpr int kUnpackOrder[8] = {0, 1, 4, 5, 2, 3, 6, 7};
    for (int j = 0; j < 8; ++j) {
      out.offset[j] = group[j].i - lo;
      out.weight[j] = uint8_t(group[j].w);
      const Tap& t = group[kUnpackOrder[j]];
      for (int r = 0; r < 4; ++r) {
        out.pairs[j * 8 + r * 2] = uint8_t(64 - t.w);
        out.pairs[j * 8 + r * 2 + 1] = uint8_t(t.w);
      }
    }
  }
  return groups;
}

// Scaled (not rotated): the column taps are the same on every row, and each row blends two source rows
// first when it falls between them.
void drawScaled(const Target& target, const Source& source, const Map& m, Range cols, Range rows, const Paint& paint,
                const Kernels& kernels) {
  std::vector<Tap> taps(size_t(cols.count()));
  for (int px = cols.first; px <= cols.last; ++px)
    taps[size_t(px - cols.first)] = makeTap(toFixed(m.a * px + m.tx), source.x0, source.x1);
  const std::vector<ColumnGroup> groups = planColumns(taps);
  const int lo = std::min(taps.front().i, taps.back().i);
  const int hi = second(taps.front().i > taps.back().i ? taps.front() : taps.back(), source.x1);
  std::vector<uint8_t> blended(size_t(hi - lo + 1 + kReadAhead) * 4);
  for (int py = rows.first; py <= rows.last; ++py) {
    const Tap row = makeTap(toFixed(m.d * py + m.ty), source.y0, source.y1);
    const uint8_t* line = source.texel(0, row.i);
    int bias = 0, readable = int((source.size - size_t(line - source.pixels)) / 4);
    if (row.w != 0) {
      kernels.lerpRows(source.texel(lo, row.i), source.texel(lo, second(row, source.y1)), row.w, blended.data(),
                       (hi - lo + 1) * 4);
      line = blended.data();
      bias = lo;
      readable = int(blended.size() / 4);
    }
    kernels.drawColumns(line, bias, readable, groups.data(), cols.count(), paint, rowAt(target, py, cols.first));
  }
}

}  // namespace

void drawTexels(const Target& target, const Source& source, const Map& pixelToTexel, const Paint& paint,
                const Kernels& chosen) {
  if (source.x1 <= source.x0 || source.y1 <= source.y0 || !pixelToTexel.invertible()) return;
  // Vector fetches read tap pairs, so sources one texel across are filtered by the reference kernels.
  const bool narrow = source.x1 - source.x0 < 2 || source.y1 - source.y0 < 2;
  const Kernels kernels = narrow ? withReferenceFetches(chosen) : chosen;
  Map m = pixelToTexel;
  if (std::abs(m.b) >= 1e-7 || std::abs(m.c) >= 1e-7) return drawAffine(target, source, m, paint, kernels);

  m.b = m.c = 0;
  int64_t left = 0, right = target.width - 1, top = 0, bottom = target.height - 1;
  Slab(m.a, m.tx, 0, source.x0, source.x1).clip(0, left, right);
  Slab(m.d, m.ty, 0, source.y0, source.y1).clip(0, top, bottom);
  const Range cols{int(left), int(right)}, rows{int(top), int(bottom)};
  if (cols.empty() || rows.empty()) return;
  const bool unitScale = std::abs(std::abs(m.a) - 1) < 1e-6 && std::abs(std::abs(m.d) - 1) < 1e-6;
  if (unitScale && nearInteger(m.tx - 0.5) && nearInteger(m.ty - 0.5))
    return drawBlit(target, source, m, cols, rows, paint, kernels);
  drawScaled(target, source, m, cols, rows, paint, kernels);
}

void drawSolid(const Target& target, double x0, double y0, double x1, double y1, const Map& pixelToLocal,
               uint32_t color, const Paint& paint, const Kernels& kernels) {
  if (x1 <= x0 || y1 <= y0 || !pixelToLocal.invertible()) return;
  uint32_t* colors = scratch(size_t(target.width));
  std::fill_n(colors, target.width, color);
  forEachSpan(target, pixelToLocal, x0, y0, x1, y1, [&](int py, Range r) {
    kernels.combine(paint, colors, rowAt(target, py, r.first), r.count());
  });
}

}  // namespace qv::raster
