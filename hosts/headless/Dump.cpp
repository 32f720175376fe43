/*
 * Turns the live engine state into JSON by reading the Director and the inspector registry on
 * demand, with nothing kept here between calls. dumpState starts at the running scene, and
 * dumpNode recurses from there, nesting each subtree under its parent's "children". The registered
 * globals are then evaluated through their getters, the services add their own keys to the same
 * object, and the captured log is taken last.
 */
#include "hosts/headless/Dump.h"

#include "engine/Engine.h"
#include "engine/base/Inspector.h"
#include "engine/services/ServicesDump.h"

namespace quavelle {
namespace {

using nlohmann::json;

json rect(const qv::Rect& r) { return {r.origin.x, r.origin.y, r.size.width, r.size.height}; }
json point(qv::Vec2 p) { return {p.x, p.y}; }

json inspectValue(const qv::inspect::Value& v) {
  // The lambda is instantiated for every alternative of the variant, and the declared json return
  // type gives them the one common type std::visit needs. An unset value becomes null, and a Size
  // becomes a two-number array.
  return std::visit(
      [](const auto& x) -> json {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::monostate>)
          return nullptr;
        else if constexpr (std::is_same_v<T, qv::Size>)
          return json{x.width, x.height};
        else
          return json(x);
      },
      v);
}

}  // namespace

json dumpNode(const qv::Node& node) {
  json j;
  j["class"] = node.className();
  j["name"] = node.getName();
  if (auto* sprite = dynamic_cast<const qv::Sprite*>(&node)) j["image"] = sprite->getImageName();
  if (auto* label = dynamic_cast<const qv::Label*>(&node)) j["text"] = label->getString();
  j["tag"] = node.getTag();
  j["z"] = node.getLocalZOrder();
  j["pos"] = point(node.getPosition());
  j["anchor"] = point(node.getAnchorPoint());
  j["size"] = {node.getContentSize().width, node.getContentSize().height};
  j["box"] = rect(node.getBoundingBox());
  const qv::Size s = node.getContentSize();
  // Starts from the node's own rectangle: a 100 by 50 node is transformed from (0, 0, 100, 50).
  j["world"] = rect(node.nodeToWorldTransform().applyToRect(qv::Rect(0, 0, s.width, s.height)));
  j["scale"] = {node.getScaleX(), node.getScaleY()};
  j["rot"] = node.getRotation();
  j["opacity"] = node.getOpacity();
  j["visible"] = node.isVisible();
  j["actions"] = node.getNumberOfRunningActions();
  if (auto* layer = dynamic_cast<const qv::Layer*>(&node)) {
    j["touch"] = layer->isTouchEnabled();
    j["back"] = layer->isBackKeyEnabled();
  }
  if (auto* item = dynamic_cast<const qv::MenuItem*>(&node)) j["enabled"] = item->isEnabled();
  // Made an array up front, so a leaf has [] rather than null.
  json children = json::array();
  // A transition shows the scene it leads to as its child.
  if (auto* t = dynamic_cast<const qv::TransitionFade*>(&node); t && t->inScene())
    children.push_back(dumpNode(*t->inScene()));
  for (const qv::Node* child : node.getChildren()) children.push_back(dumpNode(*child));
  j["children"] = std::move(children);
  return j;
}

json dumpState() {
  qv::Director* d = qv::Director::getInstance();
  json dump;
  dump["time"] = d->getTime();
  dump["frame"] = d->getTotalFrames();
  dump["scene"] = d->getRunningScene() ? dumpNode(*d->getRunningScene()) : json(nullptr);
  json globals = json::object();
  for (const auto& [name, getter] : qv::inspect::globals()) globals[name] = inspectValue(getter());
  dump["globals"] = std::move(globals);
  qv::services::fillDump(dump);
  // Lines logged by the getters or services above still make it into this dump.
  dump["log"] = qv::logcapture::take();
  return dump;
}

}  // namespace quavelle
