/*
 * Turns an emitter definition into moving, textured squares. Setup stores the definition, fetches
 * its texture and picks a seed; after that update drives everything, calling emit to append new
 * particles and step to advance living ones. emit makes all random draws for a particle at birth
 * and turns start and end values into per-second deltas, so step needs no randomness. The order of
 * those draws is part of the replayed result: adding, dropping or moving one changes every later
 * particle. Positions are stored as a birth point in the world plus an offset, and joined only
 * when drawn or queried.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/PortableMath.h"
#include "engine/render/Renderer.h"
#include "engine/services/PropertyList.h"

namespace qv {
namespace {

constexpr float kRadians = std::numbers::pi_v<float> / 180;

// The seed depends on how many systems were set up before this one, so replays need systems to be
// created in the same order.
uint64_t nextSeed() {
  static uint64_t systems = 0;
  return 0x51A7E5EEDull + ++systems;
}

// Adding 0.5 before the cast rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
uint8_t channel(float value) { return uint8_t(std::clamp(value, 0.f, 1.f) * 255 + 0.5f); }

Color4F clamp01(Color4F c) {
  return {std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f), std::clamp(c.a, 0.f, 1.f)};
}

// A texture named beside a plist that was given with a directory is looked for there first.
std::string textureBeside(const std::string& plistFile, const std::string& texture) {
  const std::string dir = std::filesystem::path(plistFile).parent_path().string();
  if (!dir.empty() && !texture.empty() && files::resolveAsset(dir + '/' + texture)) return dir + '/' + texture;
  return texture;
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
  return createAutoreleased<ParticleSystem>(plistFile);
}

ParticleSystem* ParticleSystem::createWithDefinition(const EmitterDefinition& definition) {
  return createAutoreleased<ParticleSystem>(definition);
}

bool ParticleSystem::init(const std::string& plistFile) {
  const std::optional<PlistValue> plist = loadDictionary(plistFile);
  // Stands when loadDictionary gives nothing, as fromPlist, which takes the text by reference, is
  // then not called.
  std::string error = "the file cannot be read";
  std::optional<EmitterDefinition> definition = plist ? EmitterDefinition::fromPlist(*plist, error) : std::nullopt;
  if (!definition) {
    logWarning("PARTICLES", "cannot load particle definition %s: %s", plistFile.c_str(), error.c_str());
    return false;
  }
  if (definition->texture.empty()) logTagged("PARTICLES", "%s names no texture; nothing will show", plistFile.c_str());
  definition->texture = textureBeside(plistFile, definition->texture);
  return init(*definition);
}

bool ParticleSystem::init(const EmitterDefinition& definition) {
  definition_ = definition;
  if (!definition_.texture.empty()) texture_ = TextureCache::instance().addImage(definition_.texture);
  // update never lets the list grow past maxParticles, so this one allocation lasts and emitting
  // does not move the particles.
  particles_.reserve(size_t(definition_.maxParticles));
  random_ = nextSeed();
  return true;
}

// The generator is not reseeded, so a second run draws different particles unless setSeed is
// called as well.
void ParticleSystem::resetSystem() {
  active_ = true;
  elapsed_ = 0;
  emitCounter_ = 0;
  particles_.clear();
}

void ParticleSystem::stopSystem() {
  active_ = false;
  emitCounter_ = 0;
}

// Updates are scheduled on entering, so a system taken out of a scene and put back carries on.
void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

// splitmix64, mapped onto [-1, 1].
float ParticleSystem::random11() {
  // Only this sum is kept as state; the mixing below works on a copy.
  uint64_t z = (random_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 24 bits fit a float exactly: 0 gives -1, and 16777215 / 8388608 - 1 falls just short
  // of 1.
  return float(z >> 40) / float(1 << 23) - 1;
}

void ParticleSystem::emit(Vec2 worldOrigin) {
  const EmitterDefinition& d = definition_;
  Particle p{};
  p.born = worldOrigin;
  p.timeToLive = std::max(0.f, d.life + d.lifeVariance * random11());
  // Keeps the divisions below finite for a zero lifetime. The huge deltas that result are never
  // applied, since update drops such a particle before its first step.
  const float life = std::max(p.timeToLive, 1e-6f);
  // Braces fix the order of the draws, so every build replays the same particles.
  p.pos = d.sourcePosition + Vec2{d.sourcePositionVariance.x * random11(), d.sourcePositionVariance.y * random11()};

  auto spread = [&](Color4F mean, Color4F variance) {
    return clamp01({mean.r + variance.r * random11(), mean.g + variance.g * random11(),
                    mean.b + variance.b * random11(), mean.a + variance.a * random11()});
  };
  p.color = spread(d.startColor, d.startColorVariance);
  const Color4F end = spread(d.finishColor, d.finishColorVariance);
  // Change per second: red going from 1 to 0 over 2 seconds gives -0.5. Both ends are clamped
  // first, so the fade stays within 0..1 apart from rounding.
  p.colorDelta = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                  (end.a - p.color.a) / life};

  p.size = std::max(0.f, d.startSize + d.startSizeVariance * random11());
  // With kSizeOfStart the delta keeps its zero and no random number is drawn, so this choice also
  // shifts the draws that follow.
  if (d.finishSize != EmitterDefinition::kSizeOfStart)
    p.sizeDelta = (std::max(0.f, d.finishSize + d.finishSizeVariance * random11()) - p.size) / life;

  p.rotation = d.rotationStart + d.rotationStartVariance * random11();
  p.rotationDelta = (d.rotationEnd + d.rotationEndVariance * random11() - p.rotation) / life;

  const float angle = (d.angle + d.angleVariance * random11()) * kRadians;
  if (d.mode == EmitterDefinition::Mode::Gravity) {
    const float speed = d.speed + d.speedVariance * random11();
    p.velocity = Vec2(portable::cos(angle), portable::sin(angle)) * speed;
    p.radialAcceleration = d.radialAcceleration + d.radialAccelerationVariance * random11();
    p.tangentialAcceleration = d.tangentialAcceleration + d.tangentialAccelerationVariance * random11();
  } else {
    p.angle = angle;
    p.radius = d.startRadius + d.startRadiusVariance * random11();
    const float finish = d.finishRadius == EmitterDefinition::kSizeOfStart
                             ? p.radius
                             : d.finishRadius + d.finishRadiusVariance * random11();
    p.radiusDelta = (finish - p.radius) / life;
    // Holds radians per second despite its name, because step adds it straight to an angle in
    // radians.
    p.degreesPerSecond = (d.rotatePerSecond + d.rotatePerSecondVariance * random11()) * kRadians;
    // Replaces the position drawn above, whose two random numbers are used up all the same. At
    // angle 0 the particle sits to the left of the source, at a distance of radius.
    p.pos = d.sourcePosition + Vec2(-portable::cos(p.angle), -portable::sin(p.angle)) * p.radius;
  }
  particles_.push_back(p);
}

// Gravity mode pushes a particle away from the node's origin (radial) and around it (tangential).
void ParticleSystem::step(Particle& p, float dt) const {
  if (definition_.mode == EmitterDefinition::Mode::Gravity) {
    const float length = p.pos.length();
    // A particle exactly on the origin has no direction; the test avoids dividing by zero.
    const Vec2 radial = length > 0 ? p.pos / length : Vec2();
    const Vec2 tangential = Vec2(-radial.y, radial.x) * p.tangentialAcceleration;
    // Velocity changes before position, so the new speed already counts in this step. Swapping the
    // two lines would alter every path.
    p.velocity += (radial * p.radialAcceleration + tangential + definition_.gravity) * dt;
    p.pos += p.velocity * dt;
  } else {
    p.angle += p.degreesPerSecond * dt;
    p.radius += p.radiusDelta * dt;
    p.pos = definition_.sourcePosition + Vec2(-portable::cos(p.angle), -portable::sin(p.angle)) * p.radius;
  }
  p.color = {p.color.r + p.colorDelta.r * dt, p.color.g + p.colorDelta.g * dt, p.color.b + p.colorDelta.b * dt,
             p.color.a + p.colorDelta.a * dt};
  p.size = std::max(0.f, p.size + p.sizeDelta * dt);
  p.rotation += p.rotationDelta * dt;
}

// While full, the emission clock stands still, so dying particles are replaced one by one, not in a burst.
void ParticleSystem::update(float dt) {
  if (active_) {
    const float rate = definition_.particlesPerSecond();
    const size_t max = size_t(definition_.maxParticles);
    // A rate of zero must not reach the 1 / rate below.
    if (rate > 0 && particles_.size() < max) {
      emitCounter_ += dt;
      const Vec2 origin = nodeToWorldTransform().apply(Vec2());
      // The remainder carries over: at 10 per second a counter of 0.25 emits two particles and
      // keeps about 0.05, so the rate holds at any frame length.
      while (particles_.size() < max && emitCounter_ >= 1 / rate) {
        emit(origin);
        emitCounter_ -= 1 / rate;
      }
    }
    elapsed_ += dt;
    // A negative duration never ends. The check follows emission, so a duration of 0 still emits
    // during one update.
    if (definition_.duration >= 0 && elapsed_ >= definition_.duration) stopSystem();
  }
  // One pass ages, drops and moves. Particles emitted just above also age by the full dt, so one
  // living no longer than that is never drawn.
  std::erase_if(particles_, [&](Particle& p) {
    p.timeToLive -= dt;
    if (p.timeToLive <= 0) return true;
    step(p, dt);
    return false;
  });
  // Stays last, since leaving the parent may release this node.
  if (autoRemove_ && !active_ && particles_.empty() && getParent()) removeFromParent();
}

// Mapping the birth point back through the node's current transform cancels its movement: born at
// world x 100 with an unturned, unscaled node now at 130, the particle is drawn from -30. The
// offset still follows the node's present rotation and scale.
Vec2 ParticleSystem::drawnPosition(const Particle& p, const Affine& worldToNode) const {
  return worldToNode.apply(p.born) + p.pos;
}

std::vector<Vec2> ParticleSystem::particlePositions() const {
  const Affine toNode = worldToNodeTransform();
  std::vector<Vec2> out;
  out.reserve(particles_.size());
  for (const Particle& p : particles_) out.push_back(drawnPosition(p, toNode));
  return out;
}

void ParticleSystem::draw(Renderer& renderer, const Affine& transform, uint8_t opacity) {
  if (!texture_ || particles_.empty()) return;
  const Affine toNode = worldToNodeTransform();
  const float w = float(texture_->width()), h = float(texture_->height());
  for (const Particle& p : particles_) {
    const Vec2 at = drawnPosition(p, toNode);
    const float cs = portable::cos(p.rotation * kRadians), sn = portable::sin(p.rotation * kRadians);
    // Separate factors make a square of any texture: size 32 with a 64x16 texture gives 0.5 and 2.
    const float sx = p.size / w, sy = p.size / h;
    // The texture scaled to the particle's square, turned clockwise, its centre on the particle.
    Affine local{cs * sx, -sn * sx, sn * sy, cs * sy, 0, 0};
    // Puts the texture's middle (w/2, h/2) on the particle: unrotated at size 32, this shifts by
    // -16.
    local.tx = at.x - (local.a * w + local.c * h) / 2;
    local.ty = at.y - (local.b * w + local.d * h) / 2;
    const Color4B tint{channel(p.color.r), channel(p.color.g), channel(p.color.b),
                       channel(p.color.a * float(opacity) / 255)};
    renderer.drawTexture(*texture_, transform * local, tint, definition_.blend, ColorMask::all(), false, false);
  }
}

}  // namespace qv
