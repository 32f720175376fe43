#include "app/SceneScaleRule.h"

#include "app/StoredKeys.h"
#include "engine/Engine.h"

namespace {

void applySceneScale(qv::Scene* outgoing, qv::Scene* incoming) {
  if (outgoing) {
    outgoing->stopAllActions();
    outgoing->setScaleY(1.0f);
  }
  incoming->setScaleY(1.0f);
  // The launch stores 1.0 before the first scene; a never-written key must not flatten the scene either.
  incoming->setScaleY(qv::KeyValueStore::getInstance()->getFloat(kScaleRatio, 1.0f));
}

}  // namespace

void installSceneScaleRule() { qv::Director::getInstance()->setSceneChangeHook(applySceneScale); }
