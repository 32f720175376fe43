#include "engine/render/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/raster/Draw.h"

namespace qv {
namespace {

// How a blend function is drawn: its combine, and whether it samples premultiplied texels (a source
// factor of "source alpha" folded into the source).
struct Method {
  raster::CombineKind kind;
  bool premultiplied;
};

Method methodOf(BlendFunc f) {
  using F = BlendFactor;
  const bool alphaOrOne = f.src == F::SrcAlpha || f.src == F::One;
  if (alphaOrOne && f.dst == F::OneMinusSrcAlpha) return {raster::CombineKind::Over, f.src == F::SrcAlpha};
  if (alphaOrOne && f.dst == F::One) return {raster::CombineKind::Add, f.src == F::SrcAlpha};
  if (f == BlendFunc::eraser()) return {raster::CombineKind::Erase, false};
  if (f == BlendFunc::disabled()) return {raster::CombineKind::Copy, false};
  return {raster::CombineKind::Generic, false};
}

uint8_t times(uint8_t a, uint8_t b) { return uint8_t(raster::mul255(a, b)); }

raster::Paint makePaint(Color4B tint, BlendFunc blend, ColorMask mask) {
  const Method method = methodOf(blend);
  if (method.premultiplied) tint = {times(tint.r, tint.a), times(tint.g, tint.a), times(tint.b, tint.a), tint.a};
  raster::Paint p;
  p.tint[0] = tint.r;
  p.tint[1] = tint.g;
  p.tint[2] = tint.b;
  p.tint[3] = tint.a;
  p.plainTint = tint == Color4B{255, 255, 255, 255};
  p.kind = method.kind;
  p.srcFactor = uint8_t(blend.src);
  p.dstFactor = uint8_t(blend.dst);
  p.writeMask = uint8_t((mask.r ? 1 : 0) | (mask.g ? 2 : 0) | (mask.b ? 4 : 0) | (mask.a ? 8 : 0));
  return p;
}

// Draws that leave their target as it is: nothing written, or a zero source under a blend that adds it.
bool changesNothing(const raster::Paint& p) {
  if (p.writeMask == 0) return true;
  const bool zero = p.tint[0] == 0 && p.tint[1] == 0 && p.tint[2] == 0 && p.tint[3] == 0;
  switch (p.kind) {
    case raster::CombineKind::Over:
    case raster::CombineKind::Add:
      return zero;
    case raster::CombineKind::Erase:
      return p.tint[3] == 0;
    default:
      return false;
  }
}

ColorMask both(ColorMask a, ColorMask b) { return {a.r && b.r, a.g && b.g, a.b && b.b, a.a && b.a}; }

raster::Map toMap(const Affine& t) { return {t.a, t.b, t.c, t.d, t.tx, t.ty}; }

raster::Target targetOf(Texture& t) { return {t.mutablePixels().data(), t.width(), t.height()}; }

}  // namespace

SoftwareRenderer::SoftwareRenderer(Texture* target) : target_(target) {}

SoftwareRenderer::SoftwareRenderer(int width, int height)
    : target_(Texture::create(width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4))) {}

void SoftwareRenderer::setThreads(int threads) {
  pool_ = threads > 1 ? std::make_unique<WorkerPool>(threads) : nullptr;
}

void SoftwareRenderer::fillBox(Color4B color, const Box& box) {
  const size_t rowBytes = size_t(width()) * 4, bytes = size_t(box.x1 - box.x0) * 4;
  uint8_t* first = target_->mutablePixels().data() + size_t(box.x0) * 4;
  const bool bytewise = color.r == color.g && color.g == color.b && color.b == color.a;
  uint32_t packed;
  const uint8_t rgba[4] = {color.r, color.g, color.b, color.a};
  std::memcpy(&packed, rgba, 4);
  for (int y = box.y0; y < box.y1; ++y) {
    uint8_t* px = first + size_t(y) * rowBytes;
    if (bytewise)
      std::memset(px, color.r, bytes);
    else  // whole words at a time; the pixel vector's storage is suitably aligned for them
      std::fill_n(reinterpret_cast<uint32_t*>(px), bytes / 4, packed);
  }
}

