#pragma once
// The font files labels draw with, each opened once for the whole run: for drawing (FreeType) and for
// shaping (HarfBuzz). A label names its font as the game does; behind it stand the pack's fallback fonts,
// found by script, then the bundled "DejaVuSans.ttf" (then the system's copy). Names and files that cannot
// be read are logged once each.
//
// Faces are shared: take lock() around anything that sizes or reads one.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

struct FT_FaceRec_;
struct hb_font_t;

namespace qv::text {

struct Face {
  std::string file;  // the path it was opened from
  FT_FaceRec_* ft = nullptr;
  hb_font_t* hb = nullptr;

  bool has(char32_t cp) const;
  // Sizes both views of the face to `size26` (26.6 pixels per em).
  void setSize(long size26) const;
};

namespace faces {

std::mutex& lock();

// The face a font name draws with: "<name>" or "<name>.ttf" under the asset roots, else the bundled
// fallback; null when no font at all can be read.
const Face* named(const std::string& name);

// Where a character the named face lacks is looked for, best first: the pack's fonts listed for
// `script` (an ISO 15924 tag as HarfBuzz numbers it), then the bundled fallback, then the pack's other
// fonts.
const std::vector<const Face*>& fallbacksFor(uint32_t script);

}  // namespace faces
}  // namespace qv::text
