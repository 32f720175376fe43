#include "engine/render/raster/Draw.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <mutex>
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

// Fetch kernels may write up to seven texels past a span, and read up to 32 texels past a tap.
constexpr size_t kSlack = 8;
constexpr int kReadAhead = 32;

uint32_t* scratch(size_t n) {
  thread_local std::vector<uint32_t> buffer;
  if (buffer.size() < n + kSlack) buffer.resize(n + kSlack);
  return buffer.data();
}

uint8_t* rowAt(const Target& target, int py, int px) {
  return target.pixels + (size_t(py) * size_t(target.width) + size_t(px)) * 4;
}

// Where a draw's pixels are: those whose centre maps, through `m`, into [x0, x1) x [y0, y1) of the
// local space and, when the source knows its coverage, inside that octagon too. Each bound is a slab
// lo <= k*px + c0 + c1*py < hi; a slab that depends on the column gives, per row, a first and a last
// column that move linearly from row to row, kept in 16.16 fixed point with the rounding folded in, so
// a row costs a few integer additions.
class Region {
 public:
  Region(const Target& target, const Map& m, double x0, double y0, double x1, double y1, const Source* source) {
    const bool octagon = source && source->hasCoverage;
    double cover[8] = {x0, x1, y0, y1, -1e18, 1e18, -1e18, 1e18};
    if (octagon) {
      const double* c = source->coverage;
      cover[0] = std::max(x0, c[0]), cover[1] = std::min(x1, c[1]);
      cover[2] = std::max(y0, c[2]), cover[3] = std::min(y1, c[3]);
      for (int i = 4; i < 8; ++i) cover[i] = c[i];
    }
    rows_ = Range{0, target.height - 1};
    width_ = target.width;
    if (cover[0] >= cover[1] || cover[2] >= cover[3]) rows_ = Range{1, 0};
    // Rows the rectangle can reach at all, from its corners in pixel space.
    const Map back = m.inverse();
    double lo = 1e18, hi = -1e18;
    for (double x : {cover[0], cover[1]})
      for (double y : {cover[2], cover[3]}) {
        const double py = back.b * x + back.d * y + back.ty;
        lo = std::min(lo, py);
        hi = std::max(hi, py);
      }
    rows_ = rows_ & Range{ceilToInt(lo - 0.5) - 1, floorToInt(hi - 0.5) + 1};
    // The columns likewise, for a box that holds every pixel the draw may change.
    double left = 1e18, right = -1e18;
    for (double x : {cover[0], cover[1]})
      for (double y : {cover[2], cover[3]}) {
        const double px = back.a * x + back.c * y + back.tx;
        left = std::min(left, px);
        right = std::max(right, px);
      }
    reach_ = Range{0, target.width - 1} & Range{ceilToInt(left - 0.5) - 1, floorToInt(right - 0.5) + 1};
    addSlab(m.a, m.tx, m.c, cover[0], cover[1]);
    addSlab(m.b, m.ty, m.d, cover[2], cover[3]);
    if (octagon) {
      addSlab(m.a + m.b, m.tx + m.ty, m.c + m.d, cover[4], cover[5]);
      addSlab(m.a - m.b, m.tx - m.ty, m.c - m.d, cover[6], cover[7]);
    }
  }

  // The columns of one row (empty when none).
  Range columnsAt(int py) const {
    int64_t from = 0, to = width_ - 1;
    for (int i = 0; i < count_; ++i) {
      from = std::max(from, (firsts_[i].base + firsts_[i].perY * py) >> 16);
      to = std::min(to, (lasts_[i].base + lasts_[i].perY * py) >> 16);
    }
    return rows_.empty() || from > to ? Range{1, 0} : Range{int(from), int(to)};
  }

  // The rows it may reach, and the columns.
  Range rows() const { return rows_; }
  Range reach() const { return reach_; }

  // Every non-empty row of `band`: fn(row, columns). The bounds are exact integers however the rows
  // are split into bands.
  template <class Fn>
  void forEachRow(Range band, Fn&& fn) const {
    const Range rows = rows_ & band;
    if (rows.empty()) return;
    int64_t first[4], last[4];
    for (int i = 0; i < count_; ++i) {
      first[i] = firsts_[i].base + firsts_[i].perY * rows.first;
      last[i] = lasts_[i].base + lasts_[i].perY * rows.first;
    }
    for (int py = rows.first; py <= rows.last; ++py) {
      int64_t from = 0, to = width_ - 1;
      for (int i = 0; i < count_; ++i) {
        from = std::max(from, first[i] >> 16);
        to = std::min(to, last[i] >> 16);
        first[i] += firsts_[i].perY;
        last[i] += lasts_[i].perY;
      }
      if (from <= to) fn(py, Range{int(from), int(to)});
    }
  }

