#pragma once
// A particle emitter node built from a particle-definition plist. It starts emitting as soon as it is
// created and advances once a frame while it is in the running scene: first it emits (at the
// definition's rate, up to its maximum of living particles) and counts its duration, stopping itself
// when that has passed, then it moves every particle and drops the dead. A system told to remove itself
// when finished leaves its parent at the first update where it is stopped and has no particle left.
//
// Particles live in the node's space but are not carried along when the node moves: each stays where it
// was born in the world. Each is drawn as a square of its size with the definition's texture, tint and
// blend, turned by its rotation.
//
// Spreads come from the system's own generator, so particles never change the game's random draws;
// systems are seeded one after another from a fixed sequence, so a scripted run replays exactly.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/media/Texture.h"
#include "engine/particles/EmitterDefinition.h"
#include "engine/scene/Node.h"

namespace qv {

class ParticleSystem : public Node {
 public:
  // Null when the file cannot be read or holds no particle definition (the file is named in the log).
  static ParticleSystem* create(const std::string& plistFile);
  static ParticleSystem* createWithDefinition(const EmitterDefinition& definition);
  bool init(const std::string& plistFile);
  bool init(const EmitterDefinition& definition);

  // Starts over: no particles, emission on, the duration counted from now.
  void resetSystem();
  // Ends emission; living particles run their course.
  void stopSystem();
  bool isActive() const { return active_; }
  void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
  bool isAutoRemoveOnFinish() const { return autoRemove_; }

  size_t getParticleCount() const { return particles_.size(); }
  const EmitterDefinition& getDefinition() const { return definition_; }
  float getDuration() const { return definition_.duration; }
  Texture* getTexture() const { return texture_.get(); }
  BlendFunc getBlendFunc() const { return definition_.blend; }
  // Replaces the generator's seed, for exact replays of one system.
  void setSeed(uint64_t seed) { random_ = seed; }

  // Where each living particle is drawn, in node space.
  std::vector<Vec2> particlePositions() const;

  void onEnter() override;
  void update(float dt) override;
  void draw(Renderer& renderer, const Affine& transform, uint8_t opacity) override;

 private:
  struct Particle {
    Vec2 pos;       // relative to the node origin at birth
    Vec2 born;      // the node origin at birth, in world space
    Vec2 velocity;  // gravity mode
    float radialAcceleration, tangentialAcceleration;
    float angle, degreesPerSecond, radius, radiusDelta;  // radius mode
    Color4F color, colorDelta;
    float size, sizeDelta;
    float rotation, rotationDelta;
    float timeToLive;
  };

  float random11();  // uniform in [-1, 1]
  void emit(Vec2 worldOrigin);
  void step(Particle& p, float dt) const;
  Vec2 drawnPosition(const Particle& p, const Affine& worldToNode) const;

  EmitterDefinition definition_;
  RefPtr<Texture> texture_;
  std::vector<Particle> particles_;
  bool active_ = true;
  bool autoRemove_ = false;
  float elapsed_ = 0;
  float emitCounter_ = 0;
  uint64_t random_ = 0;
};

}  // namespace qv
