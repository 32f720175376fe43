/*
 * Turns a plist dictionary into an EmitterDefinition through tables that pair keys with member
 * pointers. fromPlist refuses a dictionary without maxParticles, then walks the tables over a
 * default-constructed definition, so what a member already holds mostly serves as its fallback.
 * Numbers pass through bounded, which replaces or clamps bad values and logs it, so one bad value
 * never rejects the whole file. Blend factors go through their own lookup.
 */
#include "engine/particles/EmitterDefinition.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/services/PropertyList.h"

namespace qv {
namespace {

using D = EmitterDefinition;

// Bounds on what a file may ask for, wide enough for any real effect: a count beyond them would reserve
// gigabytes, and a huge or non-finite value turns every particle into NaN or overflows the float.
constexpr int64_t kMaxParticles = 10000;
constexpr double kMaxRate = 10000;     // particles a second
constexpr double kMaxLife = 600;       // seconds
constexpr double kMaxSize = 4096;      // points
constexpr double kMaxMagnitude = 1e6;  // positions, speeds, accelerations, angles, durations

struct FloatKey {
  const char* key;
  float D::* field;
  double low, high;
};

// Both bounds are inclusive. The low bounds of duration and finishParticleSize are the sentinels
// kForever and kSizeOfStart, so those survive the check; a duration of -5 is clamped to -1 and
// thus also means forever.
constexpr FloatKey kFloats[] = {
    {"duration", &D::duration, -1, kMaxMagnitude},
    {"emissionRate", &D::emissionRate, 0, kMaxRate},
    {"particleLifespan", &D::life, 0, kMaxLife},
    {"particleLifespanVariance", &D::lifeVariance, -kMaxLife, kMaxLife},
    {"angle", &D::angle, -kMaxMagnitude, kMaxMagnitude},
    {"angleVariance", &D::angleVariance, -kMaxMagnitude, kMaxMagnitude},
    {"startParticleSize", &D::startSize, 0, kMaxSize},
    {"startParticleSizeVariance", &D::startSizeVariance, -kMaxSize, kMaxSize},
    {"finishParticleSize", &D::finishSize, D::kSizeOfStart, kMaxSize},
    {"finishParticleSizeVariance", &D::finishSizeVariance, -kMaxSize, kMaxSize},
    {"rotationStart", &D::rotationStart, -kMaxMagnitude, kMaxMagnitude},
    {"rotationStartVariance", &D::rotationStartVariance, -kMaxMagnitude, kMaxMagnitude},
    {"rotationEnd", &D::rotationEnd, -kMaxMagnitude, kMaxMagnitude},
    {"rotationEndVariance", &D::rotationEndVariance, -kMaxMagnitude, kMaxMagnitude},
    {"speed", &D::speed, -kMaxMagnitude, kMaxMagnitude},
    {"speedVariance", &D::speedVariance, -kMaxMagnitude, kMaxMagnitude},
    {"radialAcceleration", &D::radialAcceleration, -kMaxMagnitude, kMaxMagnitude},
    {"radialAccelVariance", &D::radialAccelerationVariance, -kMaxMagnitude, kMaxMagnitude},
    {"tangentialAcceleration", &D::tangentialAcceleration, -kMaxMagnitude, kMaxMagnitude},
    {"tangentialAccelVariance", &D::tangentialAccelerationVariance, -kMaxMagnitude, kMaxMagnitude},
    {"maxRadius", &D::startRadius, -kMaxMagnitude, kMaxMagnitude},
    {"maxRadiusVariance", &D::startRadiusVariance, -kMaxMagnitude, kMaxMagnitude},
    {"minRadius", &D::finishRadius, -kMaxMagnitude, kMaxMagnitude},
    {"minRadiusVariance", &D::finishRadiusVariance, -kMaxMagnitude, kMaxMagnitude},
    {"rotatePerSecond", &D::rotatePerSecond, -kMaxMagnitude, kMaxMagnitude},
    {"rotatePerSecondVariance", &D::rotatePerSecondVariance, -kMaxMagnitude, kMaxMagnitude},
};

// The value under `key` within [low, high]; a value outside is clamped and one that is no finite number
// falls back, each with a log line.
float bounded(const PlistValue& plist, const std::string& key, float fallback, double low, double high) {
  const double v = plist.doubleFor(key, fallback);
  // This has to come before the range test: NaN compares false with both bounds and would slip
  // through it. An infinity also ends here, giving the fallback rather than the nearest bound.
  if (!std::isfinite(v)) {
    logTagged("PARTICLES", "%s is not a finite number; using %g", key.c_str(), double(fallback));
    return fallback;
  }
  if (v < low || v > high) {
    const double clamped = std::clamp(v, low, high);
    logTagged("PARTICLES", "%s %g is out of bounds; using %g", key.c_str(), v, clamped);
    return float(clamped);
  }
  return float(v);
}

struct PointKey {
  const char* prefix;  // followed by "x" and "y"
  Vec2 D::* field;
};

constexpr PointKey kPoints[] = {
    {"sourcePosition", &D::sourcePosition},
    {"sourcePositionVariance", &D::sourcePositionVariance},
    {"gravity", &D::gravity},
};

struct ColorKey {
  const char* prefix;  // followed by "Red", "Green", "Blue" and "Alpha"
  Color4F D::* field;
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

// Files store the blend factors as OpenGL's numeric codes: 770 is 0x302 and gives SrcAlpha, 771 is
// 0x303 and gives OneMinusSrcAlpha.
constexpr GlFactor kFactors[] = {
    {0, BlendFactor::Zero},         {1, BlendFactor::One},
    {0x300, BlendFactor::SrcColor}, {0x301, BlendFactor::OneMinusSrcColor},
    {0x302, BlendFactor::SrcAlpha}, {0x303, BlendFactor::OneMinusSrcAlpha},
    {0x304, BlendFactor::DstAlpha}, {0x305, BlendFactor::OneMinusDstAlpha},
    {0x306, BlendFactor::DstColor}, {0x307, BlendFactor::OneMinusDstColor},
};

// An unknown factor keeps the default, so the particles still show.
BlendFactor factor(const PlistValue& plist, const char* key, BlendFactor fallback) {
  const PlistValue* v = plist.find(key);
  if (!v) return fallback;
  // No row has the code -1, so a value that reads as -1 matches nothing and ends in the log line
  // and the fallback.
  for (const GlFactor& f : kFactors)
    if (f.gl == v->asInt(-1)) return f.factor;
  logTagged("PARTICLES", "unknown %s %lld", key, static_cast<long long>(v->asInt(-1)));
  return fallback;
}

}  // namespace

float EmitterDefinition::particlesPerSecond() const {
  if (emissionRate > 0) return emissionRate;
  // With 100 particles living 2 seconds each, 50 a second keep the count steady. Only the mean
  // life counts, not its variance, and a life of 0 gives 0 instead of a division by zero.
  return life > 0 ? float(maxParticles) / life : 0;
}

std::optional<EmitterDefinition> EmitterDefinition::fromPlist(const PlistValue& plist, std::string& error) {
  if (!plist.find("maxParticles")) {
    error = "no maxParticles: not a particle definition";
    return std::nullopt;
  }
  D d;
  const int64_t max = plist.intFor("maxParticles");
  // Clamped while still 64 bits wide, so a count of 5000000000 becomes 10000 instead of being cut
  // to an unrelated int. Negative counts become 0, which is accepted.
  d.maxParticles = int(std::clamp<int64_t>(max, 0, kMaxParticles));
  if (d.maxParticles != max)
    logTagged("PARTICLES", "maxParticles %lld is out of bounds; using %d", static_cast<long long>(max), d.maxParticles);
  // Any emitterType but 1 means gravity. The mode does not limit what is read below: the fields of
  // both modes are filled in.
  d.mode = plist.intFor("emitterType") == 1 ? Mode::Radius : Mode::Gravity;
  // The member is read as the fallback before it is assigned, so the initialisers in the struct
  // are the defaults here.
  for (const FloatKey& k : kFloats) d.*k.field = bounded(plist, k.key, d.*k.field, k.low, k.high);
  for (const PointKey& k : kPoints) {
    const std::string prefix = k.prefix;
    auto coordinate = [&](const char* axis) { return bounded(plist, prefix + axis, 0, -kMaxMagnitude, kMaxMagnitude); };
    d.*k.field = {coordinate("x"), coordinate("y")};
  }
  for (const ColorKey& k : kColors) {
    const std::string prefix = k.prefix;
    Color4F& c = d.*k.field;
    // One range serves the colours and their variances alike, hence the negative half.
    auto channel = [&](const char* name, float fallback) { return bounded(plist, prefix + name, fallback, -1, 1); };
    // All four channels are computed before the assignment, so each fallback is still the default
    // colour's channel.
    c = {channel("Red", c.r), channel("Green", c.g), channel("Blue", c.b), channel("Alpha", c.a)};
  }
  // Each factor falls back by itself: an unknown source still combines with the destination the
  // file names.
  d.blend = {factor(plist, "blendFuncSource", d.blend.src), factor(plist, "blendFuncDestination", d.blend.dst)};
  d.texture = plist.stringFor("textureFileName");
  return d;
}

}  // namespace qv
