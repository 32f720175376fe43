#include "engine/director/Director.h"

#include <cmath>

#include "engine/base/FrameClock.h"
#include "engine/base/MainThread.h"
#include "engine/base/ReleasePool.h"
#include "engine/media/Texture.h"
#include "engine/render/Renderer.h"

namespace qv {
namespace {

Director*& instanceSlot() {
  static Director* instance = nullptr;
  return instance;
}

// Nodes reach the director as their host; registered before main, so even the first node finds it.
[[maybe_unused]] const bool kHostRegistered = [] {
  NodeHost::setFinder(
      [](bool make) -> NodeHost* { return make ? Director::getInstance() : Director::instanceIfAny(); });
  return true;
}();

}  // namespace

Director* Director::getInstance() {
  Director*& slot = instanceSlot();
  if (!slot) slot = new Director();
  return slot;
}

Director* Director::instanceIfAny() { return instanceSlot(); }

void Director::reset() {
  Director*& slot = instanceSlot();
  delete slot;
  slot = nullptr;
  ReleasePool::instance().drain();
}

Director::Director() { frameclock::publish(0); }

Director::~Director() {
  input_.forgetFingers();
  auto end = [](Scene* scene) {
    if (!scene) return;
    if (scene->isRunning()) {
      scene->onExitTransitionDidStart();
      scene->onExit();
    }
    scene->cleanup();
  };
  if (transition_) {
    end(transition_->outScene());
    end(transition_->inScene());
  }
  end(running_.get());
  for (auto& s : stack_) end(s.get());
  end(next_.get());
  actions_.clear();
  scheduler_.clear();
  // Scenes are freed while this director still answers their nodes' destructors.
  running_ = nullptr;
  transition_ = nullptr;
  next_ = nullptr;
  nextTransition_ = nullptr;
  stack_.clear();
  ReleasePool::instance().drain();
  frameclock::clear();
}

// --- scenes ----------------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
  if (running_ || next_) {
    replaceScene(scene);
    return;
  }
  if (!scene) return;
  request(scene);
  if (sceneHook_) sceneHook_(nullptr, getCurrentOrPendingScene());
}

void Director::replaceScene(Scene* scene) {
  if (!scene) return;
  Scene* outgoing = getCurrentOrPendingScene();
  request(scene);
  if (sceneHook_) sceneHook_(outgoing, getCurrentOrPendingScene());
  keepOutgoing_ = false;
}

// The one place that tells a transition from a plain scene; from here on the director holds both.
void Director::request(Scene* scene) {
  next_ = scene;
  nextTransition_ = dynamic_cast<TransitionFade*>(scene);
}

void Director::pushScene(Scene* scene) {
  if (!scene) return;
  replaceScene(scene);
  if (running_) {
    stack_.push_back(running_);
    keepOutgoing_ = true;
  }
}

void Director::popScene() {
  if (stack_.empty()) return;
  Scene* outgoing = getCurrentOrPendingScene();
  request(stack_.back().get());
  stack_.pop_back();
  if (sceneHook_) sceneHook_(outgoing, getCurrentOrPendingScene());
  keepOutgoing_ = false;
}

Scene* Director::getCurrentOrPendingScene() const {
  if (next_) return nextTransition_ ? nextTransition_->inScene() : next_.get();
  return transition_ ? transition_->inScene() : running_.get();
}

bool Director::isInTransition() const { return bool(transition_); }

Size Director::getWinSize() const {
  if (!view_) return Size();
  return view_->hasDesignResolution() ? view_->getDesignResolutionSize() : view_->getFrameSize();
}

void Director::setRunning(Scene* scene) {
  running_ = scene;
  if (scene && !scene->isRunning()) scene->onEnter();
}

// The outgoing scene leaves and the incoming one is the running scene, whether the fade has run its
// course or a new change cuts it short.
void Director::endTransition() {
  RefPtr<TransitionFade> done = transition_;
  transition_ = nullptr;
  if (Scene* out = done->outScene(); out && out->isRunning()) {
    out->onExit();
    out->cleanup();
  }
  running_ = done->inScene();
  if (running_) running_->onEnterTransitionDidFinish();
}

void Director::applyPendingScene() {
  if (!next_) return;
  RefPtr<Scene> incoming = next_;
  RefPtr<TransitionFade> incomingTransition = nextTransition_;
  next_ = nullptr;
  nextTransition_ = nullptr;
  const bool keepOld = keepOutgoing_;  // a pushed-over scene waits on the stack, uncleaned
  keepOutgoing_ = false;

  // A change requested during a transition cuts it short: its scene arrives at once.
  if (transition_) endTransition();

  RefPtr<Scene> old = running_;
  input_.forgetFingers();
  if (incomingTransition) {
    incomingTransition->begin(old.get());  // the incoming scene enters now; the old one leaves when the fade ends
    running_ = incoming;
    transition_ = incomingTransition;
    return;
  }
  if (old) {
    old->onExitTransitionDidStart();
    old->onExit();
    if (!keepOld) old->cleanup();
  }
  setRunning(incoming.get());
  incoming->onEnterTransitionDidFinish();
}

// --- frame -----------------------------------------------------------------------------------------

void Director::stepFrame() {
  if (!animating_) return;
  const float dt = float(interval_);
  ++frames_;
  frameclock::publish(getTime());
  actions_.beginFrame(frames_);
  scheduler_.beginFrame(frames_);

  applyPendingScene();
  // Nothing reaches a scene while a transition runs, or before there is one.
  input_.deliver(transition_ ? nullptr : running_.get(),
                 [this](Vec2 view) { return view_ ? view_->viewToCanvas(view) : view; });
  for (auto& task : takeMainThreadTasks()) task();

  actions_.step(dt);
  scheduler_.runUpdates(dt);
  scheduler_.fireTimers(dt);

  if (transition_) {
    transition_->advance(dt);
    if (transition_->finished()) endTransition();
  }

  if (renderEveryFrame_) renderNow();
  actions_.endFrame();
  scheduler_.endFrame();
  TextureCache::instance().endFrame();
  ReleasePool::instance().drain();
}

void Director::setAnimationInterval(double seconds) {
  interval_ = seconds;
  frameclock::publish(getTime());
}

void Director::advanceFrames(uint64_t frames) {
  for (uint64_t i = 0; i < frames; ++i) stepFrame();
}

void Director::advance(double seconds) {
  if (seconds <= 0) return;
  advanceFrames(uint64_t(std::llround(seconds / interval_)));
}

void Director::renderNow() {
  if (!renderer_) return;
  renderer_->beginFrame();
  if (running_) running_->visit(*renderer_, Affine::identity(), 255);
  renderer_->endFrame();
}

}  // namespace qv
