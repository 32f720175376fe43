#pragma once
// The one shape every panel button animates with: it flattens while turning half a circle, springs
// back to its end scale with three small hops while turning another half, and ends upright.

#include "engine/Engine.h"

struct Flip {
  float turn = 180;         // degrees of each half turn: +180 or -180
  float endScale = 1;       // uniform scale the button ends at
  float leadingDelay = 0;   // seconds before the flip starts
  float trailingDelay = 0;  // seconds the action keeps running after it (a tap guard)
};

// Runs the flip on `item` and returns the action.
qv::Action* runFlip(qv::Node* item, const Flip& flip);
