#pragma once
// What a particle-definition plist says: the usual emitter layout. Each value is a mean, and its
// variance the half-width of a uniform spread around it. Angles are degrees counter-clockwise from +x,
// particle rotations degrees clockwise; colours are 0..1.

#include <optional>
#include <string>

#include "engine/base/Types.h"

namespace qv {

class PlistValue;

struct EmitterDefinition {
  enum class Mode { Gravity, Radius };
  static constexpr float kForever = -1;      // a duration that never ends
  static constexpr float kSizeOfStart = -1;  // a finish size (or finish radius) equal to the start's

  Mode mode = Mode::Gravity;
  float duration = kForever;  // seconds of emission
  int maxParticles = 0;
  float emissionRate = 0;  // particles a second; 0 when the file leaves it to be derived
  float life = 0, lifeVariance = 0;
  float angle = 0, angleVariance = 0;
  Vec2 sourcePosition, sourcePositionVariance;  // where particles are born, around the node's origin
  float startSize = 0, startSizeVariance = 0;
  float finishSize = 0, finishSizeVariance = 0;
  Color4F startColor, startColorVariance{0, 0, 0, 0};
  Color4F finishColor, finishColorVariance{0, 0, 0, 0};
  float rotationStart = 0, rotationStartVariance = 0;
  float rotationEnd = 0, rotationEndVariance = 0;
  // Gravity mode: particles thrown at a speed and pulled about.
  float speed = 0, speedVariance = 0;
  Vec2 gravity;
  float radialAcceleration = 0, radialAccelerationVariance = 0;
  float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
  // Radius mode: particles circling the source while their radius goes from start to finish.
  float startRadius = 0, startRadiusVariance = 0;
  float finishRadius = 0, finishRadiusVariance = 0;
  float rotatePerSecond = 0, rotatePerSecondVariance = 0;

  BlendFunc blend = BlendFunc::additive();
  std::string texture;

  // The stated emission rate, or the steady one that keeps maxParticles alive.
  float particlesPerSecond() const;

  // Nothing when the dictionary is no particle definition (it names no maximum of particles); the
  // reason goes to `error`.
  static std::optional<EmitterDefinition> fromPlist(const PlistValue& plist, std::string& error);
};

}  // namespace qv
