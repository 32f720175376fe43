/*
 * Ties one sound effect to the lifetime of an interval action. Starting the action plays the file
 * unlooped and keeps the returned id, which stop uses to end that same effect.
 */
#include "toolkit/SoundAction.h"

#include "engine/services/AudioEngine.h"

SoundAction* SoundAction::create(std::string file, float duration) {
  return qv::createAutoreleased<SoundAction>(std::move(file), duration);
}

bool SoundAction::init(std::string file, float duration) {
  fileName_ = std::move(file);
  return initWithDuration(duration);
}

void SoundAction::startWithTarget(qv::Node* target) {
  IntervalAction::startWithTarget(target);
  soundId_ = qv::AudioEngine::getInstance()->playEffect(fileName_, false);
}

void SoundAction::stop() {
  qv::AudioEngine::getInstance()->stopEffect(soundId_);
  IntervalAction::stop();
}

// Reversing gives a plain copy, with the same file and duration.
SoundAction* SoundAction::reverse() const { return clone(); }
SoundAction* SoundAction::clone() const { return create(fileName_, duration_); }
