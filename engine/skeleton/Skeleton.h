#pragma once
// One posed skeleton on shared data: the current local pose of each bone with its world transform, and
// each slot's colour and attachment. World space is the skeleton's own (its node's space): y up, the
// root bone placed relative to the origin.

#include <string>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace qv {

struct Bone {
  const BoneData* data = nullptr;
  BonePose pose;
  // World transform: world = (a*x + b*y + worldX, c*x + d*y + worldY) for a point (x, y) in bone space.
  float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

  const std::string& name() const { return data->name; }
  Vec2 worldPosition() const { return {worldX, worldY}; }
  // Degrees counter-clockwise of the bone's x axis in world space.
  float worldRotation() const;
  Vec2 localToWorld(Vec2 p) const { return {a * p.x + b * p.y + worldX, c * p.x + d * p.y + worldY}; }
};

struct Slot {
  const SlotData* data = nullptr;
  Color4F color;
  const RegionAttachment* attachment = nullptr;

  const std::string& name() const { return data->name; }
};

class Skeleton {
 public:
  explicit Skeleton(SkeletonData* data);

  SkeletonData& data() const { return *data_; }
  std::vector<Bone>& bones() { return bones_; }
  const std::vector<Bone>& bones() const { return bones_; }
  // In draw order.
  std::vector<Slot>& slots() { return slots_; }
  const std::vector<Slot>& slots() const { return slots_; }
  Bone* findBone(const std::string& name);
  Slot* findSlot(const std::string& name);

  void setToSetupPose();
  void setBonesToSetupPose();
  void setSlotsToSetupPose();
  void setSlotToSetupPose(size_t slot);
  // Shows the default skin's attachment of that name in the slot; an empty name, or one the skin lacks,
  // leaves the slot empty.
  void setAttachment(size_t slot, const std::string& attachment);
  // Recomputes every bone's world transform from the local poses, parents first.
  void updateWorldTransform();

 private:
  RefPtr<SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
};

}  // namespace qv
