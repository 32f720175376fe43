#include "engine/particles/EmitterDefinition.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/services/PropertyList.h"

namespace qv {
namespace {

using D = EmitterDefinition;

struct FloatKey {
  const char* key;
  float D::*field;
};

constexpr FloatKey kFloats[] = {
    {"duration", &D::duration},
    {"emissionRate", &D::emissionRate},
    {"particleLifespan", &D::life},
    {"particleLifespanVariance", &D::lifeVariance},
    {"angle", &D::angle},
    {"angleVariance", &D::angleVariance},
    {"startParticleSize", &D::startSize},
    {"startParticleSizeVariance", &D::startSizeVariance},
    {"finishParticleSize", &D::finishSize},
    {"finishParticleSizeVariance", &D::finishSizeVariance},
    {"rotationStart", &D::rotationStart},
    {"rotationStartVariance", &D::rotationStartVariance},
    {"rotationEnd", &D::rotationEnd},
    {"rotationEndVariance", &D::rotationEndVariance},
    {"speed", &D::speed},
    {"speedVariance", &D::speedVariance},
    {"radialAcceleration", &D::radialAcceleration},
    {"radialAccelVariance", &D::radialAccelerationVariance},
    {"tangentialAcceleration", &D::tangentialAcceleration},
    {"tangentialAccelVariance", &D::tangentialAccelerationVariance},
    {"maxRadius", &D::startRadius},
    {"maxRadiusVariance", &D::startRadiusVariance},
    {"minRadius", &D::finishRadius},
    {"minRadiusVariance", &D::finishRadiusVariance},
    {"rotatePerSecond", &D::rotatePerSecond},
    {"rotatePerSecondVariance", &D::rotatePerSecondVariance},
};

struct PointKey {
  const char* prefix;  // followed by "x" and "y"
  Vec2 D::*field;
};

constexpr PointKey kPoints[] = {
    {"sourcePosition", &D::sourcePosition},
    {"sourcePositionVariance", &D::sourcePositionVariance},
    {"gravity", &D::gravity},
};

struct ColorKey {
  const char* prefix;  // followed by "Red", "Green", "Blue" and "Alpha"
  Color4F D::*field;
};

constexpr ColorKey kColors[] = {
    {"startColor", &D::startColor},
    {"startColorVariance", &D::startColorVariance},
    {"finishColor", &D::finishColor},
    {"finishColorVariance", &D::finishColorVariance},
};

struct GlFactor {
  int64_t gl;
  BlendFactor factor;
};

constexpr GlFactor kFactors[] = {
    {0, BlendFactor::Zero},
    {1, BlendFactor::One},
    {0x300, BlendFactor::SrcColor},
    {0x301, BlendFactor::OneMinusSrcColor},
    {0x302, BlendFactor::SrcAlpha},
    {0x303, BlendFactor::OneMinusSrcAlpha},
    {0x304, BlendFactor::DstAlpha},
    {0x305, BlendFactor::OneMinusDstAlpha},
    {0x306, BlendFactor::DstColor},
    {0x307, BlendFactor::OneMinusDstColor},
};

// An unknown factor keeps the default, so the particles still show.
BlendFactor factor(const PlistValue& plist, const char* key, BlendFactor fallback) {
  const PlistValue* v = plist.find(key);
  if (!v) return fallback;
  for (const GlFactor& f : kFactors)
    if (f.gl == v->asInt(-1)) return f.factor;
  logTagged("PARTICLES", "unknown %s %lld", key, static_cast<long long>(v->asInt(-1)));
  return fallback;
}

}  // namespace

float EmitterDefinition::particlesPerSecond() const {
  if (emissionRate > 0) return emissionRate;
  return life > 0 ? float(maxParticles) / life : 0;
}

std::optional<EmitterDefinition> EmitterDefinition::fromPlist(const PlistValue& plist, std::string& error) {
  if (!plist.find("maxParticles")) {
    error = "no maxParticles: not a particle definition";
    return std::nullopt;
  }
  D d;
  d.maxParticles = int(std::max<int64_t>(0, plist.intFor("maxParticles")));
  d.mode = plist.intFor("emitterType") == 1 ? Mode::Radius : Mode::Gravity;
  for (const FloatKey& k : kFloats) d.*k.field = plist.floatFor(k.key, d.*k.field);
  for (const PointKey& k : kPoints) {
    const std::string prefix = k.prefix;
    d.*k.field = {plist.floatFor(prefix + "x"), plist.floatFor(prefix + "y")};
  }
  for (const ColorKey& k : kColors) {
    const std::string prefix = k.prefix;
    Color4F& c = d.*k.field;
    c = {plist.floatFor(prefix + "Red", c.r), plist.floatFor(prefix + "Green", c.g),
         plist.floatFor(prefix + "Blue", c.b), plist.floatFor(prefix + "Alpha", c.a)};
  }
  d.blend = {factor(plist, "blendFuncSource", d.blend.src), factor(plist, "blendFuncDestination", d.blend.dst)};
  d.texture = plist.stringFor("textureFileName");
  return d;
}

}  // namespace qv
