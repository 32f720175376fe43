#pragma once
// Fingers: as the host reports them (a phase and points in view pixels) and as layers receive them
// (a Touch with GL canvas points, origin bottom left).

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace qv {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchPoint {
  int id = 0;
  Vec2 view;  // view pixels, origin top left
};

class Touch : public Ref {
 public:
  Touch(int id, Vec2 location) : id_(id), start_(location), previous_(location), location_(location) {}
  int getId() const { return id_; }
  Vec2 getLocation() const { return location_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  void moveTo(Vec2 location) {
    previous_ = location_;
    location_ = location;
  }

 private:
  int id_;
  Vec2 start_, previous_, location_;
};

}  // namespace qv
