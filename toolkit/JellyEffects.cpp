/*
 * Composes scale, rotation and jump actions into one sequence per effect and runs it on the node.
 * Apart from the endless jump, each public function picks a square or circle closing step and
 * hands it to a shared builder, which puts it last so the node ends at rest.
 */
#include "toolkit/JellyEffects.h"

#include "app/Globals.h"

using namespace qv;

namespace {

// The rest scales of the two families.
ScaleTo* toSquareRest(float t) { return ScaleTo::create(t, POSX, POSY); }
ScaleTo* toCircleRest(float t) { return ScaleTo::create(t, POSXY); }

// Lasts u + 3t when rest also takes t: t = 0.1 and u = 0.5 give 0.8 s.
void bounce(Node* node, float t, float u, ScaleTo* rest) {
  node->runAction(Sequence::create(DelayTime::create(u), ScaleTo::create(t, POSX * 1.2f, POSY * 0.9f),
                                   ScaleTo::create(t, POSX * 0.85f, POSY), rest));
}

// The back ease overshoots the rest scale before settling, so the spring needs no extra step.
void smart(Node* node, float u, ScaleTo* rest) {
  node->runAction(Sequence::create(ScaleTo::create(u, POSX, POSY * 0.4f), EaseBackOut::create(rest)));
}

// Goes tall, wide, tall between first and rest.
void shake(Node* node, float t, ScaleTo* first, ScaleTo* rest) {
  node->runAction(Sequence::create(first, ScaleTo::create(t, POSX, POSY * 1.2f), ScaleTo::create(t, POSX * 1.2f, POSY),
                                   ScaleTo::create(t, POSX, POSY * 1.2f), rest));
}

// The jump's zero offset lands the node where it took off, so repeats don't drift.
Spawn* hop(float t, float angle, float sx, float sy) {
  return Spawn::create(JumpBy::create(t, Vec2(0, 0), POSY * 10, 1), RotateTo::create(t, angle),
                       ScaleTo::create(t, sx, sy));
}

}  // namespace

void JellyEffects::BouncingJelly_Square_Menu(MenuItemImage* item, float t, float u) {
  bounce(item, t, u, toSquareRest(t));
}

void JellyEffects::BouncingJelly_Square(Node* node, float t, float u) { bounce(node, t, u, toSquareRest(t)); }
void JellyEffects::BouncingJelly_Circle(Node* node, float t, float u) { bounce(node, t, u, toCircleRest(t)); }
void JellyEffects::SmartJelly_Square(Node* node, float t, float u) { smart(node, u, toSquareRest(t)); }
void JellyEffects::SmartJelly_Circle(Node* node, float t, float u) { smart(node, u, toCircleRest(t)); }

// Starts from a plain 1.2, not a layout multiple.
void JellyEffects::SimpleJelly(Node* node, float t, float) {
  shake(node, t, ScaleTo::create(t, 1.2f), toSquareRest(t));
}

void JellyEffects::ShakingJelly_Square(Node* node, float t, float) {
  shake(node, t, ScaleTo::create(t, POSXY * 1.2f), toSquareRest(t));
}

void JellyEffects::ShakingJelly_Circle(Node* node, float t, float) {
  shake(node, t, ScaleTo::create(t, POSXY * 1.2f), toCircleRest(t));
}

// Both angles are absolute, so the tilt swings between -5 and 5 without building up. No step
// restores the rest pose, so a stopped node keeps its last tilt and scale.
void JellyEffects::Jumping_Circle(Node* node, float t, float u) {
  node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(u), hop(t, -5, POSX, POSY * 1.1f),
                                                         DelayTime::create(0), hop(t, 5, POSX * 1.1f, POSY))));
}
