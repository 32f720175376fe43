#pragma once
// Skeleton animation changes as steps of an action sequence. Both take effect the moment their turn
// comes; the skeleton they change need not be the node they run on.

#include <string>

#include "engine/Engine.h"
#include "engine/skeleton/SkeletonAnimation.h"

// Queues an animation after the current one of a track, with no extra delay. The track is only told
// apart as the main track (0) or not: any other index queues on track 1.
class AddAnimationAction : public qv::InstantAction {
 public:
  static AddAnimationAction* create(qv::SkeletonAnimation* skeleton, int track, const char* name, bool loop);
  // On the main track.
  static AddAnimationAction* create(qv::SkeletonAnimation* skeleton, const char* name, bool loop);
  bool initWithAniamtion(qv::SkeletonAnimation* skeleton, int track, const char* name, bool loop);

  AddAnimationAction* clone() const override;
  void update(float t) override;

 private:
  qv::RefPtr<qv::SkeletonAnimation> skeleton_;
  std::string name_;
  bool loop_ = false;
  bool track_ = false;
};

// Sets an animation on a track at once, replacing what the track plays.
class SetAnimationAction : public qv::InstantAction {
 public:
  static SetAnimationAction* create(qv::SkeletonAnimation* skeleton, int track, const char* name, bool loop);
  // On track 1.
  static SetAnimationAction* create(qv::SkeletonAnimation* skeleton, const char* name, bool loop);
  bool initWithAniamtion(qv::SkeletonAnimation* skeleton, int track, const char* name, bool loop);

  SetAnimationAction* clone() const override;
  void update(float t) override;

 private:
  qv::RefPtr<qv::SkeletonAnimation> skeleton_;
  std::string name_;
  bool loop_ = false;
  int track_ = 1;
};
