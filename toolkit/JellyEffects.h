#pragma once
// Springy squash-and-stretch effects for touched buttons, icons and thumbnails. Every scale is an
// absolute target in the layout units, read when the effect is built: the Square effects end at
// (POSX, POSY), the Circle effects at the uniform POSXY. An effect runs beside whatever the node is
// already running; Jumping_Circle runs until the node's actions are stopped.

#include "engine/Engine.h"

class JellyEffects {
 public:
  // t: length of each of the three scale steps; u: delay before the first.
  static void BouncingJelly_Square_Menu(qv::MenuItemImage* item, float t, float u);
  static void BouncingJelly_Square(qv::Node* node, float t, float u);
  static void BouncingJelly_Circle(qv::Node* node, float t, float u);
  // t: length of the spring back; u: length of the squash.
  static void SmartJelly_Square(qv::Node* node, float t, float u);
  static void SmartJelly_Circle(qv::Node* node, float t, float u);
  // t: length of each of the five scale steps; u is not used.
  static void SimpleJelly(qv::Node* node, float t, float u);
  static void ShakingJelly_Square(qv::Node* node, float t, float u);
  static void ShakingJelly_Circle(qv::Node* node, float t, float u);
  // t: length of each jump; u: pause before each pair of jumps.
  static void Jumping_Circle(qv::Node* node, float t, float u);
};