void SoftwareRenderer::clear(Color4B color) {
  if (recording_) {
    // Everything recorded so far would be covered.
    recorded_.clear();
    frameClear_ = color;
    return;
  }
  fillBox(color, Box{0, 0, width(), height()});
  target_->touch();
}

void SoftwareRenderer::beginFrame() {
  if (recording_) runFrame();
  recording_ = true;
  frameClear_ = clearColor_;
}

void SoftwareRenderer::endFrame() {
  if (recording_) runFrame();
  recording_ = false;
}

uint64_t SoftwareRenderer::Key::hash() const {
  // FNV-1a over the fields, each as its bytes (doubles compare as values, so -0 and 0 hash apart and merely
  // fail to match).
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  mix(&texture, sizeof texture);
  mix(&version, sizeof version);
  const int rectangle[4] = {x0, y0, x1, y1};
  mix(rectangle, sizeof rectangle);
  mix(map, sizeof map);
  mix(rect, sizeof rect);
  mix(&color, sizeof color);
  const uint8_t paint[8] = {tint[0], tint[1], tint[2], tint[3], kind, factors[0], factors[1], mask};
  mix(paint, sizeof paint);
  return h;
}

void SoftwareRenderer::Key::setPaint(const raster::Paint& paint) {
  std::copy(paint.tint, paint.tint + 4, tint);
  kind = uint8_t(paint.kind);
  factors[0] = paint.srcFactor;
  factors[1] = paint.dstFactor;
  mask = paint.writeMask;
}

void SoftwareRenderer::submit(raster::Draw draw, const Texture* source, const Key& key, bool planned) {
  if (!recording_) {
    draw.run(0, height() - 1);
    // Render targets change a little at a time (brush stamps): their derived forms follow by area.
    const raster::Draw::Box box = draw.bounds();
    target_->touch(box.x0, box.y0, box.x1, box.y1);
    return;
  }
  const Box box = draw.reach();
  if (box.x0 >= box.x1) return;
  recorded_.push_back(
      {std::move(draw), box, RefPtr<Texture>(const_cast<Texture*>(source)), {key.hash(), key, box}, planned});
}

SoftwareRenderer::Box SoftwareRenderer::damageBounds() const {
  if (damage_.empty()) return {};
  Box b = damage_.front();
  for (const Box& d : damage_)
    b = {std::min(b.x0, d.x0), std::min(b.y0, d.y0), std::max(b.x1, d.x1), std::max(b.y1, d.y1)};
  return b;
}

