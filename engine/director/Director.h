#pragma once
// The director owns the frame. One frame is one fixed step of the animation interval and does, in order:
//   1. apply a scene change requested since the last frame;
//   2. deliver queued input (touch sets, the Back key), then tasks posted to the main thread;
//   3. step running actions;
//   4. run per-frame updates;
//   5. fire due timers;
//   6. step the scene transition;
//   7. render, when a renderer is attached and wants this frame;
//   8. hand over the pixels of textures whose decode is due (TextureCache::endFrame), then drain the
//      release pool.
// Headless time is virtual: advance(seconds) runs whole frames, so runs and tests are exact.
// While the animation is stopped (the application is in the background) frames do nothing.

#include <functional>
#include <memory>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/director/GLView.h"
#include "engine/director/Scheduler.h"
#include "engine/director/Transition.h"
#include "engine/input/InputRouter.h"
#include "engine/input/Touch.h"
#include "engine/scene/NodeHost.h"
#include "engine/scene/Scene.h"

namespace qv {

class Renderer;

// The host of every node: its actions and timers run here.
class Director final : public NodeHost {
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
  // Called at every scene change request (run, replace, push and pop alike) with the running scene (or
  // null) and the incoming scene (for a transition, the scene it leads to).
  using SceneChangeHook = std::function<void(Scene* outgoing, Scene* incoming)>;
  void setSceneChangeHook(SceneChangeHook hook) { sceneHook_ = std::move(hook); }

  // View and sizes.
  void setOpenGLView(std::unique_ptr<GLView> view) { view_ = std::move(view); }
  GLView* getOpenGLView() const { return view_.get(); }
  // The canvas size: the design resolution once set, the frame size before.
  Size getWinSize() const override;
  Size getVisibleSize() const { return getWinSize(); }

  // Frame timing.
  void setAnimationInterval(double seconds);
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
  void queueTouches(TouchPhase phase, std::vector<TouchPoint> points) { input_.queueTouches(phase, std::move(points)); }
  void queueBackKey() { input_.queueBackKey(); }
  bool hasQueuedInput() const { return input_.hasQueued(); }

  // Rendering.
  void setRenderer(Renderer* renderer) { renderer_ = renderer; }
  Renderer* getRenderer() const { return renderer_; }
  // Render the running scene now (used by screenshots).
  void renderNow();
  // When true, every frame renders; otherwise only explicit renders draw.
  void setRenderEveryFrame(bool on) { renderEveryFrame_ = on; }

  Scheduler& scheduler() override { return scheduler_; }
  ActionManager& actionManager() override { return actions_; }

  ~Director();

 private:
  Director();
  // Asks for `scene` (a transition or a plain scene) to be running from the next frame.
  void request(Scene* scene);
  void applyPendingScene();
  void endTransition();
  void setRunning(Scene* scene);

  std::unique_ptr<GLView> view_;
  Scheduler scheduler_;
  ActionManager actions_;
  // The running scene, and the transition when that scene is one; likewise for the pending change.
  RefPtr<Scene> running_, next_;
  RefPtr<TransitionFade> transition_, nextTransition_;
  std::vector<RefPtr<Scene>> stack_;
  bool keepOutgoing_ = false;
  SceneChangeHook sceneHook_;
  double interval_ = 1.0 / 60.0;
  bool animating_ = true;
  bool displayStats_ = false;
  uint64_t frames_ = 0;
  Renderer* renderer_ = nullptr;
  bool renderEveryFrame_ = false;
  InputRouter input_;
};

}  // namespace qv
