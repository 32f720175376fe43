// Texture atlases in the skeleton runtime's text form, their pages looked up as the runtime draws them.
#include "engine/skeleton/Atlas.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::runningScene();
  if (qv::Atlas* atlas = qv::Atlas::createFromText(qvfuzz::text(data, size), "", "fuzz.atlas"))
    for (const qv::AtlasRegion& region : atlas->regions()) {
      atlas->findRegion(region.name);
      atlas->pageTexture(region);
    }
  qv::Director::getInstance()->stepFrame();
  qv::TextureCache::instance().removeAllTextures();
  qv::logcapture::clear();
  return 0;
}
