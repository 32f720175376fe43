#pragma once
// One draw: the target pixels whose centres fall inside a transformed rectangle, filled from a texture
// region (bilinear) or with a solid colour, then combined with the paint.

#include <cstdint>
#include <memory>

#include "engine/render/raster/Raster.h"

namespace qv::raster {

// RGBA8 pixels, rows top first, tightly packed.
struct Target {
  uint8_t* pixels = nullptr;
  int width = 0, height = 0;
};

// A 2D affine map in double precision: (x, y) -> (a*x + c*y + tx, b*x + d*y + ty).
struct Map {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  // First `o`, then this.
  Map operator*(const Map& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  bool invertible() const;
  Map inverse() const;
};

// A draw worked out once (which pixels, which taps) and then run over bands of target rows: running it
// over the bands of any split of the rows gives the same pixels as running it whole, so bands of one
// target may run on different threads.
class Draw {
 public:
  // `pixelToTexel` maps a target pixel's indices (column, row from the top) to the texel coordinates of
  // its centre; pixels whose centre maps inside the source rectangle are drawn.
  static Draw texels(const Target& target, const Source& source, const Map& pixelToTexel, const Paint& paint,
                     const Kernels& kernels = bestKernels());
  // A solid colour (straight RGBA8, r in the low byte) over the rectangle [x0, x1) x [y0, y1) of the space
  // `pixelToLocal` maps to.
  static Draw solid(const Target& target, double x0, double y0, double x1, double y1, const Map& pixelToLocal,
                    uint32_t color, const Paint& paint, const Kernels& kernels = bestKernels());

  struct Rows {
    int first, last;  // empty when first > last
  };
  // The target rows the draw may change.
  Rows rows() const;
  // The pixels it may change, [x0, x1) x [y0, y1); empty when it changes none.
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  Box bounds() const;
  // A box that holds every pixel it may change, found at once (bounds() walks the rows).
  Box reach() const;
  // Whether the pixels it may change fill bounds(), a rectangle.
  bool fillsBounds() const;
  // Whether it changes every pixel of a target of that size.
  bool covers(int width, int height) const;
  // Whether what it writes does not depend on what lay beneath (a copy of every channel).
  bool replaces() const;
  // Works out what its rows share (the column taps of a scaled draw), which run() otherwise does on first
  // use; from any thread, so a frame's draws can be prepared in parallel.
  void prepare() const;
  // Draws the rows first..last of its own.
  void run(int firstRow, int lastRow) const;
  // Draws its pixels inside `clip` and writes none outside it; running it over the boxes of any split of
  // the target gives the same pixels as running it whole.
  void run(const Box& clip) const;

 private:
  struct Work;
  std::shared_ptr<const Work> work_;  // null when the draw changes nothing
};

// One draw, run whole.
void drawTexels(const Target& target, const Source& source, const Map& pixelToTexel, const Paint& paint,
                const Kernels& kernels = bestKernels());
void drawSolid(const Target& target, double x0, double y0, double x1, double y1, const Map& pixelToLocal,
               uint32_t color, const Paint& paint, const Kernels& kernels = bestKernels());

}  // namespace qv::raster
