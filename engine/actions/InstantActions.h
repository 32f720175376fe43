#pragma once
// Instant actions: they take effect in the frame step after they start, or the moment a sequence
// reaches them.

#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

namespace qv {

class Show : public InstantAction {
 public:
  static Show* create();
  void update(float t) override;
  Show* clone() const override;
  FiniteTimeAction* reverse() const override;
};

class Hide : public InstantAction {
 public:
  static Hide* create();
  void update(float t) override;
  Hide* clone() const override;
  FiniteTimeAction* reverse() const override;
};

class ToggleVisibility : public InstantAction {
 public:
  static ToggleVisibility* create();
  void update(float t) override;
  ToggleVisibility* clone() const override;
};

class Place : public InstantAction {
 public:
  static Place* create(Vec2 position);
  bool init(Vec2 position) {
    position_ = position;
    return true;
  }
  void update(float t) override;
  Place* clone() const override;

 private:
  Vec2 position_;
};

class RemoveSelf : public InstantAction {
 public:
  static RemoveSelf* create();
  void update(float t) override;
  RemoveSelf* clone() const override;
};

// Calls a function; the node the action runs on is passed to it.
class CallFunc : public InstantAction {
 public:
  static CallFunc* create(std::function<void()> fn);
  static CallFunc* create(std::function<void(Node*)> fn);
  bool init(std::function<void(Node*)> fn) {
    fn_ = std::move(fn);
    return true;
  }
  void update(float t) override;
  CallFunc* clone() const override;

 private:
  std::function<void(Node*)> fn_;
};

}  // namespace qv
