#pragma once
// Plays animations on numbered tracks. Each track has a current entry and a queue of entries that follow
// it; tracks are applied in order, so a higher track overrides what a lower one keys. Switching from
// one animation to another (set, or a queued entry starting) puts what the outgoing one keyed back to
// the setup pose before the incoming one poses the skeleton. There is no cross-fade between them.
//
// A non-looping entry that has run its course stays current and holds its last pose until something
// replaces it.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/Skeleton.h"

namespace qv {

class TrackEntry {
 public:
  TrackEntry(const SkeletalAnimation& animation, bool loop) : animation_(&animation), loop_(loop) {}
  const SkeletalAnimation& animation() const { return *animation_; }
  const std::string& name() const { return animation_->name(); }
  bool loop() const { return loop_; }
  // Seconds played so far (negative while waiting for its delay on an empty track).
  float time() const { return time_; }
  // True once one whole run of the animation has played.
  bool isComplete() const { return time_ >= animation_->duration(); }

 private:
  friend class AnimationState;
  const SkeletalAnimation* animation_;
  bool loop_;
  float time_ = 0;
  float delay_ = 0;  // seconds after the previous entry's start at which this one starts
};

class AnimationState {
 public:
  explicit AnimationState(SkeletonData* data) : data_(data) {}

  // Plays the animation on the track at once, dropping the track's queue. Null (and a logged error) when
  // the data has no such animation; the track is then left as it was.
  TrackEntry* setAnimation(int track, const std::string& name, bool loop);
  // Queues the animation after the track's last entry: it starts `delay` seconds after that entry
  // started, or, for a delay of 0 or less, when that entry's run ends (a looping one at the end of the
  // loop it is in) plus the delay. On an empty track it starts after `delay`.
  TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
  // The track's current entry, or null.
  TrackEntry* getCurrent(int track) const;
  void clearTrack(int track);
  void clearTracks();

  void setTimeScale(float scale) { timeScale_ = scale; }
  float getTimeScale() const { return timeScale_; }

  // Advances every track by `dt` (times the time scale), starting queued entries that are due.
  void update(float dt);
  // Poses the skeleton from the current entries.
  void apply(Skeleton& skeleton);

 private:
  struct Track {
    std::unique_ptr<TrackEntry> current;
    std::deque<std::unique_ptr<TrackEntry>> queue;
  };
  Track* track(int index);
  const SkeletalAnimation* find(const std::string& name) const;
  static float runEnd(const TrackEntry& entry);
  void replaceCurrent(Track& t, std::unique_ptr<TrackEntry> entry);

  RefPtr<SkeletonData> data_;
  std::vector<Track> tracks_;
  std::vector<const SkeletalAnimation*> outgoing_;  // to put back to the setup pose at the next apply
  float timeScale_ = 1;
};

}  // namespace qv