bool SoftwareRenderer::findDamage() {
  damage_.clear();
  if (fullRedraw_ || !previousValid_ || previousClear_ != frameClear_ || previousVersion_ != target_->version())
    return false;
  const int columns = (width() + kTile - 1) / kTile, rows = (height() + kTile - 1) / kTile;
  tiles_.assign(size_t(columns) * size_t(rows), 0);
  auto mark = [&](const Box& b) {
    for (int ty = b.y0 / kTile; ty <= (b.y1 - 1) / kTile; ++ty)
      std::fill_n(tiles_.begin() + ptrdiff_t(ty) * columns + b.x0 / kTile, (b.x1 - 1) / kTile - b.x0 / kTile + 1, 1);
  };
  // Each draw of this frame takes the first draw of the last frame after the one the previous match took
  // that is the same; any order-keeping matching is sound, and draws mostly stay where they were.
  matched_.assign(previous_.size(), 0);
  int last = -1;
  for (Recorded& r : recorded_) {
    const Footprint& f = r.footprint;
    const auto it = std::lower_bound(order_.begin(), order_.end(), std::make_pair(f.hash, last + 1));
    if (it != order_.end() && it->first == f.hash && previous_[size_t(it->second)].key == f.key) {
      matched_[size_t(it->second)] = 1;
      last = it->second;
      // The same draw as last frame's: that one has worked out its taps already.
      if (r.planned) r.draw = previousDraws_[size_t(it->second)];
    } else {
      mark(f.box);
    }
  }
  for (size_t i = 0; i < previous_.size(); ++i)
    if (!matched_[i]) mark(previous_[i].box);
  // Most of the canvas changed (a new screen): drawn whole, in one piece, not box by box.
  if (size_t(std::count(tiles_.begin(), tiles_.end(), 1)) * 4 > tiles_.size() * 3) return false;
  // The marked tiles as boxes: runs along each row of tiles, a run that repeats the one above it
  // growing that box.
  std::vector<Box> open;
  for (int ty = 0; ty <= rows; ++ty) {
    std::vector<Box> runs;
    for (int tx = 0; ty < rows && tx < columns;) {
      if (!tiles_[size_t(ty) * size_t(columns) + size_t(tx)]) {
        ++tx;
        continue;
      }
      const int from = tx;
      while (tx < columns && tiles_[size_t(ty) * size_t(columns) + size_t(tx)]) ++tx;
      runs.push_back({from * kTile, ty * kTile, std::min(width(), tx * kTile), std::min(height(), (ty + 1) * kTile)});
    }
    std::vector<Box> next;
    for (Box& run : runs) {
      const auto above =
          std::find_if(open.begin(), open.end(), [&](const Box& b) { return b.x0 == run.x0 && b.x1 == run.x1; });
      if (above != open.end()) {
        run.y0 = above->y0;
        open.erase(above);
      }
      next.push_back(run);
    }
    damage_.insert(damage_.end(), open.begin(), open.end());
    open = std::move(next);
  }
  return true;
}

void SoftwareRenderer::runFrame() {
  const int w = width(), h = height();
  // A first draw that replaces every pixel leaves nothing of the clear.
  if (frameClear_ && !recorded_.empty() && recorded_.front().draw.replaces() && recorded_.front().draw.covers(w, h))
    frameClear_.reset();
  if (!findDamage() && w > 0 && h > 0) damage_.assign(1, Box{0, 0, w, h});
  const std::optional<Color4B> clear = frameClear_;
  // The boxes to draw, split into bands of rows for worker threads. On one thread the canvas sits in the
  // last-level cache anyway, and bands only cost their overhead (measured: 4.3 ms whole against 5.1 ms in
  // bands for the busy frame), so each box is one piece.
  std::vector<Box> pieces;
  for (const Box& d : damage_)
    for (int y = d.y0; y < d.y1; y += pool_ ? kBandRows : d.y1 - d.y0)
      pieces.push_back({d.x0, y, d.x1, pool_ ? std::min(d.y1, y + kBandRows) : d.y1});
  auto draw = [&](size_t index) {
    const Box& piece = pieces[index];
    if (clear) fillBox(*clear, piece);
    for (const Recorded& r : recorded_)
      if (r.box.x0 < piece.x1 && r.box.x1 > piece.x0 && r.box.y0 < piece.y1 && r.box.y1 > piece.y0) r.draw.run(piece);
  };
  if (pool_) {
    // Every band would wait for the first to work out a draw's taps: they are worked out side by side first.
    pool_->run(recorded_.size(), [&](size_t i) { recorded_[i].draw.prepare(); });
    pool_->run(pieces.size(), draw);
  } else {
    for (size_t i = 0; i < pieces.size(); ++i) draw(i);
  }
  current_.clear();
  previousDraws_.clear();
  for (const Recorded& r : recorded_) {
    current_.push_back(r.footprint);
    previousDraws_.push_back(r.draw);
  }
  previous_.swap(current_);
  order_.clear();
  for (size_t i = 0; i < previous_.size(); ++i) order_.emplace_back(previous_[i].hash, int(i));
  std::sort(order_.begin(), order_.end());
  std::erase_if(prescaled_, [](const Prescaled& p) { return !p.used; });
  for (Prescaled& p : prescaled_) p.used = false;
  previousClear_ = clear;
  previousValid_ = true;
  recorded_.clear();
  frameClear_.reset();
  if (!damage_.empty()) {
    const Box b = damageBounds();
    target_->touch(b.x0, b.y0, b.x1, b.y1);
  }
  previousVersion_ = target_->version();
}

