/*
 * Plays a list of images on a sprite by swapping its texture as time passes. Animation holds the
 * list and its timing, which clones share, while Animate keeps the state of one run: the frame
 * last shown and the image found at the start. Stopping may put that image back.
 */
#include "engine/actions/Animate.h"

#include <algorithm>

#include "engine/scene/Sprite.h"

namespace qv {

Animation* Animation::create(std::vector<std::string> frames, float delayPerUnit, bool restoreOriginalFrame) {
  return createAutoreleased<Animation>(std::move(frames), delayPerUnit, restoreOriginalFrame);
}

bool Animation::init(std::vector<std::string> frames, float delayPerUnit, bool restoreOriginalFrame) {
  if (frames.empty()) return false;
  frames_ = std::move(frames);
  delay_ = delayPerUnit;
  restore_ = restoreOriginalFrame;
  return true;
}

Animate* Animate::create(Animation* animation) { return createAutoreleased<Animate>(animation); }

bool Animate::init(Animation* animation) {
  if (!animation) return false;
  animation_ = animation;
  return initWithDuration(animation->duration());
}

void Animate::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  // Matches no index, so the first update sets a texture even for frame 0.
  shown_ = -1;
  auto* sprite = dynamic_cast<Sprite*>(target);
  original_ = sprite ? sprite->getImageName() : std::string();
}

// Frame i shows from i/n of the way through; the first frame shows at once.
void Animate::update(float t) {
  auto* sprite = dynamic_cast<Sprite*>(target_);
  if (!sprite) return;
  const auto& frames = animation_->frames();
  const int n = int(frames.size());
  // With 4 frames, t = 0.5 gives 2; t = 1 gives 4, which the clamp brings back to 3.
  const int index = std::clamp(int(t * float(n)), 0, n - 1);
  if (index != shown_) {
    shown_ = index;
    sprite->setTexture(frames[size_t(index)]);
  }
}

void Animate::stop() {
  if (animation_->restoresOriginalFrame() && !original_.empty())
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setTexture(original_);
  // Must come last: it clears target_, which the restore above needs.
  IntervalAction::stop();
}

Animate* Animate::clone() const { return create(animation_.get()); }

}  // namespace qv
