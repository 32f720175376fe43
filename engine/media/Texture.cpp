/*
 * Keeps a picture as straight RGBA8 texels and derives from them, when asked, a premultiplied grid
 * with a repeated border, bounds of what can be drawn, packed alpha neighbourhoods and runs of
 * visible texels per row. A texture can start pending, with its size known and its pixels still
 * decoding; the accessors here call decodeIfPending() before they use pixels, and settle() takes
 * in the result or a checkerboard. touch() marks what changed: three derived forms each keep their
 * own stale rectangle, cleared when that form is brought up to date, while the alpha quads compare
 * versions. The accessors are const yet rewrite these shared caches.
 */
#include "engine/media/Texture.h"

#include <algorithm>
#include <atomic>

#include "engine/base/Log.h"
#include "engine/media/TextureDecode.h"
#include "engine/media/TexturePremultiply.h"

namespace qv {

namespace {

// Versions are unique across all textures, so a texture made where an ended one lay never passes for it.
uint64_t nextVersion() {
  static std::atomic<uint64_t> last{0};
  // The first version handed out is 1, and the atomic increment keeps versions distinct when
  // textures are made on several threads.
  return ++last;
}

}  // namespace

Texture* Texture::create(int width, int height, std::vector<uint8_t> rgba, std::string name) {
  return createAutoreleased<Texture>(width, height, std::move(rgba), std::move(name));
}

bool Texture::init(int width, int height, std::vector<uint8_t> rgba, std::string name) {
  // The buffer must match the size exactly; 0 x 0 with an empty buffer passes, which createPending
  // depends on.
  if (width < 0 || height < 0 || rgba.size() != size_t(width) * size_t(height) * 4) return false;
  version_ = nextVersion();
  width_ = width;
  height_ = height;
  rgba_ = std::move(rgba);
  name_ = std::move(name);
  return true;
}

Texture* Texture::createPending(int width, int height, std::shared_ptr<TextureDecode> decode, std::string name) {
  Texture* t = createAutoreleased<Texture>(0, 0, std::vector<uint8_t>{}, std::move(name));
  // The size is set after creation because init would refuse a real size with no pixels behind it.
  t->width_ = width;
  t->height_ = height;
  t->decode_ = std::move(decode);
  return t;
}

Texture::~Texture() { unlist(); }

void Texture::listIn(std::shared_ptr<FileTextures> files) {
  unlist();
  (*files)[name_] = this;
  files_ = std::move(files);
}

void Texture::unlist() const {
  if (!files_) return;
  // Another texture may have been listed under the same name since, so the entry is erased only if
  // it still points here.
  if (auto it = files_->find(name_); it != files_->end() && it->second == this) files_->erase(it);
  files_ = nullptr;
}

namespace {

std::vector<uint8_t> checkerboard(int width, int height) {
  std::vector<uint8_t> px(size_t(width) * size_t(height) * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Squares are 16 texels wide: (20, 5) gives 1 + 0, odd, so white; (20, 20) gives 1 + 1,
      // even, so magenta.
      bool dark = ((x / 16) + (y / 16)) % 2 == 0;
      uint8_t* p = &px[(size_t(y) * width + x) * 4];
      p[0] = dark ? 200 : 255;
      p[1] = dark ? 0 : 255;
      p[2] = dark ? 200 : 255;
      p[3] = 255;
    }
  return px;
}

}  // namespace

void Texture::settle() const {
  if (!isPending()) return;
  TextureDecode::Outcome decoded = decode_->take();
  // Callers may already have used the size given at creation, so pixels of another size are turned
  // into a failure rather than adopted.
  if (decoded.texture && (decoded.texture->width_ != width_ || decoded.texture->height_ != height_)) {
    decoded.error = "cannot decode " + decode_->path() + ": its size changed since its header was read";
    decoded.texture.reset();
  }
  decode_ = nullptr;
  if (decoded.texture) {
    adopt(*decoded.texture);
    return;
  }
  logTagged("IMAGE", "%s", decoded.error.c_str());
  rgba_ = checkerboard(width_, height_);
  placeholder_ = true;
  unlist();  // a new texture of the file tries again, and logs again
}

void Texture::adopt(Texture& made) const {
  // The pixels arrive under a fresh version, so anything keyed on the pending texture's version no
  // longer matches.
  version_ = nextVersion();
  rgba_ = std::move(made.rgba_);
  premultiplied_ = std::move(made.premultiplied_);
  translucent_ = made.translucent_;
  opaque_ = made.opaque_;
  coverage_ = made.coverage_;
  alphaRuns_ = std::move(made.alphaRuns_);
  premultipliedStale_ = made.premultipliedStale_;
  coverageStale_ = made.coverageStale_;
  runsStale_ = made.runsStale_;
}

namespace {

size_t countTranslucent(const uint32_t* texels, size_t count) {
  size_t n = 0;
  for (size_t i = 0; i < count; ++i) n += (texels[i] >> 24) != 255;
  return n;
}

// Grows rows of `width` entries, stored with `border` free entries on both sides and `border` free rows
// above and below, by repeating their edges outwards (clamp to edge).
template <class T>
void repeatEdges(T* grid, int width, int height, int border) {
  const size_t stride = size_t(width + 2 * border);
  // Rows are widened first, so the copies below carry finished rows and fill the corners too. With
  // a border of 1, the row a b becomes a a b b.
  for (int y = border; y < height + border; ++y) {
    T* row = grid + size_t(y) * stride;
    std::fill(row, row + border, row[border]);
    std::fill(row + border + width, row + stride, row[border + width - 1]);
  }
  for (int y = 0; y < border; ++y) {
    std::copy_n(grid + size_t(border) * stride, stride, grid + size_t(y) * stride);
    std::copy_n(grid + size_t(height + border - 1) * stride, stride, grid + size_t(height + border + y) * stride);
  }
}

// Grows `c` to hold the texel cells [x0, x1) x [y0, y1) widened by half a texel, the reach of a bilinear tap.
void growCoverage(Texture::Coverage& c, float x0, float y0, float x1, float y1) {
  c.minX = std::min(c.minX, x0 - 0.5f);
  c.maxX = std::max(c.maxX, x1 + 0.5f);
  c.minY = std::min(c.minY, y0 - 0.5f);
  c.maxY = std::max(c.maxY, y1 + 0.5f);
  // Sums and differences bound the diagonals. For the single texel (3, 5), minSum is 3 + 5 - 1 =
  // 7, the sum at its widened corner (2.5, 4.5).
  c.minSum = std::min(c.minSum, x0 + y0 - 1);
  c.maxSum = std::max(c.maxSum, x1 + y1 + 1);
  c.minDiff = std::min(c.minDiff, x0 - y1 - 1);
  c.maxDiff = std::max(c.maxDiff, x1 - y0 + 1);
}

}  // namespace

void Texture::Stale::add(int ax0, int ay0, int ax1, int ay1) {
  // Once the whole is stale a rectangle adds nothing, and an empty one must not stretch the union.
  if (whole || ax0 >= ax1 || ay0 >= ay1) return;
  if (x0 >= x1) {
    *this = Stale{false, ax0, ay0, ax1, ay1};
    return;
  }
  // The union is one bounding box: (0, 0, 2, 2) and (8, 8, 9, 9) become (0, 0, 9, 9), so distant
  // small changes cost a large refresh.
  x0 = std::min(x0, ax0), y0 = std::min(y0, ay0), x1 = std::max(x1, ax1), y1 = std::max(y1, ay1);
}

void Texture::touch() {
  changed_ = true;
  version_ = nextVersion();
  premultipliedStale_.whole = coverageStale_.whole = runsStale_.whole = true;
}

void Texture::touch(int x0, int y0, int x1, int y1) {
  changed_ = true;
  version_ = nextVersion();
  // Clamping keeps the later partial updates inside the buffers; a rectangle wholly outside
  // becomes empty and marks nothing stale, though the version still moves.
  x0 = std::clamp(x0, 0, width_), x1 = std::clamp(x1, 0, width_);
  y0 = std::clamp(y0, 0, height_), y1 = std::clamp(y1, 0, height_);
  premultipliedStale_.add(x0, y0, x1, y1);
  coverageStale_.add(x0, y0, x1, y1);
  runsStale_.add(x0, y0, x1, y1);
}

const std::vector<uint8_t>& Texture::premultiplied() const {
  decodeIfPending();
  Stale& stale = premultipliedStale_;
  if (!stale.whole && stale.x0 >= stale.x1) return premultiplied_;
  // Must come before the pointer to rgba_ is taken, since it may refill that vector, and before
  // the grid it copies from is overwritten.
  restoreStraight();
  const size_t stride = size_t(width_ + 2 * kBorder);
  auto* grid = reinterpret_cast<uint32_t*>(premultiplied_.data());
  const auto* texels = reinterpret_cast<const uint32_t*>(rgba_.data());
  const bool rebuild = stale.whole;
  if (rebuild) {
    premultiplied_.assign(stride * size_t(height_ + 2 * kBorder) * 4, 0);
    grid = reinterpret_cast<uint32_t*>(premultiplied_.data());
    translucent_ = 0;
    stale = Stale{false, 0, 0, width_, height_};
  }
  if (width_ > 0 && height_ > 0) {
    // Only the stale rectangle, and the border where it reaches the edges.
    const size_t span = size_t(stale.x1 - stale.x0);
    for (int y = stale.y0; y < stale.y1; ++y) {
      uint32_t* out = grid + size_t(y + kBorder) * stride + size_t(kBorder + stale.x0);
      // The old texels leave the count before they are overwritten and the new ones join it, so
      // opacity stays exact without a full scan. A rebuild starts from zero instead.
      if (!rebuild) translucent_ -= countTranslucent(out, span);
      translucent_ += premultiplyTexels(texels + size_t(y) * size_t(width_) + size_t(stale.x0), out, span);
    }
    const bool edge = stale.x0 == 0 || stale.y0 == 0 || stale.x1 == width_ || stale.y1 == height_;
    if (edge) repeatEdges(grid, width_, height_, kBorder);
  }
  opaque_ = translucent_ == 0;
  stale.clear();
  // At alpha 255 premultiplying changes nothing, so the grid already holds the straight texels and
  // the second copy is released. Swapping with an empty vector gives the memory back, which
  // clear() would not.
  if (opaque_ && !changed_ && width_ > 0 && height_ > 0) {
    std::vector<uint8_t>().swap(rgba_);
    straightInGrid_ = true;
  }
  return premultiplied_;
}

void Texture::restoreStraight() const {
  if (!straightInGrid_) return;
  const size_t rowBytes = size_t(width_) * 4;
  rgba_.resize(rowBytes * size_t(height_));
  for (int y = 0; y < height_; ++y) std::copy_n(texelRow(y), rowBytes, rgba_.data() + size_t(y) * rowBytes);
  straightInGrid_ = false;
}

bool Texture::isOpaque() const {
  // Called for its side effect: opaque_ is only current once the grid is.
  premultiplied();
  return opaque_;
}

const Texture::Coverage& Texture::coverage() const {
  decodeIfPending();
  Stale& stale = coverageStale_;
  // Growing never shrinks the bounds, so erasing texels leaves them larger than needed until a
  // whole rebuild.
  if (!stale.whole && stale.x0 < stale.x1) {
    // Coverage only has to hold all that could be drawn, so a small change grows it by its rectangle.
    growCoverage(coverage_, float(stale.x0), float(stale.y0), float(stale.x1), float(stale.y1));
    stale.clear();
  }
  if (stale.whole) {
    // Starts inside out, so the first row with a visible texel sets every bound; a fully
    // transparent texture keeps these inverted limits.
    Coverage c{1e9f, -1e9f, 1e9f, -1e9f, 1e9f, -1e9f, 1e9f, -1e9f};
    for (int y = 0; y < height_; ++y) {
      const uint8_t* row = texelRow(y);
      int first = 0, last = width_ - 1;
      while (first < width_ && row[first * 4 + 3] == 0) ++first;
      if (first == width_) continue;
      while (row[last * 4 + 3] == 0) --last;
      growCoverage(c, float(first), float(y), float(last + 1), float(y + 1));
    }
    coverage_ = c;
    stale.clear();
  }
  return coverage_;
}

const std::vector<uint32_t>& Texture::alphaQuads() const {
  decodeIfPending();
  // There is no partial update here: any new version rebuilds all the quads.
  if (alphaVersion_ != version_) {
    // The alpha plane grown by one texel more than the border, so every neighbourhood is inside it.
    const int grow = kBorder + 1, w = width_ + 2 * grow, h = height_ + 2 * grow;
    std::vector<uint8_t> alpha(size_t(w) * size_t(h), 0);
    if (width_ > 0 && height_ > 0) {
      for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
          alpha[size_t(y + grow) * size_t(w) + size_t(x + grow)] = texelRow(y)[x * 4 + 3];
      repeatEdges(alpha.data(), width_, height_, grow);
    }
    const size_t stride = size_t(width_ + 2 * kBorder);
    alphaQuads_.assign(stride * size_t(height_ + 2 * kBorder), 0);
    for (size_t y = 0; y + 1 < size_t(h) - 1; ++y)
      for (size_t x = 0; x < stride; ++x) {
        // Entry (x, y) of the quads is texel (x, y) of the grid grown by kBorder: (x + 1, y + 1) here.
        const uint8_t* a = &alpha[(y + 1) * size_t(w) + x + 1];
        // Lowest byte first: the texel, the one below, the one to the right, then the one
        // diagonally below right. Alphas 1 2 over 3 4 pack as 0x04020301.
        alphaQuads_[y * stride + x] =
            uint32_t(a[0]) | uint32_t(a[w]) << 8 | uint32_t(a[1]) << 16 | uint32_t(a[w + 1]) << 24;
      }
    alphaVersion_ = version_;
  }
  return alphaQuads_;
}

const std::vector<int32_t>& Texture::alphaRuns() const {
  decodeIfPending();
  Stale& stale = runsStale_;
  // Each row holds a pair whose first entry is the run count, then up to kRunsPerRow pairs of
  // first and last texel, both inclusive.
  const size_t perRow = size_t(2 * (kRunsPerRow + 1));
  int from = stale.y0, to = stale.y1;
  if (stale.whole) {
    alphaRuns_.assign(perRow * size_t(height_), 0);
    from = 0, to = height_;
  } else if (stale.x0 >= stale.x1) {
    return alphaRuns_;
  }
  // Gaps narrower than this are not worth a separate run: a vector kernel draws eight pixels at once.
  constexpr int kMinGap = 8;
  for (int y = from; y < to; ++y) {
    const uint8_t* row = texelRow(y);
    int32_t* runs = &alphaRuns_[size_t(y) * perRow];
    int count = 0;
    for (int x = 0; x < width_;) {
      if (row[x * 4 + 3] == 0) {
        ++x;
        continue;
      }
      int last = x;
      while (last + 1 < width_ && row[(last + 1) * 4 + 3] != 0) ++last;
      int32_t* prev = runs + 2 * count;
      // After a run ending at 10, one starting at 18 is merged (7 clear texels between) and one at
      // 19 is separate. When the row's slots are full the last run stretches instead, so runs may
      // include clear texels but never miss a visible one.
      if (count > 0 && (x - prev[1] <= kMinGap || count == kRunsPerRow)) {
        prev[1] = last;
      } else {
        ++count;
        runs[2 * count] = x, runs[2 * count + 1] = last;
      }
      x = last + 1;
    }
    runs[0] = count;
  }
  stale.clear();
  return alphaRuns_;
}

Texture* Texture::createCheckerboard(int width, int height, std::string name) {
  Texture* t = create(width, height, checkerboard(width, height), std::move(name));
  t->placeholder_ = true;
  return t;
}

}  // namespace qv
