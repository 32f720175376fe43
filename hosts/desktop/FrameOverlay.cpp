/*
 * Turns a run of frame times into a panel drawn with filled rectangles and a single line, text
 * included, so it needs no font file or texture. Everything is laid out upwards from the bottom
 * margin of the picture: the bars, a gap, then the figures averaged from the newest times. Nothing
 * is kept between calls; the caller owns the times and passes them oldest first. The renderer's
 * draw colour and blend mode stay changed afterwards.
 */
#include "hosts/desktop/FrameOverlay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace quavelle {
namespace {

constexpr float kBudgetMillis = 1000.f / 60.f;
constexpr int kFramesAveraged = 60;

// The bars: one a frame, its height the frame's time.
constexpr int kBarWidth = 2, kBarsHeight = 80, kMargin = 8, kPad = 4;
// With bars of at most 80 pixels the scale ends at 40 ms.
constexpr float kPixelsPerMilli = 2.f;

// The font: glyphs of 3x5 cells, each row's cells as bits (4 = left), a cell 2x2 pixels.
constexpr int kGlyphColumns = 3, kGlyphRows = 5, kCell = 2;
constexpr int kAdvance = (kGlyphColumns + 1) * kCell, kTextHeight = kGlyphRows * kCell;

struct Glyph {
  char c;
  std::array<uint8_t, kGlyphRows> rows;
};

// Holds what the budget label and the figures need; a label with other letters shows gaps until
// they get glyphs here.
constexpr std::array kGlyphs = {
    Glyph{.c = '0', .rows = {7, 5, 5, 5, 7}}, Glyph{.c = '1', .rows = {2, 6, 2, 2, 7}},
    Glyph{.c = '2', .rows = {7, 1, 7, 4, 7}}, Glyph{.c = '3', .rows = {7, 1, 7, 1, 7}},
    Glyph{.c = '4', .rows = {5, 5, 7, 1, 1}}, Glyph{.c = '5', .rows = {7, 4, 7, 1, 7}},
    Glyph{.c = '6', .rows = {7, 4, 7, 5, 7}}, Glyph{.c = '7', .rows = {7, 1, 1, 1, 1}},
    Glyph{.c = '8', .rows = {7, 5, 7, 5, 7}}, Glyph{.c = '9', .rows = {7, 5, 7, 1, 7}},
    Glyph{.c = '.', .rows = {0, 0, 0, 0, 2}}, Glyph{.c = '-', .rows = {0, 0, 7, 0, 0}},
    Glyph{.c = 'm', .rows = {0, 0, 6, 7, 5}}, Glyph{.c = 's', .rows = {0, 3, 6, 1, 6}},
    Glyph{.c = 'f', .rows = {3, 2, 7, 2, 2}}, Glyph{.c = 'p', .rows = {0, 7, 5, 7, 4}},
};

// Draws `text` with its top left at (x, y); characters the font lacks are spaces.
void drawText(SDL_Renderer* renderer, const std::string& text, int x, int y) {
  for (const char c : text) {
    const auto* glyph = std::find_if(kGlyphs.begin(), kGlyphs.end(), [c](const Glyph& g) { return g.c == c; });
    if (glyph != kGlyphs.end())
      for (int row = 0; row < kGlyphRows; ++row)
        for (int column = 0; column < kGlyphColumns; ++column)
          if (glyph->rows[size_t(row)] & (4 >> column)) {
            // 4 >> column gives 4, 2, 1 from left to right, matching the row's bits.
            const SDL_Rect cell{x + column * kCell, y + row * kCell, kCell, kCell};
            SDL_RenderFillRect(renderer, &cell);
          }
    // Unknown characters advance too, which gives a space its width and lets textWidth count
    // characters alone.
    x += kAdvance;
  }
}

int textWidth(const std::string& text) { return int(text.size()) * kAdvance; }

}  // namespace

std::string frameFigures(std::span<const float> frameMillis) {
  // A shorter span is taken whole; last() must not be asked for more than there is.
  const auto recent = frameMillis.last(std::min(frameMillis.size(), size_t(kFramesAveraged)));
  double sum = 0;
  int measured = 0;
  // Slots not yet measured are left out: 30 frames of 20 ms beside 30 zeros make 20.0 ms, not
  // 10.0.
  for (const float ms : recent)
    if (ms > 0) {
      sum += ms;
      ++measured;
    }
  if (measured == 0) return "--.- ms -- fps";
  const double mean = sum / measured;
  char text[48];
  // The rate comes from the mean time: 10 ms and 30 ms give 20.0 ms and 50 fps.
  std::snprintf(text, sizeof text, "%.1f ms %.0f fps", mean, 1000.0 / mean);
  return text;
}

void drawFrameOverlay(SDL_Renderer* renderer, const SDL_Rect& picture, std::span<const float> frameMillis) {
  const std::string budgetLabel = "16.7 ms";
  const int bottom = picture.y + picture.h - kMargin;
  const int barsWidth = int(frameMillis.size()) * kBarWidth;
  const int textTop = bottom - kBarsHeight - kPad - kTextHeight;
  // With 120 times the panel is 240 + 4 + 56 + 4 = 304 pixels wide, and its lower edge is the
  // bars' base.
  const SDL_Rect panel{picture.x + kMargin, textTop - kPad, barsWidth + kPad + textWidth(budgetLabel) + kPad,
                       bottom - textTop + kPad};
  // Without blending the alpha of 160 would be ignored and the panel would hide the picture.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 160);
  SDL_RenderFillRect(renderer, &panel);
  for (size_t i = 0; i < frameMillis.size(); ++i) {
    const float ms = frameMillis[i];
    // 16.7 ms makes 33 pixels, 50 ms is cut to 80, and an unmeasured 0 draws no bar.
    const int h = std::min(kBarsHeight, int(ms * kPixelsPerMilli));
    // Late starts above 25 ms, so a frame just over the budget line keeps the normal colour.
    const bool late = ms > kBudgetMillis * 1.5f;
    SDL_SetRenderDrawColor(renderer, late ? 240 : 80, late ? 80 : 220, 90, 255);
    const SDL_Rect bar{panel.x + int(i) * kBarWidth, bottom - h, kBarWidth, h};
    SDL_RenderFillRect(renderer, &bar);
  }
  SDL_SetRenderDrawColor(renderer, 255, 255, 255, 220);
  const int budget = bottom - int(std::lround(kBudgetMillis * kPixelsPerMilli));
  SDL_RenderDrawLine(renderer, panel.x, budget, panel.x + barsWidth, budget);
  drawText(renderer, budgetLabel, panel.x + barsWidth + kPad, budget - kTextHeight / 2);
  drawText(renderer, frameFigures(frameMillis), panel.x + kPad, textTop);
}

}  // namespace quavelle
