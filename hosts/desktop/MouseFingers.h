#pragma once
// One mouse as fingers. A plain drag is one finger; a drag begun with Ctrl held is two: one under the
// mouse and one mirrored about the point where the drag began, so a pinch and a twist need one hand.
// Positions are view pixels (origin top left), as the director takes them.

#include <optional>
#include <vector>

#include "engine/director/Director.h"

namespace quavelle {

struct TouchSet {
  qv::TouchPhase phase;
  std::vector<qv::TouchPoint> points;
};

class MouseFingers {
 public:
  // Each returns the touches to queue, or nothing when the event means nothing to the fingers (a move
  // with no button down, a second button while dragging).
  std::optional<TouchSet> press(qv::Vec2 at, bool twoFingers);
  std::optional<TouchSet> move(qv::Vec2 at);
  std::optional<TouchSet> release(qv::Vec2 at);
  // The drag ends without a release (the window lost the mouse); the fingers are cancelled where they were.
  std::optional<TouchSet> cancel();
  bool isDown() const { return down_; }

 private:
  std::vector<qv::TouchPoint> fingersAt(qv::Vec2 at) const;

  bool down_ = false;
  bool twoFingers_ = false;
  qv::Vec2 origin_, last_;
};

}  // namespace quavelle
