// A label's text, laid out and drawn with the pack's fonts: any bytes, as a string table may hold them.
#include "engine/media/Font.h"
#include "engine/media/TextLayout.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The generated pack is the asset root here, for its fonts, instead of the scratch folder.
  static const bool packFonts = (qvfuzz::scratch(), qv::files::setAssetRoots({QV_DEFAULT_ASSET_DIR}), true);
  if (!packFonts) return 0;
  const std::string text = qvfuzz::text(data, size);
  for (const char* font : {"BD Cartoon Shout", "DejaVuSans.ttf"}) qv::text::render(text, font, 20);
  qv::text::clearLayoutCache();
  qv::logcapture::clear();
  return 0;
}
