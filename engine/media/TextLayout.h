#pragma once
// Text laid out as a reader of its language expects: each line ordered by the bidirectional algorithm
// (right-to-left scripts run right to left, numbers in them left to right), split into runs of one
// script, direction and font, and each run shaped (joining, ligatures, conjuncts, marks). A run's font is
// the label's own where it has every character, else a fallback font of the pack for that script
// (FontFaces.h); a character no font has is drawn as U+FFFD, and its string is logged once.
//
// Layouts are kept per text, font and size, so drawing a label again shapes nothing. A text is laid out in
// its first 16 KiB, at most 2048 pixels per em, and drawn in at most image::kMaxSide pixels each way, with a
// logged line when it is cut.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv::text {

struct Face;

struct PlacedGlyph {
  const Face* face;
  uint32_t index;    // the glyph in its face
  int32_t x, y;      // 26.6 pixels: the glyph's origin from the line's left end, y up from the baseline
  uint32_t cluster;  // the first character of the line (in code points) the glyph stands for
};

struct LaidOutLine {
  std::vector<PlacedGlyph> glyphs;  // left to right as they are seen
  int32_t advance = 0;              // 26.6
};

struct Layout {
  std::vector<LaidOutLine> lines;
  long size26 = 0;  // the font size the glyphs are placed for, 26.6
  int width = 0, lineHeight = 0, ascender = 0;
  int height() const { return lineHeight * int(lines.size()); }
};

// Never null; empty (no lines) for an empty text, a size that is not positive or no font at all.
std::shared_ptr<const Layout> layOut(const std::string& text, const std::string& font, float fontSize);

// For benchmarks: the next layOut of every text shapes afresh.
void clearLayoutCache();

}  // namespace qv::text
