/*
 * Lays a label out, then rasterises its placed glyphs one by one with FreeType into an alpha mask
 * over white. measure and render go through the same layOut call, so the size reported is the size
 * of the picture drawn. Drawing and the font look-up hold the shared face lock, because sizing a
 * face and loading a glyph change state inside it.
 */
#include "engine/media/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <mutex>

#include "engine/media/FontFaces.h"
#include "engine/media/TextLayout.h"

namespace qv::text {
namespace {

// Rounds down for negatives too: -1 and -64 both give -1, -65 gives -2, so the remainder stays 0
// to 63.
long floorDiv64(long v) { return v >= 0 ? v / 64 : -((-v + 63) / 64); }

// Draws one glyph's coverage into `out` with its origin at (x26, baselineRow) and y26 above the
// baseline. The outline is moved by the origin's fraction of a pixel before it is rasterised, so glyphs
// sit exactly where the shaper put them.
void drawGlyph(const PlacedGlyph& g, long x26, int baselineRow, image::Pixels& out) {
  FT_Face ft = g.face->ft;
  if (FT_Load_Glyph(ft, g.index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return;
  const long ix = floorDiv64(x26), iy = floorDiv64(g.y);
  // Must come before rendering, which turns the outline into a bitmap. An x26 of 100 is pixel 1
  // with a shift of 36/64.
  if (ft->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
    FT_Outline_Translate(&ft->glyph->outline, x26 - ix * 64, g.y - iy * 64);
  if (FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) != 0) return;
  const FT_Bitmap& bm = ft->glyph->bitmap;
  if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) return;
  const int x0 = int(ix) + ft->glyph->bitmap_left;
  const int y0 = baselineRow - int(iy) - ft->glyph->bitmap_top;
  for (int y = 0; y < int(bm.rows); ++y) {
    const int py = y0 + y;
    if (py < 0 || py >= out.height) continue;
    const unsigned char* src = bm.buffer + y * bm.pitch;
    for (int x = 0; x < int(bm.width); ++x) {
      const int px = x0 + x;
      if (px < 0 || px >= out.width) continue;
      uint8_t& a = out.rgba[(size_t(py) * size_t(out.width) + size_t(px)) * 4 + 3];
      // Keeps the stronger coverage where glyph boxes overlap, so a later glyph's empty corner
      // doesn't erase an earlier one.
      a = std::max(a, src[x]);
    }
  }
}

}  // namespace

Size measure(const std::string& text, const std::string& font, float fontSize) {
  const auto layout = layOut(text, font, fontSize);
  return Size(float(layout->width), float(layout->height()));
}

image::Pixels render(const std::string& text, const std::string& font, float fontSize) {
  const auto layout = layOut(text, font, fontSize);
  image::Pixels out;
  out.width = layout->width;
  out.height = layout->height();
  out.rgba.assign(size_t(out.width) * size_t(out.height) * 4, 0);
  for (size_t i = 0; i < out.rgba.size(); i += 4) out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = 255;
  std::lock_guard<std::mutex> hold(faces::lock());
  for (size_t l = 0; l < layout->lines.size(); ++l) {
    const LaidOutLine& line = layout->lines[l];
    // A width of 100 and an advance of 5120 (80 pixels) give 640, a margin of 10 pixels.
    const long left = (long(out.width) * 64 - line.advance) / 2;  // centred, 26.6
    const int baseline = int(l) * layout->lineHeight + layout->ascender;
    for (const PlacedGlyph& g : line.glyphs) {
      // Set for each glyph, since a line can mix faces and another label may have left this one at
      // its own size.
      g.face->setSize(layout->size26);
      drawGlyph(g, left + g.x, baseline, out);
    }
  }
  return out;
}

std::string fontFile(const std::string& font) {
  std::lock_guard<std::mutex> hold(faces::lock());
  const Face* face = faces::named(font);
  return face ? face->file : std::string();
}

}  // namespace qv::text
