#pragma once
// Small scale and move effects for any node. The jelly and pulse effects start from the node's scale
// at the moment of the call, so calling one while another still runs compounds the distortion.

#include "engine/Engine.h"

// Tags of the effects' actions, for callers that look them up or stop them.
inline constexpr int kScaleInOutTag = 5556;
inline constexpr int kTapEffectTag = 555;
inline constexpr int kToolBackTag = 5555;

// Squash, stretch and back in 0.6 s; once, or practically forever when `endless`.
void JellyEffect(qv::Node* node, bool endless);
// The same squash, stretch and back, `times` times.
void JellyEffect_three(qv::Node* node, int times);
// Pulse up to 1.1 of the layout scale and back, once.
void ScaleInOutEffectOnce(qv::Node* node);
// The same pulse, forever.
void ScaleInOutEffect(qv::Node* node);
// After `delay`, pulse 0.1 above the current scale and back, practically forever; does nothing while
// an action tagged kScaleInOutTag runs on the node.
void ScaleInOutEffect(qv::Node* node, float delay);
// A springy pulse up to 1.1 of the layout scale and back.
void TapEffect(qv::Node* node);
// A springy one-second move back to where the tool rests.
void ToolBackToPositionEffect(qv::Node* node, qv::Vec2 point);
