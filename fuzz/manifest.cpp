// The asset manifest, and the placeholders of missing pictures that take their size from it.
#include "engine/base/AssetManifest.h"
#include "fuzz/FuzzSupport.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::runningScene();
  qvfuzz::writeFile("manifest.json", data, size);
  qv::manifest::reload();
  // The names it lists, read here by a parser of the harness's own, which never throws.
  const auto json = nlohmann::json::parse(qvfuzz::text(data, size), nullptr, false);
  if (json.is_object() && json.contains("images") && json["images"].is_object())
    for (const auto& [name, ignored] : json["images"].items()) {
      const std::optional<qv::Size> listed = qv::manifest::imageSize(name);
      // Legal pictures too large to fill quickly are left to the cache's tests.
      if (listed && listed->width >= 1 && listed->height >= 1 && double(listed->width) * listed->height > 1 << 22)
        continue;
      qv::TextureCache::instance().addImage(name);
    }
  if (json.is_object() && json.contains("sounds") && json["sounds"].is_object())
    for (const auto& [name, ignored] : json["sounds"].items()) qv::manifest::soundDuration(name);
  qv::TextureCache::instance().removeAllTextures();
  qv::Director::getInstance()->stepFrame();
  qv::logcapture::clear();
  return 0;
}