const SoftwareRenderer::Prescaled* SoftwareRenderer::prescaled(const Key& key, uint64_t hash, const raster::Draw& draw,
                                                               const raster::Source& source,
                                                               const raster::Map& pixelToTexel,
                                                               const raster::Paint& paint) {
  for (Prescaled& p : prescaled_)
    if (p.hash == hash && p.key == key) {
      p.used = true;
      return &p;
    }
  // Made only for a draw the last frame had too, which a picture that moves every frame never is.
  const auto it = std::lower_bound(order_.begin(), order_.end(), std::make_pair(hash, 0));
  if (it == order_.end() || it->first != hash || !(previous_[size_t(it->second)].key == key)) return nullptr;
  const Box box = draw.bounds();
  size_t held = 0;
  for (const Prescaled& p : prescaled_) held += p.pixels.size();
  const size_t bytes = size_t(box.x1 - box.x0) * size_t(box.y1 - box.y0) * 4,
               canvas = size_t(width()) * size_t(height()) * 4;
  if (!draw.fillsBounds() || held + bytes > kMaxPrescaledCanvases * canvas) return nullptr;
  // Drawn on a canvas of the target's size, so that every pixel comes out as the draw gives it there.
  std::vector<uint8_t> page(canvas);
  raster::Draw::texels({page.data(), width(), height()}, source, pixelToTexel, paint).run(box);
  Prescaled made{hash, key, box, std::vector<uint8_t>(bytes), true};
  const size_t rowBytes = size_t(box.x1 - box.x0) * 4;
  for (int y = box.y0; y < box.y1; ++y)
    std::memcpy(made.pixels.data() + size_t(y - box.y0) * rowBytes,
                page.data() + (size_t(y) * size_t(width()) + size_t(box.x0)) * 4, rowBytes);
  prescaled_.push_back(std::move(made));
  return &prescaled_.back();
}

void SoftwareRenderer::drawTexture(const Texture& texture, const Affine& transform, Color4B tint, BlendFunc blend,
                                   ColorMask mask, bool flipX, bool flipY) {
  const double w = texture.width(), h = texture.height();
  // Node space has y up; texel rows run down from the top.
  const double nodeToTexel[6] = {flipX ? -1.0 : 1.0, 0, 0, flipY ? 1.0 : -1.0, flipX ? w : 0, flipY ? 0 : h};
  drawTexels(texture, 0, 0, texture.width(), texture.height(), transform, nodeToTexel, tint, blend, mask);
}

