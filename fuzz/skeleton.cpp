// Skeleton JSON against the test skeleton's atlas, each animation played for half a second of frames.
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The regions cover different ways of packing a picture. The body is trimmed, 20x10 kept of 24x12
// with an offset of 2,1; the hand is stored rotated; the two faces are plain squares side by side.
constexpr const char* kAtlas =
    "testman.png\n"
    "size: 64,32\n"
    "format: RGBA8888\n"
    "filter: Linear,Linear\n"
    "repeat: none\n"
    "body\n"
    "  rotate: false\n"
    "  xy: 0, 0\n"
    "  size: 20, 10\n"
    "  orig: 24, 12\n"
    "  offset: 2, 1\n"
    "  index: -1\n"
    "hand\n"
    "  rotate: true\n"
    "  xy: 20, 0\n"
    "  size: 8, 4\n"
    "  orig: 8, 4\n"
    "  offset: 0, 0\n"
    "  index: -1\n"
    "face_open\n"
    "  rotate: false\n"
    "  xy: 32, 0\n"
    "  size: 16, 16\n"
    "  orig: 16, 16\n"
    "  offset: 0, 0\n"
    "  index: -1\n"
    "face_shut\n"
    "  rotate: false\n"
    "  xy: 48, 0\n"
    "  size: 16, 16\n"
    "  orig: 16, 16\n"
    "  offset: 0, 0\n"
    "  index: -1\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qv::Scene* scene = qvfuzz::runningScene();
  // Built on the first input and shared by the later ones. The retain keeps it alive when the
  // release pool drains between inputs.
  static qv::Atlas* atlas = [] {
    qv::Atlas* a = qv::Atlas::createFromText(kAtlas, "", "fuzz.atlas");
    a->retain();
    return a;
  }();
  if (qv::SkeletonData* skeleton = qv::SkeletonData::createFromJson(qvfuzz::text(data, size), atlas, 1, "fuzz.json")) {
    qv::SkeletonAnimation* node = qv::SkeletonAnimation::createWithData(skeleton);
    scene->addChild(node);
    for (const qv::SkeletalAnimation& animation : node->getAnimations()) {
      // Two tracks run together, one looping and one queued to play once after 0.1 seconds, so the
      // frames below also mix animations.
      node->setAnimation(0, animation.name(), true);
      node->addAnimation(1, animation.name(), false, 0.1f);
      qv::Director::getInstance()->advance(0.5);
    }
    // Leaves the shared scene empty for the next input.
    node->removeFromParent();
  }
  qv::Director::getInstance()->stepFrame();
  qv::logcapture::clear();
  return 0;
}
