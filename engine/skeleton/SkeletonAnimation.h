#pragma once
// The node that shows an animated skeleton. Its origin is the skeleton's origin; it advances its
// animation state every frame while it is in the running scene, poses the skeleton and draws the region
// attachments of its slots in order, tinted by slot colour, attachment colour and the node's colour and
// opacity.
//
// Built from a JSON skeleton and an atlas (which it then owns) or on shared skeleton data, which it
// holds a reference to; data kept by a cache outlives every node built on it.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

namespace qv {

class SkeletonAnimation : public Node {
 public:
  // Null when either file cannot be read (the reason is logged).
  static SkeletonAnimation* createWithFile(const std::string& jsonFile, const std::string& atlasFile, float scale = 1);
  static SkeletonAnimation* createWithData(SkeletonData* data);
  bool init(const std::string& jsonFile, const std::string& atlasFile, float scale);
  bool init(SkeletonData* data);

  SkeletonData* getSkeletonData() const { return &skeleton_->data(); }
  Skeleton& getSkeleton() { return *skeleton_; }
  AnimationState& getState() { return *state_; }

  void setToSetupPose();
  void setBonesToSetupPose();
  void setSlotsToSetupPose();
  void setTimeScale(float scale) { state_->setTimeScale(scale); }
  float getTimeScale() const { return state_->getTimeScale(); }

  Bone* findBone(const std::string& name) { return skeleton_->findBone(name); }
  Slot* findSlot(const std::string& name) { return skeleton_->findSlot(name); }
  std::vector<Bone>& getBones() { return skeleton_->bones(); }
  std::vector<Slot>& getSlots() { return skeleton_->slots(); }
  const std::vector<SkeletalAnimation>& getAnimations() const { return skeleton_->data().animations(); }
  const SkeletalAnimation* findAnimation(const std::string& name) const {
    return skeleton_->data().findAnimation(name);
  }

  TrackEntry* setAnimation(int track, const std::string& name, bool loop) {
    return state_->setAnimation(track, name, loop);
  }
  TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0) {
    return state_->addAnimation(track, name, loop, delay);
  }
  TrackEntry* getCurrent(int track = 0) const { return state_->getCurrent(track); }
  void clearTrack(int track) { state_->clearTrack(track); }
  void clearTracks() { state_->clearTracks(); }

  void onEnter() override;
  void update(float dt) override;
  void draw(Renderer& renderer, const Affine& transform, uint8_t opacity) override;

 private:
  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
};

}  // namespace qv
