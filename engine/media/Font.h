#pragma once
// Text measurement for labels. Fonts are named as the game names them; a missing font falls back to the
// bundled one.

#include <string>

#include "engine/base/Types.h"

namespace qv::text {

Size measure(const std::string& text, const std::string& font, float fontSize);

}  // namespace qv::text
