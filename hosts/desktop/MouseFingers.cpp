/*
 * Keeps one drag as a small state machine: press starts it, move, release and cancel do nothing
 * unless one is running, and whether it has two fingers is fixed at the press.
 */
#include "hosts/desktop/MouseFingers.h"

namespace quavelle {

std::vector<qv::TouchPoint> MouseFingers::fingersAt(qv::Vec2 at) const {
  std::vector<qv::TouchPoint> points{{0, at}};
  // With the drag begun at (100, 100) and the mouse at (130, 90), finger 1 lands at (70, 110).
  if (twoFingers_) points.push_back({1, origin_ * 2.f - at});
  return points;
}

std::optional<TouchSet> MouseFingers::press(qv::Vec2 at, bool twoFingers) {
  if (down_) return std::nullopt;
  down_ = true;
  twoFingers_ = twoFingers;
  origin_ = last_ = at;
  return TouchSet{qv::TouchPhase::Began, fingersAt(at)};
}

std::optional<TouchSet> MouseFingers::move(qv::Vec2 at) {
  if (!down_ || (at.x == last_.x && at.y == last_.y)) return std::nullopt;
  last_ = at;
  return TouchSet{qv::TouchPhase::Moved, fingersAt(at)};
}

std::optional<TouchSet> MouseFingers::release(qv::Vec2 at) {
  if (!down_) return std::nullopt;
  down_ = false;
  return TouchSet{qv::TouchPhase::Ended, fingersAt(at)};
}

std::optional<TouchSet> MouseFingers::cancel() {
  if (!down_) return std::nullopt;
  down_ = false;
  return TouchSet{qv::TouchPhase::Cancelled, fingersAt(last_)};
}

}  // namespace quavelle
