#pragma once
// The director owns the frame. One frame is one fixed step of the animation interval and does, in order:
//   1. apply a scene change requested since the last frame;
//   2. deliver queued input (touch sets, the Back key), then tasks posted to the main thread;
//   3. step running actions;
//   4. run per-frame updates;
//   5. fire due timers;
//   6. step the scene transition;
//   7. render, when a renderer is attached and wants this frame;
//   8. drain the release pool.
// Headless time is virtual: advance(seconds) runs whole frames, so runs and tests are exact.
// While the animation is stopped (the application is in the background) frames do nothing.

#include <functional>
#include <memory>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/director/GLView.h"
#include "engine/director/Scheduler.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"

namespace qv {

class TransitionFade;
class Renderer;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchPoint {
  int id = 0;
  Vec2 view;  // view pixels, origin top left
};

class Director {
 public:
  static Director* getInstance();
  // The director if one exists; never creates one (for destructors running during reset()).
  static Director* instanceIfAny();
  // Ends every scene and timer and forgets all state; the next getInstance() starts afresh.
  static void reset();

  // Scenes. Changes take effect at the start of the next frame.
  void runWithScene(Scene* scene);
  void replaceScene(Scene* scene);
  void pushScene(Scene* scene);
  void popScene();
  Scene* getRunningScene() const { return running_.get(); }
  // The scene that will be running once the pending change or transition completes.
  Scene* getCurrentOrPendingScene() const;
  bool isInTransition() const;
  // Called at every scene change request with the running scene (or null) and the incoming scene
  // (for a transition, the scene it leads to).
  using SceneChangeHook = std::function<void(Scene* outgoing, Scene* incoming)>;
  void setSceneChangeHook(SceneChangeHook hook) { sceneHook_ = std::move(hook); }

  // View and sizes.
  void setOpenGLView(std::unique_ptr<GLView> view) { view_ = std::move(view); }
  GLView* getOpenGLView() const { return view_.get(); }
  // The canvas size: the design resolution once set, the frame size before.
  Size getWinSize() const;
  Size getVisibleSize() const { return getWinSize(); }

  // Frame timing.
  void setAnimationInterval(double seconds) { interval_ = seconds; }
  double getAnimationInterval() const { return interval_; }
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }
  void setDisplayStats(bool on) { displayStats_ = on; }
  bool isDisplayStats() const { return displayStats_; }
  void stepFrame();
  // Runs whole frames covering `seconds` (rounded to the nearest frame).
  void advance(double seconds);
  void advanceFrames(uint64_t frames);
  uint64_t getTotalFrames() const { return frames_; }
  double getTime() const { return double(frames_) * interval_; }

  // Input, queued from any host and delivered during the next frame. Events of one phase queued one
  // after another are delivered together as one set.
  void queueTouches(TouchPhase phase, std::vector<TouchPoint> points);
  void queueBackKey();
  bool hasQueuedInput() const { return !input_.empty(); }
  // Thread-safe, and safe while a director is being replaced: run `task` on the main thread during the
  // next frame of whichever director runs then.
  static void postToMainThread(std::function<void()> task);

  // Rendering.
  void setRenderer(Renderer* renderer) { renderer_ = renderer; }
  Renderer* getRenderer() const { return renderer_; }
  // Render the running scene now (used by screenshots).
  void renderNow();
  // When true, every frame renders; otherwise only explicit renders draw.
  void setRenderEveryFrame(bool on) { renderEveryFrame_ = on; }

  Scheduler& scheduler() { return scheduler_; }
  ActionManager& actionManager() { return actions_; }

  ~Director();

 private:
  Director();
  struct QueuedInput {
    enum class Kind { Touch, Back } kind;
    TouchPhase phase;
    std::vector<TouchPoint> points;
  };
  void applyPendingScene();
  void deliverInput();
  void deliverTouches(TouchPhase phase, const std::vector<TouchPoint>& points);
  void deliverBack();
  void setRunning(Scene* scene);

  std::unique_ptr<GLView> view_;
  Scheduler scheduler_;
  ActionManager actions_;
  RefPtr<Scene> running_, next_;
  std::vector<RefPtr<Scene>> stack_;
  bool keepOutgoing_ = false;
  SceneChangeHook sceneHook_;
  double interval_ = 1.0 / 60.0;
  bool animating_ = true;
  bool displayStats_ = false;
  uint64_t frames_ = 0;
  Renderer* renderer_ = nullptr;
  bool renderEveryFrame_ = false;

  std::vector<QueuedInput> input_;

  // Fingers down, and what each one was given to: a menu (and its item) or the layers.
  struct Finger {
    RefPtr<Touch> touch;
    RefPtr<Node> menu;  // null when the touch went to the layers
    RefPtr<Node> item;
  };
  std::vector<Finger> fingers_;
};

}  // namespace qv
