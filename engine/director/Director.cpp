#include "engine/director/Director.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/base/ReleasePool.h"
#include "engine/director/Transition.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Menu.h"

namespace qv {
namespace {

Director*& instanceSlot() {
  static Director* instance = nullptr;
  return instance;
}

// Tasks posted from other threads outlive any one director, so a poster never races a reset.
struct MainThreadTasks {
  std::mutex mutex;
  std::vector<std::function<void()>> tasks;
};

MainThreadTasks& mainThreadTasks() {
  static MainThreadTasks queue;
  return queue;
}

// Every node of the tree in draw order (parents before children, children by z-order then arrival).
void collectInDrawOrder(Node* node, std::vector<Node*>& out) {
  out.push_back(node);
  for (Node* child : node->getChildren()) collectInDrawOrder(child, out);
}

bool visibleAlongParents(const Node* node) {
  for (const Node* n = node; n; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}

bool acceptsTouches(const Menu* menu) {
  return menu->isRunning() && menu->isTouchEnabled() && menu->isEnabled() && visibleAlongParents(menu);
}

// Topmost first, so the node drawn last is asked first.
std::vector<Node*> topmostFirst(Scene* scene) {
  std::vector<Node*> nodes;
  if (scene) collectInDrawOrder(scene, nodes);
  std::reverse(nodes.begin(), nodes.end());
  return nodes;
}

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

Director::Director() = default;

Director::~Director() {
  fingers_.clear();
  auto end = [](Scene* scene) {
    if (!scene) return;
    if (scene->isRunning()) {
      scene->onExitTransitionDidStart();
      scene->onExit();
    }
    scene->cleanup();
  };
  if (auto* transition = dynamic_cast<TransitionFade*>(running_.get())) {
    end(transition->outScene());
    end(transition->inScene());
  }
  end(running_.get());
  for (auto& s : stack_) end(s.get());
  end(next_.get());
  actions_.clear();
  scheduler_.clear();
  // Scenes are freed while this director still answers their nodes' destructors.
  running_ = nullptr;
  next_ = nullptr;
  stack_.clear();
  ReleasePool::instance().drain();
}

// --- scenes ----------------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
  if (running_ || next_) {
    replaceScene(scene);
    return;
  }
  if (!scene) return;
  if (sceneHook_) sceneHook_(nullptr, scene);
  next_ = scene;
}

void Director::replaceScene(Scene* scene) {
  if (!scene) return;
  if (sceneHook_) {
    auto* transition = dynamic_cast<TransitionFade*>(scene);
    sceneHook_(getCurrentOrPendingScene(), transition ? transition->inScene() : scene);
  }
  next_ = scene;
  keepOutgoing_ = false;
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
  next_ = stack_.back();
  stack_.pop_back();
  keepOutgoing_ = false;
}

Scene* Director::getCurrentOrPendingScene() const {
  if (next_) {
    auto* t = dynamic_cast<TransitionFade*>(next_.get());
    return t ? t->inScene() : next_.get();
  }
  if (auto* t = dynamic_cast<TransitionFade*>(running_.get())) return t->inScene();
  return running_.get();
}

bool Director::isInTransition() const { return dynamic_cast<TransitionFade*>(running_.get()) != nullptr; }

Size Director::getWinSize() const {
  if (!view_) return Size();
  return view_->hasDesignResolution() ? view_->getDesignResolutionSize() : view_->getFrameSize();
}

void Director::setRunning(Scene* scene) {
  running_ = scene;
  if (scene && !scene->isRunning()) scene->onEnter();
}

void Director::applyPendingScene() {
  if (!next_) return;
  RefPtr<Scene> incoming = next_;
  next_ = nullptr;
  const bool keepOld = keepOutgoing_;  // a pushed-over scene waits on the stack, uncleaned
  keepOutgoing_ = false;

  // A change requested during a transition cuts it short: its scene arrives at once.
  if (auto* t = dynamic_cast<TransitionFade*>(running_.get())) {
    RefPtr<Scene> out = t->outScene(), in = t->inScene();
    if (out && out->isRunning()) {
      out->onExit();
      out->cleanup();
    }
    running_ = in;
    if (in) in->onEnterTransitionDidFinish();
  }

  RefPtr<Scene> old = running_;
  fingers_.clear();
  if (auto* t = dynamic_cast<TransitionFade*>(incoming.get())) {
    t->begin(old.get());  // the incoming scene enters now; the old one leaves when the fade ends
    running_ = incoming;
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
  actions_.beginFrame(frames_);
  scheduler_.beginFrame(frames_);

  applyPendingScene();
  deliverInput();
  std::vector<std::function<void()>> tasks;
  {
    MainThreadTasks& queue = mainThreadTasks();
    std::lock_guard lock(queue.mutex);
    tasks.swap(queue.tasks);
  }
  for (auto& task : tasks) task();

  actions_.step(dt);
  scheduler_.runUpdates(dt);
  scheduler_.fireTimers(dt);

  if (auto* t = dynamic_cast<TransitionFade*>(running_.get())) {
    t->advance(dt);
    if (t->finished()) {
      RefPtr<TransitionFade> done(t);
      if (Scene* out = done->outScene(); out && out->isRunning()) {
        out->onExit();
        out->cleanup();
      }
      running_ = done->inScene();
      if (running_) running_->onEnterTransitionDidFinish();
    }
  }

  if (renderEveryFrame_) renderNow();
  actions_.endFrame();
  scheduler_.endFrame();
  ReleasePool::instance().drain();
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

// --- input -----------------------------------------------------------------------------------------

void Director::queueTouches(TouchPhase phase, std::vector<TouchPoint> points) {
  if (!input_.empty() && input_.back().kind == QueuedInput::Kind::Touch && input_.back().phase == phase) {
    auto& set = input_.back().points;
    set.insert(set.end(), points.begin(), points.end());
    return;
  }
  input_.push_back({QueuedInput::Kind::Touch, phase, std::move(points)});
}

void Director::queueBackKey() { input_.push_back({QueuedInput::Kind::Back, TouchPhase::Began, {}}); }

void Director::postToMainThread(std::function<void()> task) {
  MainThreadTasks& queue = mainThreadTasks();
  std::lock_guard lock(queue.mutex);
  queue.tasks.push_back(std::move(task));
}

void Director::deliverInput() {
  std::vector<QueuedInput> queued;
  queued.swap(input_);
  // Nothing reaches a scene while a transition runs, or before there is one.
  if (!running_ || isInTransition()) return;
  for (const QueuedInput& in : queued) {
    if (in.kind == QueuedInput::Kind::Back)
      deliverBack();
    else
      deliverTouches(in.phase, in.points);
  }
}

void Director::deliverTouches(TouchPhase phase, const std::vector<TouchPoint>& points) {
  RefPtr<Scene> scene = running_;
  std::vector<RefPtr<Touch>> forLayers;
  auto findFinger = [this](int id) {
    return std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.touch->getId() == id; });
  };
  const std::vector<Node*> nodes = topmostFirst(scene.get());

  for (const TouchPoint& p : points) {
    const Vec2 at = view_ ? view_->viewToCanvas(p.view) : p.view;
    if (phase == TouchPhase::Began) {
      if (findFinger(p.id) != fingers_.end()) continue;  // that finger is already down
      RefPtr<Touch> touch(new Touch(p.id, at));
      touch->release();
      Finger finger{touch, nullptr, nullptr};
      for (Node* node : nodes) {
        auto* menu = dynamic_cast<Menu*>(node);
        if (!menu || !acceptsTouches(menu)) continue;
        // A menu follows one finger at a time; a second finger on it goes by, as if it were not there.
        const bool tracking = std::any_of(fingers_.begin(), fingers_.end(), [menu](const Finger& f) { return f.menu == menu; });
        if (tracking) continue;
        if (MenuItem* item = menu->itemForTouch(at)) {
          finger.menu = menu;
          finger.item = item;
          item->selected();
          break;
        }
      }
      if (!finger.menu) forLayers.push_back(touch);
      fingers_.push_back(std::move(finger));
      continue;
    }
    auto it = findFinger(p.id);
    if (it == fingers_.end()) continue;
    it->touch->moveTo(at);
    if (it->menu) {
      auto* item = static_cast<MenuItem*>(it->item.get());
      auto* menu = static_cast<Menu*>(it->menu.get());
      const bool onItem = item && menu->itemForTouch(at) == item;
      if (phase == TouchPhase::Moved) {
        if (item && !onItem) {  // sliding off cancels the press
          item->unselected();
          it->item = nullptr;
        }
        continue;
      }
      RefPtr<Node> keepItem = it->item, keepMenu = it->menu;
      fingers_.erase(it);
      if (item) {
        item->unselected();
        // A menu switched off, disabled or hidden since the press lets the press go without firing.
        if (phase == TouchPhase::Ended && onItem && acceptsTouches(menu)) item->activate();
      }
      continue;
    }
    forLayers.push_back(it->touch);
    if (phase != TouchPhase::Moved) fingers_.erase(it);
  }

  if (forLayers.empty()) return;
  std::vector<Touch*> set;
  for (auto& t : forLayers) set.push_back(t.get());
  std::vector<RefPtr<Layer>> layers;
  for (Node* node : nodes)
    if (auto* layer = dynamic_cast<Layer*>(node); layer && !dynamic_cast<Menu*>(node) && layer->isTouchEnabled())
      layers.emplace_back(layer);
  for (auto& layer : layers) {
    // A handler may switch another layer off, or take it out of the scene, before its turn.
    if (!layer->isTouchEnabled() || !layer->isRunning()) continue;
    switch (phase) {
      case TouchPhase::Began: layer->onTouchesBegan(set); break;
      case TouchPhase::Moved: layer->onTouchesMoved(set); break;
      case TouchPhase::Ended: layer->onTouchesEnded(set); break;
      case TouchPhase::Cancelled: layer->onTouchesCancelled(set); break;
    }
  }
}

void Director::deliverBack() {
  std::vector<RefPtr<Layer>> layers;
  for (Node* node : topmostFirst(running_.get()))
    if (auto* layer = dynamic_cast<Layer*>(node); layer && layer->isBackKeyEnabled()) layers.emplace_back(layer);
  for (auto& layer : layers)
    if (layer->isBackKeyEnabled() && layer->isRunning()) layer->onBackKey();
}

}  // namespace qv
