/*
 * Converts a touch's location to node space; a null touch yields a default Vec2.
 */
#include "engine/input/Touch.h"

#include "engine/scene/Node.h"

namespace qv {

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
  return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

}  // namespace qv
