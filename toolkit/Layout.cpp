/*
 * Turns table rows into placed sprites and touch points into row indexes. addSprite lets
 * createSprite place and add the node, then applies the rest of the row on top; addSpriteRow
 * repeats that for each point.
 */
#include "toolkit/Layout.h"

#include <cstdio>

#include "app/Globals.h"
#include "toolkit/NodeBuilders.h"

qv::Vec2 units(qv::Vec2 p) { return {POSX * p.x, POSY * p.y}; }

// With POSX 1.5, an x of 101 gives 151.5 as Units, 151 as CutUnits and 101 as Plain. The cut goes
// toward zero, so -151.5 becomes -151.
qv::Vec2 position(Coords how, qv::Vec2 p) {
  switch (how) {
    case Coords::Units:
      return units(p);
    case Coords::CutUnits:
      return {float(int(POSX * p.x)), float(int(POSY * p.y))};
    case Coords::Plain:
      return p;
  }
  return p;
}

// The first snprintf only measures, the second writes. The extra character holds the terminator,
// which pop_back then drops. `pattern` must take exactly one int; a failed or empty result gives
// an empty string.
std::string numberedFile(const char* pattern, int n) {
  const int length = std::snprintf(nullptr, 0, pattern, n);
  if (length <= 0) return {};
  std::string name(size_t(length) + 1, '\0');
  std::snprintf(name.data(), name.size(), pattern, n);
  name.pop_back();
  return name;
}

qv::Sprite* addSprite(qv::Node* parent, const SpriteRow& row) {
  qv::Sprite* sprite = createSprite(parent, row.image, position(row.coords, row.at) + row.shift, row.z);
  sprite->setName(row.name);
  // Layout scaling multiplies what createSprite left on the sprite, while the other two replace
  // it.
  if (row.scaling == Scaling::Uniform)
    sprite->setScale(POSXY * row.scale.x, POSXY * row.scale.y);
  else if (row.scaling == Scaling::Plain)
    sprite->setScale(row.scale.x, row.scale.y);
  else
    sprite->setScale(sprite->getScaleX() * row.scale.x, sprite->getScaleY() * row.scale.y);
  sprite->setTag(row.tag);
  sprite->setAnchorPoint(row.anchor);
  sprite->setRotation(row.rotation);
  sprite->setOpacity(row.opacity);
  sprite->setVisible(row.visible);
  return sprite;
}

std::vector<qv::Sprite*> addSpriteRow(qv::Node* parent, const SpriteRow& like, std::span<const qv::Vec2> points) {
  std::vector<qv::Sprite*> sprites;
  sprites.reserve(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    SpriteRow row = like;
    row.at = points[i];
    qv::Sprite* sprite = addSprite(parent, row);
    // The row holds only a char pointer, so the indexed name is set on the finished sprite.
    sprite->setName(like.name + std::to_string(i));
    sprites.push_back(sprite);
  }
  return sprites;
}

bool hits(const qv::Node* node, qv::Vec2 point) { return node->getBoundingBox().containsPoint(point); }

int firstHit(std::span<const qv::Rect> boxes, qv::Vec2 point) {
  for (size_t i = 0; i < boxes.size(); ++i)
    if (boxes[i].containsPoint(point)) return int(i);
  return -1;
}
