/*
 * Plays skeletal animations on numbered tracks, each with one current entry and a queue of
 * followers. A frame calls update, which moves the times on and starts queued entries that are
 * due, and then apply, which poses the skeleton track by track. The two are linked by the outgoing
 * list: whatever replaces or clears a current entry records the old animation there, and its keyed
 * values are reset at the next apply.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace qv {

// Grows the list on demand: asking for index 3 of an empty list creates tracks 0 to 3. Growing can
// move the tracks, so a Track pointer must not be kept across calls; the entries are on the heap
// and stay where they are.
AnimationState::Track* AnimationState::track(int index) {
  if (index < 0) return nullptr;
  if (size_t(index) >= tracks_.size()) tracks_.resize(size_t(index) + 1);
  return &tracks_[size_t(index)];
}

const SkeletalAnimation* AnimationState::find(const std::string& name) const {
  const SkeletalAnimation* animation = data_->findAnimation(name);
  if (!animation) logTagged("SKELETON", "animation not found: %s", name.c_str());
  return animation;
}

// Records the animation and not the entry, because the assignment destroys the old entry. Pointers
// to it from setAnimation, addAnimation or getCurrent are dangling afterwards.
void AnimationState::replaceCurrent(Track& t, std::unique_ptr<TrackEntry> entry) {
  if (t.current) outgoing_.push_back(&t.current->animation());
  t.current = std::move(entry);
}

TrackEntry* AnimationState::setAnimation(int index, const std::string& name, bool loop) {
  const SkeletalAnimation* animation = find(name);
  // The track is looked up only once the animation is found, so an unknown name does not grow the
  // track list.
  Track* t = animation ? track(index) : nullptr;
  if (!t) return nullptr;
  t->queue.clear();
  replaceCurrent(*t, std::make_unique<TrackEntry>(*animation, loop));
  return t->current.get();
}

// When the entry's current run ends, in seconds from its start: a looping entry finishes the loop it is
// in, a finished one ends now.
float AnimationState::runEnd(const TrackEntry& entry) {
  const float duration = entry.animation().duration(), played = std::max(entry.time_, 0.f);
  // A 2 second loop that has played 5 seconds ends its run at 2 * (1 + 2) = 6. Exactly on a
  // boundary, at 4, the result is also 6, one whole loop ahead.
  if (entry.loop_ && duration > 0) return duration * (1 + std::floor(played / duration));
  return std::max(duration, played);
}

TrackEntry* AnimationState::addAnimation(int index, const std::string& name, bool loop, float delay) {
  const SkeletalAnimation* animation = find(name);
  Track* t = animation ? track(index) : nullptr;
  if (!t) return nullptr;
  auto entry = std::make_unique<TrackEntry>(*animation, loop);
  // A queued entry has not started and its time is 0, so runEnd gives one full duration for it;
  // the current entry may be in the middle of its run.
  const TrackEntry* previous = !t->queue.empty() ? t->queue.back().get() : t->current.get();
  if (!previous) {
    // With no predecessor the delay becomes a negative start time: a delay of 0.5 starts at -0.5,
    // and apply skips the track until the time reaches 0.
    entry->time_ = delay > 0 ? -delay : 0;
    t->current = std::move(entry);
    return t->current.get();
  }
  entry->delay_ = delay > 0 ? delay : runEnd(*previous) + delay;
  t->queue.push_back(std::move(entry));
  return t->queue.back().get();
}

TrackEntry* AnimationState::getCurrent(int index) const {
  if (index < 0 || size_t(index) >= tracks_.size()) return nullptr;
  return tracks_[size_t(index)].current.get();
}

void AnimationState::clearTrack(int index) {
  if (index < 0 || size_t(index) >= tracks_.size()) return;
  Track& t = tracks_[size_t(index)];
  t.queue.clear();
  replaceCurrent(t, nullptr);
}

void AnimationState::clearTracks() {
  for (size_t i = 0; i < tracks_.size(); ++i) clearTrack(int(i));
}

// A queued entry takes over the time its predecessor ran past the entry's start, so a chain of
// entries keeps its rhythm whatever the frame length.
void AnimationState::update(float dt) {
  for (Track& t : tracks_) {
    if (!t.current) continue;
    t.current->time_ += dt * timeScale_;
    // This loops because one long frame can pass several entries. With the current time at 2.3 and
    // a delay of 2, the next entry starts at 0.3 and is then measured against the one behind it.
    while (!t.queue.empty() && t.current->time_ >= t.queue.front()->delay_) {
      std::unique_ptr<TrackEntry> next = std::move(t.queue.front());
      t.queue.pop_front();
      next->time_ = t.current->time_ - next->delay_;
      replaceCurrent(t, std::move(next));
    }
  }
}

void AnimationState::apply(Skeleton& skeleton) {
  // All resets come before any posing, so a channel that a playing track also keys is posed again
  // within the same call.
  for (const SkeletalAnimation* animation : outgoing_) animation->resetKeyed(skeleton);
  outgoing_.clear();
  for (const Track& t : tracks_)
    if (t.current && t.current->time_ >= 0) t.current->animation().apply(skeleton, t.current->time_, t.current->loop_);
}

}  // namespace qv
