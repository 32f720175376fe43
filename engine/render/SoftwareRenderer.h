#pragma once
// The CPU renderer: draws textured quads and filled rectangles into an RGBA8 texture (the canvas or a
// render target) with full affine transforms, bilinear sampling, tint, opacity, blend functions and
// colour write masks.
//
// The target stores what a GL framebuffer would: the blend function's result per channel, with one
// refinement for alpha: "source alpha" counts as one on the alpha channel, so alpha accumulates as
// coverage (source over) and a render target of an opaque scene stays opaque.
//
// Between beginFrame() and endFrame() draws are recorded and run at endFrame(); with worker threads they
// run in bands of rows, every draw of a band before the next band, and give the same pixels on any
// number of threads. The frame's clear is skipped when its first draw replaces
// every pixel. Outside a frame (render targets) draws run at once.
//
// A frame draws only where its pixels can differ from the last frame's: a pixel whose draws (each the
// same texture at the same version, transform, region, paint) are the same as last frame's, in the same
// order, is left as it is. Draws are matched between the two frames in order; the boxes of those left
// unmatched on either side are redrawn, clipped, over the frame's clear. A frame that changes nothing
// draws nothing, and every frame equals a full redraw bit for bit.
//
// An opaque picture copied scaled, not turned, in two frames running with the same transform (a level's
// background) is kept at its drawn scale from then on and drawn as a copy of those pixels.

#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/WorkerPool.h"
#include "engine/media/Texture.h"
#include "engine/render/Renderer.h"
#include "engine/render/raster/Draw.h"

namespace qv {

class SoftwareRenderer : public Renderer {
 public:
  // Draws into `target` (retained); its pixels are the canvas, top row first.
  explicit SoftwareRenderer(Texture* target);
  // Draws into a canvas of its own.
  SoftwareRenderer(int width, int height);

  // The pixels are complete outside a frame.
  Texture* target() const { return target_.get(); }
  int width() const { return target_->width(); }
  int height() const { return target_->height(); }

  void clear(Color4B color);
  // The colour a frame starts from (opaque black unless set).
  void setClearColor(Color4B color) { clearColor_ = color; }
  // Channels any draw may write, as glColorMask: combined with each draw's own mask.
  void setColorMask(ColorMask mask) { colorMask_ = mask; }
  ColorMask colorMask() const { return colorMask_; }
  // Draw with the reference kernels instead of the fastest the CPU offers (tests compare the two).
  void setReferenceKernels(bool on) { reference_ = on; }
  // Threads that draw a frame's bands, the caller included (1 by default).
  void setThreads(int threads);
  int threads() const { return pool_ ? pool_->threads() : 1; }
  // Every frame drawn whole instead of only where it changed (tests and benchmarks compare the two).
  void setFullRedraw(bool on) { fullRedraw_ = on; }
  // The pixels the last frame changed: disjoint boxes, none when it changed nothing, and their bounds.
  using Box = raster::Draw::Box;
  const std::vector<Box>& damage() const { return damage_; }
  Box damageBounds() const;
  // Pictures kept at their drawn scale.
  size_t prescaledPictures() const { return prescaled_.size(); }

  void beginFrame() override;
  void endFrame() override;
  void drawTexture(const Texture& texture, const Affine& transform, Color4B tint, BlendFunc blend, ColorMask mask,
                   bool flipX, bool flipY) override;
  void drawTextureQuad(const Texture& texture, const Quad& quad, const Affine& transform, Color4B tint, BlendFunc blend,
                       ColorMask mask) override;
  void fillRect(const Rect& rect, const Affine& transform, Color4B color, BlendFunc blend, ColorMask mask) override;

 private:
  // Draws the texels [x0, x1) x [y0, y1) of `texture`, mapped to node space by `nodeToTexel`.
  void drawTexels(const Texture& texture, int x0, int y0, int x1, int y1, const Affine& transform,
                  const double nodeToTexel[6], Color4B tint, BlendFunc blend, ColorMask mask);

  // What makes a draw's pixels: two draws with equal keys change the same pixels alike.
  struct Key {
    const Texture* texture = nullptr;  // null for a solid colour
    uint64_t version = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the texel rectangle
    double map[6] = {}, rect[4] = {};    // pixels to texels (or to the colour's space); its box
    uint32_t color = 0;                  // a solid colour
    uint8_t tint[4] = {}, kind = 0, factors[2] = {}, mask = 0;
    bool operator==(const Key&) const = default;
    uint64_t hash() const;
    void setPaint(const raster::Paint& paint);
  };
  // A draw of a frame as the next frame compares it.
  struct Footprint {
    uint64_t hash;
    Key key;
    Box box;
  };

  // A picture kept at its drawn scale: the pixels its draw gave inside `box`, rows top first.
  struct Prescaled {
    uint64_t hash;
    Key key;
    Box box;
    std::vector<uint8_t> pixels;
    bool used;  // drawn this frame; the others go when it ends
  };
  static constexpr size_t kMaxPrescaledCanvases = 2;  // what they may hold together, in canvases
  // The prescaled picture of `draw` (of `source` through `pixelToTexel` with `paint`), which it makes when
  // `key` was drawn last frame too; null when it has none and makes none.
  const Prescaled* prescaled(const Key& key, uint64_t hash, const raster::Draw& draw, const raster::Source& source,
                             const raster::Map& pixelToTexel, const raster::Paint& paint);

  // Runs the draw now, or records it during a frame.
  // `planned`: a draw that works out taps, which a frame takes from the last frame when it has the same.
  void submit(raster::Draw draw, const Texture* source, const Key& key, bool planned = true);
  void runFrame();
  // Marks where this frame's draws differ from the last frame's; false when the whole canvas must be drawn.
  bool findDamage();
  void fillBox(Color4B color, const Box& box);

  struct Recorded {
    raster::Draw draw;
    Box box;                 // every pixel it may change
    RefPtr<Texture> source;  // kept until the draw has run
    Footprint footprint;
    bool planned;
  };
  static constexpr int kBandRows = 32;
  static constexpr int kTile = 16;  // damage is marked in tiles of kTile x kTile pixels

  RefPtr<Texture> target_;
  bool recording_ = false;
  std::optional<Color4B> frameClear_;
  std::vector<Recorded> recorded_;
  std::unique_ptr<WorkerPool> pool_;
  Color4B clearColor_{0, 0, 0, 255};
  ColorMask colorMask_;
  bool reference_ = false;
  bool fullRedraw_ = false;
  // The last frame: its draws, its clear, and the target's version it left, which anything else drawing
  // on the target changes.
  std::vector<Footprint> previous_, current_;
  // Last frame's draws, which a frame reuses for the draws it shares with it: they are the same draws
  // (same texture at the same version, so the same texel buffers) and have their taps worked out.
  std::vector<raster::Draw> previousDraws_;
  std::optional<Color4B> previousClear_;
  bool previousValid_ = false;
  uint64_t previousVersion_ = 0;
  std::vector<Box> damage_;
  std::vector<uint8_t> tiles_;
  std::vector<std::pair<uint64_t, int>> order_;  // previous_'s hashes and indices, sorted
  std::vector<uint8_t> matched_;
  std::vector<Prescaled> prescaled_;
};

}  // namespace qv
