#pragma once
// Layout as tables of constants: where a screen's sprites stand and what they
// are called, built by one loop, and which row of a table a touch lands on.
// Positions are read in one of three ways, as the screens give them: in layout
// units (POSX*x, POSY*y), in layout units cut to whole points
// ((int)(POSX*x), (int)(POSY*y)), or as plain design points.

#include <span>
#include <string>
#include <vector>

#include "engine/Engine.h"

// A point written in layout units: (POSX*x, POSY*y).
qv::Vec2 units(qv::Vec2 p);

enum class Coords : uint8_t { Units, CutUnits, Plain };
qv::Vec2 position(Coords how, qv::Vec2 p);

// How a row's scale is read. Layout: (POSX*x, POSY*y) on a layer, as
// createSprite scales, and (x, y) under any other node; Uniform: POSXY times
// the value on both axes; Plain: the value as it is, whatever the parent.
enum class Scaling : uint8_t { Layout, Uniform, Plain };

// One sprite of a layout table. Only name, image and position are needed; the
// rest has the values a freshly made sprite has.
struct SpriteRow {
  const char* name = nullptr;  // the node's name: the field the screen keeps it in
  const char* image;
  qv::Vec2 at;
  int z = 0;
  Coords coords = Coords::Units;
  qv::Vec2 scale = {1, 1};
  Scaling scaling = Scaling::Layout;
  int tag = -1;  // a new node's tag
  qv::Vec2 anchor = {0.5f, 0.5f};
  float rotation = 0;
  uint8_t opacity = 255;
  bool visible = true;
  // Plain design points added to the position once it is read, as in
  // (POSX*269 - 130, POSY*336).
  qv::Vec2 shift = {0, 0};
};

// The file of a numbered series: `pattern`'s "%d" filled with n, as in
// numberedFile("Phs4_Char_Hair%d.png", 11).
std::string numberedFile(const char* pattern, int n);

// Makes, places and adds the sprite of one row.
qv::Sprite* addSprite(qv::Node* parent, const SpriteRow& row);

// Writes a row's `field` and `name` from one mention of the member, so a node
// is always named after the field that keeps it: {QV_FIELD(Spa_View, noseDust),
// ...} stands for {.field = &Spa_View::noseDust, .name = "noseDust", ...}.
#define QV_FIELD(Owner, member) .field = &Owner::member, .name = #member

// A table of sprites bound to the fields of the screen that keeps them, each
// named after its field; a sprite the screen never touches again has no field
// and takes its row's name.
template <class Owner>
struct SpriteField {
  qv::Sprite* Owner::* field = nullptr;
  const char* name = nullptr;
  SpriteRow row;
};
template <class Owner>
void addSprites(Owner* owner, qv::Node* parent, std::span<const SpriteField<Owner>> table) {
  for (const SpriteField<Owner>& f : table) {
    SpriteRow row = f.row;
    if (f.name) row.name = f.name;
    qv::Sprite* sprite = addSprite(parent, row);
    if (f.field) owner->*f.field = sprite;
  }
}

// One sprite per point, all alike but for their place; each is named
// `like.name` followed by its index ("waterDrops0", "waterDrops1", ...).
std::vector<qv::Sprite*> addSpriteRow(qv::Node* parent, const SpriteRow& like, std::span<const qv::Vec2> points);

// Hit tests. A point is tested against each node's bounding box in the parent's
// space, so it must be in that space (a layer's touch converted to node space).
bool hits(const qv::Node* node, qv::Vec2 point);
// The index of the first node whose box holds the point; -1 when none does.
// Null entries never hit.
template <class NodePtr>
int firstHit(std::span<const NodePtr> nodes, qv::Vec2 point) {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i] && hits(nodes[i], point)) return int(i);
  return -1;
}
template <class NodePtr>
int firstHit(const std::vector<NodePtr>& nodes, qv::Vec2 point) {
  return firstHit(std::span<const NodePtr>(nodes), point);
}
// The index of the first box that holds the point; -1 when none does.
int firstHit(std::span<const qv::Rect> boxes, qv::Vec2 point);

// What a tap on one of a screen's fields does, in the order the screen tests
// them; `ready`, when given, must also hold.
template <class Owner, class NodeType = qv::Sprite>
struct TapRow {
  NodeType* Owner::* field;
  void (Owner::*onTap)();
  bool (Owner::*ready)() const = nullptr;
};
// Runs the first row that the point hits and is ready; false when none does.
template <class Owner, class NodeType>
bool tapFirst(Owner* owner, std::span<const TapRow<Owner, NodeType>> rows, qv::Vec2 point) {
  for (const TapRow<Owner, NodeType>& r : rows) {
    const NodeType* node = owner->*r.field;
    if (!node || !hits(node, point) || (r.ready && !(owner->*r.ready)())) continue;
    (owner->*r.onTap)();
    return true;
  }
  return false;
}
// Tests every row in turn and runs each one the point hits and that is ready.
template <class Owner, class NodeType>
void tapEvery(Owner* owner, std::span<const TapRow<Owner, NodeType>> rows, qv::Vec2 point) {
  for (const TapRow<Owner, NodeType>& r : rows) {
    const NodeType* node = owner->*r.field;
    if (node && hits(node, point) && (!r.ready || (owner->*r.ready)())) (owner->*r.onTap)();
  }
}
