/*
 * Holds one skeleton's pose over shared data and derives world transforms from it. The constructor
 * pairs bones and slots with their data by index, so an index found in the data also addresses the
 * posed element. Setup methods and animations change local values only, and the world fields stay
 * as they were until updateWorldTransform runs.
 */
#include "engine/skeleton/Skeleton.h"

#include <cmath>
#include <numbers>

#include "engine/base/PortableMath.h"

namespace qv {
namespace {

constexpr float kRadians = std::numbers::pi_v<float> / 180;

}  // namespace

float Bone::worldRotation() const { return portable::atan2(c, a) / kRadians; }

Skeleton::Skeleton(SkeletonData* data) : data_(data) {
  bones_.resize(data->bones().size());
  // These pointers reach into the data's own vector, which stays valid because data_ holds a
  // reference and the data no longer changes.
  for (size_t i = 0; i < bones_.size(); ++i) bones_[i].data = &data->bones()[i];
  slots_.resize(data->slots().size());
  for (size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data->slots()[i];
  setToSetupPose();
  updateWorldTransform();
}

Bone* Skeleton::findBone(const std::string& name) {
  const int i = data_->findBone(name);
  return i < 0 ? nullptr : &bones_[size_t(i)];
}

Slot* Skeleton::findSlot(const std::string& name) {
  const int i = data_->findSlot(name);
  return i < 0 ? nullptr : &slots_[size_t(i)];
}

void Skeleton::setToSetupPose() {
  setBonesToSetupPose();
  setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
  for (Bone& bone : bones_) bone.pose = bone.data->setup;
}

void Skeleton::setSlotsToSetupPose() {
  for (size_t i = 0; i < slots_.size(); ++i) setSlotToSetupPose(i);
}

void Skeleton::setSlotToSetupPose(size_t slot) {
  slots_[slot].color = slots_[slot].data->color;
  setAttachment(slot, slots_[slot].data->attachment);
}

void Skeleton::setAttachment(size_t slot, const std::string& attachment) {
  slots_[slot].attachment = attachment.empty() ? nullptr : data_->findAttachment(int(slot), attachment);
}

// Each bone's matrix is its parent's times its local rotation, shear and scale; shear turns the x and y
// axes separately.
void Skeleton::updateWorldTransform() {
  // A single forward pass is enough because a parent's index is lower than its children's, so its
  // matrix is already up to date here.
  for (Bone& bone : bones_) {
    const BonePose& p = bone.pose;
    // With no rotation or shear and a scale of 1, the axes point at 0 and 90 degrees, which gives
    // the identity matrix.
    const float rx = (p.rotation + p.shearX) * kRadians, ry = (p.rotation + 90 + p.shearY) * kRadians;
    const float la = portable::cos(rx) * p.scaleX, lb = portable::cos(ry) * p.scaleY;
    const float lc = portable::sin(rx) * p.scaleX, ld = portable::sin(ry) * p.scaleY;
    if (bone.data->parent < 0) {
      bone.a = la, bone.b = lb, bone.c = lc, bone.d = ld;
      bone.worldX = p.x, bone.worldY = p.y;
      continue;
    }
    const Bone& parent = bones_[size_t(bone.data->parent)];
    bone.a = parent.a * la + parent.b * lc;
    bone.b = parent.a * lb + parent.b * ld;
    bone.c = parent.c * la + parent.d * lc;
    bone.d = parent.c * lb + parent.d * ld;
    bone.worldX = parent.a * p.x + parent.b * p.y + parent.worldX;
    bone.worldY = parent.c * p.x + parent.d * p.y + parent.worldY;
  }
}

}  // namespace qv
