// Particle definitions from a plist file, as the game loads them, each run for a second of frames.
#include "engine/particles/ParticleSystem.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qv::Scene* scene = qvfuzz::runningScene();
  qvfuzz::writeFile("fuzz.plist", data, size);
  if (qv::ParticleSystem* system = qv::ParticleSystem::create(qvfuzz::scratch() + "/fuzz.plist")) {
    system->setSeed(1);
    scene->addChild(system);
    qv::Director::getInstance()->advance(1.0);
    system->removeFromParent();
  }
  qv::Director::getInstance()->stepFrame();  // drains what was let go of
  qv::TextureCache::instance().removeAllTextures();
  qv::logcapture::clear();
  return 0;
}