 private:
  void addSlab(double k, double c0, double c1, double lo, double hi) {
    // A slope that 16.16 fixed point rounds to zero (a quarter turn in float leaves about 4e-8) is
    // level: the sampler steps by zero along the row, and dividing by the slope would put the column
    // bounds beyond what fixed point holds, cutting rows off the quad.
    if (std::abs(k) < 0.5 / 65536) {
      // The column does not matter: the slab picks rows, lo <= c0 + c1*py < hi.
      if (std::abs(c1) < 1e-12) {
        if (!(c0 >= lo && c0 < hi)) rows_ = Range{1, 0};
      } else if (c1 > 0) {
        rows_ = rows_ & Range{ceilToInt((lo - c0) / c1), ceilToInt((hi - c0) / c1) - 1};
      } else {
        rows_ = rows_ & Range{floorToInt((hi - c0) / c1) + 1, floorToInt((lo - c0) / c1)};
      }
      return;
    }
    // Columns from (lo - c) / k to (hi - c) / k (swapped when k < 0); the first rounds up, the last is
    // the one before the upper bound rounded up (or the lower bound rounded down, falling).
    const bool rising = k > 0;
    const double inv = 1 / k;
    const double from = ((rising ? lo : hi) - c0) * inv, to = ((rising ? hi : lo) - c0) * inv, step = -c1 * inv;
    firsts_[count_] = Linear(from, 0, step);
    lasts_[count_] = Linear(to, 0, step);
    if (rising) {
      firsts_[count_].base += 0xFFFF;
      lasts_[count_].base += 0xFFFF - 0x10000;
    } else {
      firsts_[count_].base += 0x10000;
    }
    ++count_;
  }

  Linear firsts_[4], lasts_[4];
  int count_ = 0, width_ = 0;
  Range rows_{1, 0}, reach_{1, 0};
};

// The pixels a run draws: rows and columns.
struct Clip {
  Range rows, cols;
};

Kernels withReferenceFetches(Kernels k) {
  const Kernels& ref = scalarKernels();
  k.lerpRows = ref.lerpRows;
  k.drawColumns = ref.drawColumns;
  k.drawAffine = ref.drawAffine;
  k.eraseAffine = ref.eraseAffine;
  return k;
}

// The column taps of a scaled draw, in groups of sixteen consecutive target columns.
std::vector<ColumnGroup> planColumns(const std::vector<Tap>& taps) {
  constexpr int kColumns = ColumnGroup::kColumns, kHalf = kColumns / 2;
  std::vector<ColumnGroup> groups((taps.size() + kColumns - 1) / kColumns);
  for (size_t g = 0; g < groups.size(); ++g) {
    Tap group[kColumns];
    for (size_t j = 0; j < kColumns; ++j) group[j] = taps[std::min(taps.size() - 1, g * kColumns + j)];
    // The lowest first tap of columns [from, from + n), and the texels from there to the last one read.
    auto extent = [&](int from, int n, int32_t& base, int32_t& reach) {
      int lo = group[from].i, hi = group[from].i;
      for (int j = from; j < from + n; ++j) {
        lo = std::min(lo, group[j].i);
        hi = std::max(hi, group[j].i);
      }
      base = lo;
      reach = hi + 2 - lo;
    };
    ColumnGroup& out = groups[g];
    extent(0, kColumns, out.base, out.reach);
    for (int h = 0; h < 2; ++h) extent(h * kHalf, kHalf, out.halfBase[h], out.halfReach[h]);
    for (int j = 0; j < kColumns; ++j) {
      out.offset[j] = group[j].i - out.base;
      out.weight[j] = uint8_t(group[j].w);
      out.weightPairs[2 * j] = uint8_t(64 - group[j].w);
      out.weightPairs[2 * j + 1] = uint8_t(group[j].w);
      out.firstBytes[j] = uint8_t(out.offset[j] * 4);
    }
  }
  return groups;
}

}  // namespace

