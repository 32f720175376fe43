/*
 * A scene node that owns a skeleton with its animation state and draws the slots as textured
 * quads. init builds both from the same data and has to succeed first, since the other methods use
 * them without a null test. Each update advances the state, applies it to the skeleton and then
 * recomputes the world transforms; draw only reads the outcome.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace qv {
namespace {

// Clamping comes first because converting a float beyond the range of uint8_t is undefined. Adding
// 0.5 rounds to the nearest step, so 0.5 gives 128.
uint8_t channel(float value) { return uint8_t(std::clamp(value, 0.f, 1.f) * 255 + 0.5f); }

}  // namespace

SkeletonAnimation* SkeletonAnimation::createWithFile(const std::string& jsonFile, const std::string& atlasFile,
                                                     float scale) {
  return createAutoreleased<SkeletonAnimation>(jsonFile, atlasFile, scale);
}

SkeletonAnimation* SkeletonAnimation::createWithData(SkeletonData* data) {
  return createAutoreleased<SkeletonAnimation>(data);
}

bool SkeletonAnimation::init(const std::string& jsonFile, const std::string& atlasFile, float scale) {
  Atlas* atlas = Atlas::createFromFile(atlasFile);
  // The skeleton data is built against the atlas, so the atlas is loaded first, and the JSON file
  // is not read when that fails.
  SkeletonData* data = atlas ? SkeletonData::createFromFile(jsonFile, atlas, scale) : nullptr;
  return data && init(data);
}

bool SkeletonAnimation::init(SkeletonData* data) {
  if (!data) return false;
  skeleton_ = std::make_unique<Skeleton>(data);
  state_ = std::make_unique<AnimationState>(data);
  return true;
}

// Recomputes the world transforms at once, so a draw before the next update shows the setup pose.
// Animations still on a track pose their keyed channels again at that update.
void SkeletonAnimation::setToSetupPose() {
  skeleton_->setToSetupPose();
  skeleton_->updateWorldTransform();
}

void SkeletonAnimation::setBonesToSetupPose() {
  skeleton_->setBonesToSetupPose();
  skeleton_->updateWorldTransform();
}

// Colours and attachments play no part in the world transforms, so nothing is recomputed here.
void SkeletonAnimation::setSlotsToSetupPose() { skeleton_->setSlotsToSetupPose(); }

// Updates are scheduled on entering, so a skeleton taken out of a scene and put back keeps animating.
void SkeletonAnimation::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

// Channels keyed by a playing animation are overwritten here, so values set on them by hand are
// lost, while channels that no animation keys keep theirs.
void SkeletonAnimation::update(float dt) {
  state_->update(dt);
  state_->apply(*skeleton_);
  skeleton_->updateWorldTransform();
}

void SkeletonAnimation::draw(Renderer& renderer, const Affine& transform, uint8_t opacity) {
  const Color3B node = getColor();
  for (const Slot& slot : skeleton_->slots()) {
    const RegionAttachment* attachment = slot.attachment;
    if (!attachment || !attachment->region) continue;
    const Color4F& s = slot.color;
    const Color4F& a = attachment->color;
    // Slot and attachment colours are fractions and the node's are 0 to 255, hence the division. A
    // slot red of 1, an attachment red of 0.5 and a node red of 255 give 128. Alpha uses the
    // opacity passed in.
    const Color4B tint{channel(s.r * a.r * float(node.r) / 255), channel(s.g * a.g * float(node.g) / 255),
                       channel(s.b * a.b * float(node.b) / 255), channel(s.a * a.a * float(opacity) / 255)};
    if (tint.a == 0) continue;
    const Bone& bone = skeleton_->bones()[size_t(slot.data->bone)];
    Renderer::Quad quad;
    for (int i = 0; i < 4; ++i) {
      // The bone's transform takes the corner into the node's space, and `transform` goes to the
      // renderer for the rest. Corners and uvs are paired by index, so both must list the corners
      // in the same order.
      quad.corners[i] = bone.localToWorld(attachment->corners[i]);
      quad.uvs[i] = attachment->region->uvs[i];
    }
    const Texture* texture = skeleton_->data().atlas()->pageTexture(*attachment->region);
    renderer.drawTextureQuad(*texture, quad, transform, tint, slot.data->blend, ColorMask::all());
  }
}

}  // namespace qv
