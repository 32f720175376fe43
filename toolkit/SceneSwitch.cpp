/*
 * Hands the next scene to the director, or returns before touching it when there is none.
 */
#include "toolkit/SceneSwitch.h"

void replaceWithRoundFade(float duration, qv::Scene* scene) {
  // Tested before the fade is built, because the transition wraps the new scene and is what the
  // director receives.
  if (!scene) {
    qv::logTagged("SCREEN", "the next screen could not be built; staying on this one");
    return;
  }
  qv::Director::getInstance()->replaceScene(qv::TransitionFade::create(duration, scene));
}

void replaceWithoutTransition(qv::Scene* scene) {
  if (!scene) {
    qv::logTagged("SCREEN", "the next screen could not be built; staying on this one");
    return;
  }
  qv::Director::getInstance()->replaceScene(scene);
}

void dropCachedTextures() {
  qv::TextureCache& cache = qv::TextureCache::instance();
  cache.purge();
  cache.removeAllTextures();
  cache.removeUnusedTextures();
}