struct Draw::Work {
  // How the rows are filled: through affine spans (turned), one texel a pixel (unit scale on whole
  // pixels), scaled rows with taps planned once, or a solid colour.
  enum class Kind { Affine, Blit, Scaled, Solid } kind;
  Target target;
  Source source;
  Map m;
  Paint paint;
  Kernels kernels;
  Region region;
  uint32_t color = 0;
  // Scaled draws: the columns any row covers; then, worked out once on first use, their taps and the
  // texels their rows blend.
  Range cols{1, 0};
  mutable std::once_flag planned;
  mutable std::vector<Tap> taps;
  mutable std::vector<ColumnGroup> groups;
  mutable int lo = 0, hi = 0;
  // For skipping, per texel x from the lowest first tap to one past the highest: how many columns, from
  // the first, have their first tap below x (taps rising along the row) or at x and above (falling).
  mutable std::vector<int32_t> leading;
  mutable int leadingBase = 0;
  // Whether the draw skips pixels that sample only transparent texels: the source marks where its
  // texels are not transparent, and the paint leaves the target as it is under a zero source.
  bool skipsClear = false;
  static constexpr int kMaxRuns = 8;

  Work(Kind k, const Target& t, const Source& s, const Map& map, const Paint& p, const Kernels& ks, const Region& r)
      : kind(k), target(t), source(s), m(map), paint(p), kernels(ks), region(r) {
    skipsClear = s.alphaRuns && s.runsPerRow > 0 && s.runsPerRow <= kMaxRuns &&
                 (p.kind == CombineKind::Over || p.kind == CombineKind::Add);
  }

  // The runs of texel row y: the count, then inclusive [first, last] pairs.
  const int32_t* runsOf(int y) const { return source.alphaRuns + size_t(y) * size_t(2 * (source.runsPerRow + 1)); }

  void affine(const Clip& clip) const {
    const Linear s(m.tx - 0.5, m.a, m.c), t(m.ty - 0.5, m.b, m.d);
    const int32_t ds = narrow(s.perX), dt = narrow(t.perX);
    auto spanAt = [&](int py, Range r) {
      return AffineSpan{&source, r.count(), narrow(s.at(r.first, py)),  narrow(t.at(r.first, py)),
                        ds,      dt,        rowAt(target, py, r.first), target.width - r.first};
    };
    if (paint.kind == CombineKind::Erase) {
      // The eraser reads only alpha and runs as one kernel call for all its spans.
      thread_local std::vector<AffineSpan> spans;
      if (spans.size() < size_t(target.height)) spans.resize(size_t(target.height));
      AffineSpan* out = spans.data();
      region.forEachRow(clip.rows, [&](int py, Range r) {
        if (!(r = r & clip.cols).empty()) *out++ = spanAt(py, r);
      });
      kernels.eraseAffine(spans.data(), int(out - spans.data()), paint);
      return;
    }
    region.forEachRow(clip.rows, [&](int py, Range r) {
      if (!(r = r & clip.cols).empty()) kernels.drawAffine(spanAt(py, r), paint);
    });
  }

  // Pixel centres that fall half-way between texel edges at unit scale: each pixel takes one texel.
  void blit(const Clip& clip) const {
    const int step = m.a > 0 ? 1 : -1;
    const bool plainCopy = paint.kind == CombineKind::Copy && paint.plainTint && paint.writeMask == 0xF;
    uint32_t* mirrored = scratch(size_t(target.width));
    region.forEachRow(clip.rows, [&](int py, Range r) {
      if ((r = r & clip.cols).empty()) return;
      const int ty = std::clamp(roundToInt(m.d * py + m.ty - 0.5), source.y0, source.y1 - 1);
      const int sx = std::clamp(roundToInt(m.a * r.first + m.tx - 0.5), source.x0, source.x1 - 1);
      const int count = std::min(r.count(), step > 0 ? source.x1 - sx : sx - source.x0 + 1);
      const uint8_t* texels = source.texel(sx, ty);
      if (step < 0) {
        for (int k = 0; k < count; ++k) std::memcpy(&mirrored[k], texels - 4 * k, 4);
        texels = reinterpret_cast<const uint8_t*>(mirrored);
      }
      auto draw = [&](Range k) {
        if (plainCopy)  // what the copy combine gives, at the speed of a memcpy
          std::memcpy(rowAt(target, py, r.first + k.first), texels + size_t(k.first) * 4, size_t(k.count()) * 4);
        else
          kernels.combine(paint, reinterpret_cast<const uint32_t*>(texels) + k.first,
                          rowAt(target, py, r.first + k.first), k.count());
      };
      if (!skipsClear) return draw(Range{0, count - 1});
      // Pixel k takes texel sx + step * k: each run of the texel row gives one range of pixels.
      const int32_t* runs = runsOf(ty);
      for (int i = 1; i <= runs[0]; ++i) {
        const int a = runs[2 * i], b = runs[2 * i + 1];
        const Range k = (step > 0 ? Range{a - sx, b - sx} : Range{sx - b, sx - a}) & Range{0, count - 1};
        if (!k.empty()) draw(k);
      }
    });
  }

