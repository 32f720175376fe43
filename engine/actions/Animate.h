#pragma once
// Frame animations: a list of image files shown one after the other on a sprite, each for
// `delayPerUnit` seconds. The last frame stays on the sprite unless the original is to be restored.

#include <string>
#include <vector>

#include "engine/actions/Action.h"

namespace qv {

class Animation : public Ref {
 public:
  static Animation* create(std::vector<std::string> frames, float delayPerUnit, bool restoreOriginalFrame = false);
  bool init(std::vector<std::string> frames, float delayPerUnit, bool restoreOriginalFrame);
  const std::vector<std::string>& frames() const { return frames_; }
  float delayPerUnit() const { return delay_; }
  bool restoresOriginalFrame() const { return restore_; }
  float duration() const { return delay_ * float(frames_.size()); }

 private:
  std::vector<std::string> frames_;
  float delay_ = 0.1f;
  bool restore_ = false;
};

class Animate : public IntervalAction {
 public:
  static Animate* create(Animation* animation);
  bool init(Animation* animation);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Animate* clone() const override;
  Animation* getAnimation() const { return animation_.get(); }

 private:
  RefPtr<Animation> animation_;
  int shown_ = -1;
  std::string original_;
};

}  // namespace qv
