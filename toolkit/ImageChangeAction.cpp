#include "toolkit/ImageChangeAction.h"

namespace {

constexpr float kFrameDelay = 0.1f;

}  // namespace

ImageChangeAction* ImageChangeAction::create(std::string file, float duration) {
  return qv::createAutoreleased<ImageChangeAction>(std::move(file), duration);
}

ImageChangeAction* ImageChangeAction::create(std::string file) { return create(std::move(file), 0); }

bool ImageChangeAction::init(std::string file, float duration) {
  fileName_ = std::move(file);
  return initWithDuration(duration);
}

void ImageChangeAction::startWithTarget(qv::Node* target) {
  IntervalAction::startWithTarget(target);
  auto* swap = qv::Sequence::create(qv::DelayTime::create(duration_),
                                    qv::Animate::create(qv::Animation::create({fileName_}, kFrameDelay)));
  target->runAction(swap);
  swap_ = swap;
  startFrame_ = qv::Director::getInstance()->getTotalFrames();
}

// A sequence that starts this action in the middle of its own step has already given it part of the
// frame, while the swap just run on the sprite takes its first step next frame. Bringing the swap to
// the same time keeps the image change exactly on this action's end.
void ImageChangeAction::update(float t) {
  if (!swap_) return;
  if (qv::Director::getInstance()->getTotalFrames() == startFrame_) swap_->updateElapsed(double(t) * duration_);
  swap_ = nullptr;
}

void ImageChangeAction::stop() {
  swap_ = nullptr;
  IntervalAction::stop();
}

ImageChangeAction* ImageChangeAction::clone() const { return create(fileName_, duration_); }