  // Scaled (not rotated): the column taps are the same on every row, and each row blends two source
  // rows first when it falls between them.
  void prepare() const {
    if (kind == Kind::Scaled) std::call_once(planned, [this] { planScaled(); });
  }

  void planScaled() const {
    taps.resize(size_t(cols.count()));
    for (int px = cols.first; px <= cols.last; ++px)
      taps[size_t(px - cols.first)] = makeTap(toFixed(m.a * px + m.tx), source.x0, source.x1);
    groups = planColumns(taps);
    lo = std::min(taps.front().i, taps.back().i);
    hi = second(taps.front().i > taps.back().i ? taps.front() : taps.back(), source.x1);
    if (skipsClear) {
      const bool rising = taps.front().i <= taps.back().i;
      const size_t n = taps.size();
      leadingBase = lo;
      leading.resize(size_t(std::max(taps.front().i, taps.back().i) + 2 - lo));
      size_t below = 0;  // taps whose first texel is below x; they lie at the start, or the end when falling
      for (size_t x = 0; x < leading.size(); ++x) {
        const int texel = leadingBase + int(x);
        while (below < n && taps[rising ? below : n - 1 - below].i < texel) ++below;
        leading[x] = int32_t(rising ? below : n - below);
      }
    }
  }

  int leadingAt(int texel) const {
    return leading[size_t(std::clamp(texel - leadingBase, 0, int(leading.size()) - 1))];
  }

  // The columns of `cols` whose tap pairs reach texels a..b.
  Range columnsReaching(int a, int b) const {
    const bool rising = taps.front().i <= taps.back().i;
    const int first = rising ? leadingAt(a - 1) : leadingAt(b + 1), end = rising ? leadingAt(b + 1) : leadingAt(a - 1);
    return Range{cols.first + first, cols.first + end - 1};
  }

  // The pieces of a scaled row worth drawing, each from the start of its group of columns, in
  // order and apart: all of `r`, or only the columns that reach texels that are not transparent on the
  // source rows the row samples.
  int piecesOf(Range r, const Tap& row, Range* out) const {
    auto aligned = [&](Range k) {
      constexpr int n = ColumnGroup::kColumns;
      return Range{cols.first + n * ((k.first - cols.first) / n), std::min(cols.last, k.last)};
    };
    if (!skipsClear) {
      out[0] = aligned(r);
      return 1;
    }
    Range found[2 * kMaxRuns];
    int n = 0;
    for (int y : {row.i, second(row, source.y1)}) {
      const int32_t* runs = runsOf(y);
      for (int i = 1; i <= runs[0]; ++i) {
        const Range k = columnsReaching(runs[2 * i], runs[2 * i + 1]) & r;
        if (!k.empty()) found[n++] = aligned(k);
      }
      if (row.w == 0) break;
    }
    // A few ranges, mostly one or two: an insertion sort.
    for (int i = 1; i < n; ++i)
      for (int j = i; j > 0 && found[j].first < found[j - 1].first; --j) std::swap(found[j], found[j - 1]);
    int count = 0;
    for (int i = 0; i < n; ++i) {
      if (count > 0 && found[i].first <= out[count - 1].last + 1)
        out[count - 1].last = std::max(out[count - 1].last, found[i].last);
      else
        out[count++] = found[i];
    }
    return count;
  }

