#include "engine/input/InputRouter.h"

#include <algorithm>

#include "engine/scene/Menu.h"

namespace qv {
namespace {

// Every node of the tree in draw order (parents before children, children by z-order then arrival).
void collectInDrawOrder(Node* node, std::vector<RefPtr<Node>>& out) {
  out.emplace_back(node);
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

// Topmost first, so the node drawn last is asked first. Held, since an item's callback may take nodes out
// of the scene while the rest of the set is still to be delivered.
std::vector<RefPtr<Node>> topmostFirst(Scene* scene) {
  std::vector<RefPtr<Node>> nodes;
  if (scene) collectInDrawOrder(scene, nodes);
  std::reverse(nodes.begin(), nodes.end());
  return nodes;
}

// The set to every touch-enabled layer, topmost first.
void sendToLayers(const std::vector<RefPtr<Node>>& nodes, TouchPhase phase, const std::vector<RefPtr<Touch>>& touches) {
  if (touches.empty()) return;
  std::vector<Touch*> set;
  for (auto& t : touches) set.push_back(t.get());
  std::vector<RefPtr<Layer>> layers;
  for (const RefPtr<Node>& node : nodes)
    if (auto* layer = dynamic_cast<Layer*>(node.get()); layer && !dynamic_cast<Menu*>(layer) && layer->isTouchEnabled())
      layers.emplace_back(layer);
  for (auto& layer : layers) {
    // A handler may switch another layer off, or take it out of the scene, before its turn.
    if (!layer->isTouchEnabled() || !layer->isRunning()) continue;
    switch (phase) {
      case TouchPhase::Began:
        layer->onTouchesBegan(set);
        break;
      case TouchPhase::Moved:
        layer->onTouchesMoved(set);
        break;
      case TouchPhase::Ended:
        layer->onTouchesEnded(set);
        break;
      case TouchPhase::Cancelled:
        layer->onTouchesCancelled(set);
        break;
    }
  }
}

}  // namespace

void InputRouter::queueTouches(TouchPhase phase, std::vector<TouchPoint> points) {
  if (!queued_.empty() && queued_.back().kind == Queued::Kind::Touch && queued_.back().phase == phase) {
    auto& set = queued_.back().points;
    set.insert(set.end(), points.begin(), points.end());
    return;
  }
  queued_.push_back({Queued::Kind::Touch, phase, std::move(points)});
}

void InputRouter::queueBackKey() { queued_.push_back({Queued::Kind::Back, TouchPhase::Began, {}}); }

void InputRouter::deliver(Scene* scene, const std::function<Vec2(Vec2)>& toCanvas) {
  std::vector<Queued> queued;
  queued.swap(queued_);
  if (!scene) return;
  RefPtr<Scene> keep(scene);  // a handler may replace the scene
  for (const Queued& in : queued) {
    if (in.kind == Queued::Kind::Back)
      deliverBack(scene);
    else
      deliverTouches(scene, in.phase, in.points, toCanvas);
  }
}

void InputRouter::deliverTouches(Scene* scene, TouchPhase phase, const std::vector<TouchPoint>& points,
                                 const std::function<Vec2(Vec2)>& toCanvas) {
  if (phase == TouchPhase::Began) letGoOfFingersDownAgain(scene, points);
  std::vector<RefPtr<Touch>> forLayers;
  const std::vector<RefPtr<Node>> nodes = topmostFirst(scene);

  for (const TouchPoint& p : points) {
    const Vec2 at = toCanvas(p.view);
    if (phase == TouchPhase::Began) {
      if (findFinger(p.id) != fingers_.end()) continue;  // named twice in one set: the first counts
      RefPtr<Touch> touch(new Touch(p.id, at));
      touch->release();
      Finger finger{touch, nullptr, nullptr};
      for (const RefPtr<Node>& node : nodes) {
        auto* menu = dynamic_cast<Menu*>(node.get());
        if (!menu || !acceptsTouches(menu)) continue;
        // A menu follows one finger at a time; a second finger on it goes by, as if it were not there.
        const bool tracking =
            std::any_of(fingers_.begin(), fingers_.end(), [menu](const Finger& f) { return f.menu == menu; });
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

  sendToLayers(nodes, phase, forLayers);
}

std::vector<InputRouter::Finger>::iterator InputRouter::findFinger(int id) {
  return std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.touch->getId() == id; });
}

// A screen reports a finger down only once before it lifts, so a finger reported down again lost its lift
// on the way. Its old touch is let go as if cancelled: one lost lift must not cost every later tap of
// that finger.
void InputRouter::letGoOfFingersDownAgain(Scene* scene, const std::vector<TouchPoint>& points) {
  std::vector<RefPtr<Touch>> cancelled;
  for (const TouchPoint& p : points) {
    auto it = findFinger(p.id);
    if (it == fingers_.end()) continue;
    if (!it->menu)
      cancelled.push_back(it->touch);
    else if (it->item)
      static_cast<MenuItem*>(it->item.get())->unselected();
    fingers_.erase(it);
  }
  if (!cancelled.empty()) sendToLayers(topmostFirst(scene), TouchPhase::Cancelled, cancelled);
}

void InputRouter::deliverBack(Scene* scene) {
  std::vector<RefPtr<Layer>> layers;
  for (const RefPtr<Node>& node : topmostFirst(scene))
    if (auto* layer = dynamic_cast<Layer*>(node.get()); layer && layer->isBackKeyEnabled()) layers.emplace_back(layer);
  for (auto& layer : layers)
    if (layer->isBackKeyEnabled() && layer->isRunning()) layer->onBackKey();
}

}  // namespace qv
