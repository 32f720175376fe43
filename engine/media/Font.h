#pragma once
// Text in TrueType and OpenType fonts, laid out by TextLayout.h (bidirectional order, shaping, fallback
// fonts by script) and drawn with FreeType. Fonts are named as the game names them: a file ("X.ttf") or a
// family ("BD Cartoon Shout"), found as "<name>" or "<name>.ttf" under the asset roots. A missing or
// broken font falls back to the bundled "DejaVuSans.ttf" (then the system's copy), after one logged line
// per name.
//
// Lines break at '\n' and are centred on the widest; the size is whole pixels: the widest line's advance
// by the line height times the number of lines.

#include <string>

#include "engine/base/Types.h"
#include "engine/media/Image.h"

namespace qv::text {

Size measure(const std::string& text, const std::string& font, float fontSize);

// The text in white with the glyphs' coverage as alpha, measure()'s size; transparent when no font at all
// can be loaded.
image::Pixels render(const std::string& text, const std::string& font, float fontSize);

// The font file a name draws with: the named one, or the fallback; empty when there is none.
std::string fontFile(const std::string& font);

}  // namespace qv::text
