#include "panel/LevelSnapshot.h"

#include "engine/render/RenderTexture.h"

bool saveSnapshot(qv::Node* level, int width, int height, const char* file) {
  qv::RenderTexture* target = qv::RenderTexture::create(width, height);
  if (!target) {
    qv::logTagged("SHARE", "no %dx%d render target; %s not written", width, height, file);
    return false;
  }
  target->setPosition(width / 2.0f, height / 2.0f);
  target->begin();
  target->drawNode(level);
  target->end();
  return target->saveToFile(file, true);
}
