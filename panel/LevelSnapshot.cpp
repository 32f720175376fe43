/*
 * Renders a level into an off-screen texture, saves it as a picture and opens the share sheet for
 * it. The result of the save travels through all three steps and decides whether the sheet opens.
 */
#include "panel/LevelSnapshot.h"

#include "bridge/demoClass.h"
#include "engine/render/RenderTexture.h"

namespace {
constexpr int kSharedWidth = 1024;
constexpr int kSharedHeight = 768;
}  // namespace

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

bool saveSharedPicture(qv::Node* level, float scaleX) {
  const float squeeze = level->getScaleX();
  qv::log("getsscalex===%f", squeeze);
  // The level itself is rescaled for the drawing, so its own scale has to come back after a failed
  // save too; that is why the result is kept until then.
  level->setScaleX(scaleX);
  const bool saved = saveSnapshot(level, kSharedWidth, kSharedHeight, kSharedPicture);
  level->setScaleX(squeeze);
  return saved;
}

void sharePicture(bool saved) {
  if (!saved) {
    qv::logTagged("SHARE", "%s was not saved; nothing to share", kSharedPicture);
    return;
  }
  qv::log("Image Captured Successfully");
  demoClass::Open_Share_Sheet();
}
