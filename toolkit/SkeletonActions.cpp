/*
 * Wraps adding and setting skeleton animations as instant actions. Each create goes through make,
 * which allocates the action and runs its init; the skeleton itself is changed only later, when
 * the action's update is called. Until then the action just holds its arguments, with the skeleton
 * kept in a RefPtr.
 */
#include "toolkit/SkeletonActions.h"

using namespace qv;

namespace {

template <class A>
A* make(SkeletonAnimation* skeleton, int track, const char* name, bool loop) {
  auto* action = new A();
  // A refused init leaves an action that is not yet autoreleased, so it is deleted here and the
  // caller gets null.
  if (!action->initWithAniamtion(skeleton, track, name, loop)) {
    delete action;
    return nullptr;
  }
  action->autorelease();
  return action;
}

}  // namespace

AddAnimationAction* AddAnimationAction::create(SkeletonAnimation* skeleton, int track, const char* name, bool loop) {
  return make<AddAnimationAction>(skeleton, track, name, loop);
}

AddAnimationAction* AddAnimationAction::create(SkeletonAnimation* skeleton, const char* name, bool loop) {
  return create(skeleton, 0, name, loop);
}

bool AddAnimationAction::initWithAniamtion(SkeletonAnimation* skeleton, int track, const char* name, bool loop) {
  // Checked first, because assigning a null pointer to name_ would be undefined.
  if (!skeleton || !name) return false;
  skeleton_ = skeleton;
  name_ = name;
  loop_ = loop;
  // Track 3 becomes true, so update and clone both pass 1.
  track_ = track != 0;
  return init();
}

AddAnimationAction* AddAnimationAction::clone() const {
  return create(skeleton_.get(), track_ ? 1 : 0, name_.c_str(), loop_);
}

void AddAnimationAction::update(float) { skeleton_->addAnimation(track_ ? 1 : 0, name_, loop_, 0); }

SetAnimationAction* SetAnimationAction::create(SkeletonAnimation* skeleton, int track, const char* name, bool loop) {
  return make<SetAnimationAction>(skeleton, track, name, loop);
}

SetAnimationAction* SetAnimationAction::create(SkeletonAnimation* skeleton, const char* name, bool loop) {
  return create(skeleton, 1, name, loop);
}

bool SetAnimationAction::initWithAniamtion(SkeletonAnimation* skeleton, int track, const char* name, bool loop) {
  if (!skeleton || !name) return false;
  skeleton_ = skeleton;
  name_ = name;
  loop_ = loop;
  track_ = track;
  return init();
}

SetAnimationAction* SetAnimationAction::clone() const { return create(skeleton_.get(), track_, name_.c_str(), loop_); }

void SetAnimationAction::update(float) { skeleton_->setAnimation(track_, name_, loop_); }
