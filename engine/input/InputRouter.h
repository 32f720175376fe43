#pragma once
// Input from the host, queued until a frame delivers it to the running scene. Menus take first pick: a
// touch that begins on an enabled, visible item of a touch-enabled menu belongs to that menu (which
// follows one finger at a time) and fires the item when it ends on it; every other touch goes, as the
// set of fingers that changed, to the scene's touch-enabled layers, topmost first. A finger reported down
// again before its lift starts a new touch, its old one cancelled. The Back key goes to every layer that
// has it enabled.

#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"

namespace qv {

class InputRouter {
 public:
  // Events of one phase queued one after another are delivered together as one set.
  void queueTouches(TouchPhase phase, std::vector<TouchPoint> points);
  void queueBackKey();
  bool hasQueued() const { return !queued_.empty(); }
  // Everything queued, in order, to `scene`, with view pixels converted by `toCanvas`; with no scene
  // (none yet, or a transition running) the queue is dropped.
  void deliver(Scene* scene, const std::function<Vec2(Vec2)>& toCanvas);
  // Lets go of every finger, as when the scene changes.
  void forgetFingers() { fingers_.clear(); }

 private:
  struct Queued {
    enum class Kind { Touch, Back } kind;
    TouchPhase phase;
    std::vector<TouchPoint> points;
  };
  void deliverTouches(Scene* scene, TouchPhase phase, const std::vector<TouchPoint>& points,
                      const std::function<Vec2(Vec2)>& toCanvas);
  void deliverBack(Scene* scene);
  void letGoOfFingersDownAgain(Scene* scene, const std::vector<TouchPoint>& points);

  std::vector<Queued> queued_;
  // Fingers down, and what each one was given to: a menu (and its item) or the layers.
  struct Finger {
    RefPtr<Touch> touch;
    RefPtr<Node> menu;  // null when the touch went to the layers
    RefPtr<Node> item;
  };
  std::vector<Finger> fingers_;
  std::vector<Finger>::iterator findFinger(int id);
};

}  // namespace qv
