// PNG files through the texture cache: the header read on the main thread, the decode and the derived
// forms on a decoding thread, the pixels handed over, as a screen's pictures arrive.
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::runningScene();
  qvfuzz::writeFile("fuzz.png", data, size);
  qv::TextureCache& cache = qv::TextureCache::instance();
  if (qv::Texture* texture = cache.addImage("fuzz.png")) {
    texture->pixels();
    texture->premultiplied();
    texture->coverage();
    texture->alphaRuns();
  }
  cache.removeAllTextures();
  qv::Director::getInstance()->stepFrame();
  qv::logcapture::clear();
  return 0;
}
