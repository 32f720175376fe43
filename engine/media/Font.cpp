#include "engine/media/Font.h"

namespace qv::text {

// An estimate until glyph metrics are available: average advance 0.6 em, line height 1.2 em.
Size measure(const std::string& text, const std::string& /*font*/, float fontSize) {
  return Size(0.6f * fontSize * float(text.size()), 1.2f * fontSize);
}

}  // namespace qv::text