void SoftwareRenderer::drawTextureQuad(const Texture& texture, const Quad& quad, const Affine& transform, Color4B tint,
                                       BlendFunc blend, ColorMask mask) {
  // The quad's own coordinates (0..1 along its bottom and left edges) to node space and to texels.
  const Vec2 size = texture.size() == Size() ? Vec2() : Vec2(float(texture.width()), float(texture.height()));
  const Vec2 o = quad.corners[0], u = quad.corners[1] - o, v = quad.corners[3] - o;
  const raster::Map quadToNode{u.x, u.y, v.x, v.y, o.x, o.y};
  if (!quadToNode.invertible()) return;
  auto texel = [&](int i) { return Vec2(quad.uvs[i].x * size.x, quad.uvs[i].y * size.y); };
  const Vec2 to = texel(0), tu = texel(1) - to, tv = texel(3) - to;
  const raster::Map quadToTexel{tu.x, tu.y, tv.x, tv.y, to.x, to.y};
  const raster::Map m = quadToTexel * quadToNode.inverse();
  const double nodeToTexel[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
  // The texel rectangle the coordinates span, whole texels, inside the texture.
  float minX = to.x, maxX = to.x, minY = to.y, maxY = to.y;
  for (int i = 1; i < 4; ++i) {
    const Vec2 t = texel(i);
    minX = std::min(minX, t.x);
    maxX = std::max(maxX, t.x);
    minY = std::min(minY, t.y);
    maxY = std::max(maxY, t.y);
  }
  const int x0 = std::max(0, int(std::lround(minX))), y0 = std::max(0, int(std::lround(minY)));
  const int x1 = std::min(texture.width(), int(std::lround(maxX)));
  const int y1 = std::min(texture.height(), int(std::lround(maxY)));
  drawTexels(texture, x0, y0, x1, y1, transform, nodeToTexel, tint, blend, mask);
}

void SoftwareRenderer::drawTexels(const Texture& texture, int x0, int y0, int x1, int y1, const Affine& transform,
                                  const double nodeToTexel[6], Color4B tint, BlendFunc blend, ColorMask mask) {
  raster::Paint paint = makePaint(tint, blend, both(mask, colorMask_));
  if (changesNothing(paint) || &texture == target_.get() || x1 <= x0 || y1 <= y0) return;
  // An opaque source at full opacity covers what lies beneath: drawn over, it is copied.
  if (paint.kind == raster::CombineKind::Over && methodOf(blend).premultiplied && tint.a == 255 && texture.isOpaque())
    paint.kind = raster::CombineKind::Copy;
  const raster::Map canvasToNode = toMap(transform);
  if (!canvasToNode.invertible()) return;
  // Pixel indices (row 0 at the top) to canvas points, canvas to node space, node space to texels.
  const raster::Map pixelToCanvas{1, 0, 0, -1, 0.5, height() - 0.5};
  const raster::Map toTexel{nodeToTexel[0], nodeToTexel[1], nodeToTexel[2],
                            nodeToTexel[3], nodeToTexel[4], nodeToTexel[5]};
  const raster::Map pixelToTexel = toTexel * canvasToNode.inverse() * pixelToCanvas;

  const bool whole = x0 == 0 && y0 == 0 && x1 == texture.width() && y1 == texture.height();
  raster::Source source{nullptr, 0, texture.width() * 4, x0, y0, x1, y1};
  if (!methodOf(blend).premultiplied) {
    // Asked for only here: an opaque picture drawn premultiplied keeps no straight copy.
    source.pixels = texture.pixels().data();
    source.size = texture.pixels().size();
  }
  if (methodOf(blend).premultiplied || paint.kind == raster::CombineKind::Erase) {
    // Where the texels are transparent these draws change nothing.
    const Texture::Coverage& c = texture.coverage();
    const float bounds[8] = {c.minX, c.maxX, c.minY, c.maxY, c.minSum, c.maxSum, c.minDiff, c.maxDiff};
    source.hasCoverage = true;
    std::copy(bounds, bounds + 8, source.coverage);
  }
  if (methodOf(blend).premultiplied) {
    // The bordered premultiplied copy; its border stands for clamping only at the texture's own edges.
    const std::vector<uint8_t>& px = texture.premultiplied();
    const int b = Texture::kBorder;
    source.stride = (texture.width() + 2 * b) * 4;
    const size_t origin = size_t(b) * size_t(source.stride) + size_t(b) * 4;
    source.pixels = px.data() + origin;
    source.size = px.size() - origin;
    source.border = whole ? b : 0;
    source.alphaRuns = texture.alphaRuns().data();
    source.runsPerRow = Texture::kRunsPerRow;
  }
  // The neighbourhood index of vector erasers is 16-bit.
  if (paint.kind == raster::CombineKind::Erase && whole && texture.width() < 30000 && texture.height() < 30000) {
    source.alphaQuads = texture.alphaQuads().data();
    source.quadStride = texture.width() + 2 * Texture::kBorder;
    source.quadBorder = Texture::kBorder;
  }
  Key key;
  key.texture = &texture;
  key.version = texture.version();
  key.x0 = x0, key.y0 = y0, key.x1 = x1, key.y1 = y1;
  const double map[6] = {pixelToTexel.a, pixelToTexel.b,  pixelToTexel.c,
                         pixelToTexel.d, pixelToTexel.tx, pixelToTexel.ty};
  std::copy(map, map + 6, key.map);
  key.setPaint(paint);
  const raster::Kernels& kernels = reference_ ? raster::scalarKernels() : raster::bestKernels();
  raster::Draw draw = raster::Draw::texels(targetOf(*target_), source, pixelToTexel, paint, kernels);
  const bool scaledCopy = paint.kind == raster::CombineKind::Copy && paint.plainTint && paint.writeMask == 0xF &&
                          pixelToTexel.b == 0 && pixelToTexel.c == 0 &&
                          (std::abs(pixelToTexel.a) != 1 || std::abs(pixelToTexel.d) != 1);
  bool copied = false;  // drawn from a prescaled copy
  if (recording_ && scaledCopy) {
    const uint64_t hash = key.hash();
    if (const Prescaled* p = prescaled(key, hash, draw, source, pixelToTexel, paint)) {
      copied = true;
      const int w = p->box.x1 - p->box.x0, h = p->box.y1 - p->box.y0;
      const raster::Source copy{p->pixels.data(), p->pixels.size(), w * 4, 0, 0, w, h};
      raster::Paint plain;
      plain.kind = raster::CombineKind::Copy;
      const raster::Map toCopy{1, 0, 0, 1, 0.5 - p->box.x0, 0.5 - p->box.y0};
      draw = raster::Draw::texels(targetOf(*target_), copy, toCopy, plain, kernels);
    }
  }
  submit(std::move(draw), &texture, key, !copied);
}

void SoftwareRenderer::fillRect(const Rect& rect, const Affine& transform, Color4B color, BlendFunc blend,
                                ColorMask mask) {
  const raster::Paint tinted = makePaint(color, blend, both(mask, colorMask_));
  if (changesNothing(tinted)) return;
  // The colour, premultiplied as the blend wants it, is the source itself.
  const raster::Paint paint = makePaint(Color4B{255, 255, 255, 255}, blend, both(mask, colorMask_));
  color = {tinted.tint[0], tinted.tint[1], tinted.tint[2], tinted.tint[3]};
  const raster::Map node = toMap(transform);
  if (!node.invertible()) return;
  const raster::Map pixelToNode = node.inverse() * raster::Map{1, 0, 0, -1, 0.5, height() - 0.5};
  const uint32_t packed =
      uint32_t(color.r) | uint32_t(color.g) << 8 | uint32_t(color.b) << 16 | uint32_t(color.a) << 24;
  Key key;
  const double map[6] = {pixelToNode.a, pixelToNode.b, pixelToNode.c, pixelToNode.d, pixelToNode.tx, pixelToNode.ty};
  std::copy(map, map + 6, key.map);
  const double box[4] = {rect.minX(), rect.minY(), rect.maxX(), rect.maxY()};
  std::copy(box, box + 4, key.rect);
  key.color = packed;
  key.setPaint(paint);
  submit(raster::Draw::solid(targetOf(*target_), rect.minX(), rect.minY(), rect.maxX(), rect.maxY(), pixelToNode,
                             packed, paint, reference_ ? raster::scalarKernels() : raster::bestKernels()),
         nullptr, key);
}

}  // namespace qv