  void scaled(const Clip& clip) const {
    thread_local std::vector<uint8_t> blended;
    const size_t room = size_t(hi - lo + 1 + kReadAhead) * 4;
    if (blended.size() < room) blended.resize(room);
    // Locals, not members: the kernels are calls the compiler cannot see into, so members would be read
    // again after each.
    uint8_t* const buffer = blended.data();
    const ColumnGroup* const plan = groups.data();
    const auto lerpRows = kernels.lerpRows;
    const auto drawColumns = kernels.drawColumns;
    const int firstColumn = cols.first, lowest = lo, highest = hi;
    region.forEachRow(clip.rows, [&](int py, Range r) {
      if ((r = r & clip.cols).empty()) return;
      const Tap row = makeTap(toFixed(m.d * py + m.ty), source.y0, source.y1);
      Range pieces[2 * kMaxRuns];
      const int count = piecesOf(r, row, pieces);
      const uint8_t* const top = source.texel(0, row.i);
      const uint8_t* const bottom = source.texel(0, second(row, source.y1));
      uint8_t* const out = rowAt(target, py, 0);
      // Columns `piece`, from the start of a group, onto `dst`: whole groups of columns from the first the
      // piece needs, whose extra ones lie where the source changes nothing.
      auto draw = [&](Range piece, uint8_t* dst) {
        const ColumnGroup* first = plan + (piece.first - firstColumn) / ColumnGroup::kColumns;
        const ColumnGroup* last = plan + (piece.last - firstColumn) / ColumnGroup::kColumns;
        if (row.w == 0) {
          const int readable = int((source.size - size_t(top - source.pixels)) / 4);
          drawColumns(top, 0, readable, first, piece.count(), paint, dst);
          return;
        }
        // Only the texels the piece's taps read.
        const int from = std::max(lowest, std::min(first->base, last->base));
        const int to = std::min(highest, std::max(first->base + first->reach, last->base + last->reach) - 1);
        lerpRows(top + size_t(from) * 4, bottom + size_t(from) * 4, row.w, buffer + size_t(from - lowest) * 4,
                 (to - from + 1) * 4);
        drawColumns(buffer, lowest, int(room / 4), first, piece.count(), paint, dst);
      };
      for (int p = 0; p < count; ++p) {
        const Range piece = pieces[p];
        if (piece.first >= clip.cols.first) {
          draw(piece, out + size_t(piece.first) * 4);
          continue;
        }
        // A clip that cuts the piece's first group: the group is drawn aside, from the pixels inside the
        // clip, and only those go back, so nothing outside the clip is written.
        constexpr int n = ColumnGroup::kColumns;
        const Range head{piece.first, std::min(piece.last, piece.first + n - 1)};
        const Range kept = head & clip.cols;
        uint8_t aside[4 * n] = {};
        const size_t skip = size_t(kept.first - head.first) * 4;
        std::memcpy(aside + skip, out + size_t(kept.first) * 4, size_t(kept.count()) * 4);
        draw(head, aside);
        std::memcpy(out + size_t(kept.first) * 4, aside + skip, size_t(kept.count()) * 4);
        if (head.last < piece.last) draw(Range{head.last + 1, piece.last}, out + size_t(head.last + 1) * 4);
      }
    });
  }

  void solid(const Clip& clip) const {
    uint32_t* colors = scratch(size_t(target.width));
    std::fill_n(colors, target.width, color);
    region.forEachRow(clip.rows, [&](int py, Range r) {
      if (!(r = r & clip.cols).empty()) kernels.combine(paint, colors, rowAt(target, py, r.first), r.count());
    });
  }
};

Draw Draw::texels(const Target& target, const Source& source, const Map& pixelToTexel, const Paint& paint,
                  const Kernels& chosen) {
  Draw draw;
  if (source.x1 <= source.x0 || source.y1 <= source.y0 || !pixelToTexel.invertible()) return draw;
  // Vector fetches read tap pairs, so sources one texel across are filtered by the reference kernels.
  const bool narrow = source.x1 - source.x0 < 2 || source.y1 - source.y0 < 2;
  const Kernels kernels = narrow ? withReferenceFetches(chosen) : chosen;
  Map m = pixelToTexel;
  auto make = [&](Work::Kind kind, const Region& region) {
    return std::make_shared<Work>(kind, target, source, m, paint, kernels, region);
  };
  if (std::abs(m.b) >= 1e-7 || std::abs(m.c) >= 1e-7) {
    draw.work_ = make(Work::Kind::Affine, Region(target, m, source.x0, source.y0, source.x1, source.y1, &source));
    return draw;
  }
  m.b = m.c = 0;
  const Region region(target, m, source.x0, source.y0, source.x1, source.y1, &source);
  const bool unitScale = std::abs(std::abs(m.a) - 1) < 1e-6 && std::abs(std::abs(m.d) - 1) < 1e-6;
  if (unitScale && nearInteger(m.tx - 0.5) && nearInteger(m.ty - 0.5)) {
    draw.work_ = make(Work::Kind::Blit, region);
    return draw;
  }
  // The columns any row of the source rectangle covers: the taps are worked out for them once.
  const Range cols = Region(target, m, source.x0, -1e18, source.x1, 1e18, nullptr).columnsAt(0);
  if (cols.empty()) return draw;
  auto work = make(Work::Kind::Scaled, region);
  work->cols = cols;
  draw.work_ = std::move(work);
  return draw;
}

Draw Draw::solid(const Target& target, double x0, double y0, double x1, double y1, const Map& pixelToLocal,
                 uint32_t color, const Paint& paint, const Kernels& kernels) {
  Draw draw;
  if (x1 <= x0 || y1 <= y0 || !pixelToLocal.invertible()) return draw;
  auto work = std::make_shared<Work>(Work::Kind::Solid, target, Source{}, pixelToLocal, paint, kernels,
                                     Region(target, pixelToLocal, x0, y0, x1, y1, nullptr));
  work->color = color;
  draw.work_ = std::move(work);
  return draw;
}

Draw::Rows Draw::rows() const {
  if (!work_) return {1, 0};
  const Range r = work_->region.rows() & Range{0, work_->target.height - 1};
  return {r.first, r.last};
}

Draw::Box Draw::bounds() const {
  if (!work_) return {};
  Box box{work_->target.width, work_->target.height, 0, 0};
  work_->region.forEachRow(Range{0, work_->target.height - 1}, [&](int py, Range r) {
    box.x0 = std::min(box.x0, r.first), box.x1 = std::max(box.x1, r.last + 1);
    box.y0 = std::min(box.y0, py), box.y1 = std::max(box.y1, py + 1);
  });
  return box.x0 < box.x1 ? box : Box{};
}

bool Draw::fillsBounds() const {
  const Box b = bounds();
  if (b.x0 >= b.x1) return false;
  // The region is convex: rows between two that span the box span it too.
  const Range top = work_->region.columnsAt(b.y0), bottom = work_->region.columnsAt(b.y1 - 1);
  return top.first == b.x0 && top.last == b.x1 - 1 && bottom.first == b.x0 && bottom.last == b.x1 - 1;
}

bool Draw::covers(int width, int height) const {
  if (!work_ || work_->target.width != width || work_->target.height != height) return false;
  const Range rows = work_->region.rows();
  if (rows.first > 0 || rows.last < height - 1) return false;
  // The region is convex, so it holds every pixel when it holds the corners.
  const Range top = work_->region.columnsAt(0), bottom = work_->region.columnsAt(height - 1);
  return top.first == 0 && top.last == width - 1 && bottom.first == 0 && bottom.last == width - 1;
}

bool Draw::replaces() const { return work_ && work_->paint.kind == CombineKind::Copy && work_->paint.writeMask == 0xF; }

void Draw::prepare() const {
  if (work_) work_->prepare();
}

void Draw::run(int firstRow, int lastRow) const { run(Box{0, firstRow, work_ ? work_->target.width : 0, lastRow + 1}); }

void Draw::run(const Box& clip) const {
  if (!work_) return;
  const Clip c{Range{clip.y0, clip.y1 - 1} & Range{0, work_->target.height - 1},
               Range{clip.x0, clip.x1 - 1} & Range{0, work_->target.width - 1}};
  if (c.rows.empty() || c.cols.empty()) return;
  work_->prepare();
  switch (work_->kind) {
    case Work::Kind::Affine:
      return work_->affine(c);
    case Work::Kind::Blit:
      return work_->blit(c);
    case Work::Kind::Scaled:
      return work_->scaled(c);
    case Work::Kind::Solid:
      return work_->solid(c);
  }
}

Draw::Box Draw::reach() const {
  if (!work_) return {};
  const Range rows = work_->region.rows() & Range{0, work_->target.height - 1}, cols = work_->region.reach();
  if (rows.empty() || cols.empty()) return {};
  return {cols.first, rows.first, cols.last + 1, rows.last + 1};
}

void drawTexels(const Target& target, const Source& source, const Map& pixelToTexel, const Paint& paint,
                const Kernels& kernels) {
  Draw::texels(target, source, pixelToTexel, paint, kernels).run(0, target.height - 1);
}

void drawSolid(const Target& target, double x0, double y0, double x1, double y1, const Map& pixelToLocal,
               uint32_t color, const Paint& paint, const Kernels& kernels) {
  Draw::solid(target, x0, y0, x1, y1, pixelToLocal, color, paint, kernels).run(0, target.height - 1);
}

}  // namespace qv::raster
