/*
 * Turns property dictionaries into emitter definitions and compares the resulting fields, some
 * from plist files in the test data and some built in place. The read helper carries a dictionary
 * through fromPlist and hands back the definition. The log capture is shared by the whole program,
 * so a test that looks at log lines clears it before the read it is about.
 */
#include "engine/particles/EmitterDefinition.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/services/PropertyList.h"

namespace qv {
namespace {

std::string particleFile(const std::string& name) { return std::string(QV_TEST_DATA_DIR) + "/particles/" + name; }

// A refused dictionary is recorded as a failure with its error text, and a default definition is
// returned so that the caller's field checks can still run.
EmitterDefinition read(const PlistValue& plist) {
  std::string error;
  auto d = EmitterDefinition::fromPlist(plist, error);
  EXPECT_TRUE(d) << error;
  return d.value_or(EmitterDefinition());
}

TEST(EmitterDefinition, ReadsTheUsualKeys) {
  const EmitterDefinition d = read(*loadDictionary(particleFile("burst.plist")));
  EXPECT_EQ(d.mode, EmitterDefinition::Mode::Gravity);
  EXPECT_FLOAT_EQ(d.duration, 0.5f);
  EXPECT_EQ(d.maxParticles, 100);
  EXPECT_FLOAT_EQ(d.life, 0.25f);
  EXPECT_FLOAT_EQ(d.speed, 100);
  EXPECT_EQ(d.gravity, Vec2(3, -50));
  EXPECT_EQ(d.sourcePositionVariance, Vec2(10, 0));
  EXPECT_FLOAT_EQ(d.startSize, 16);
  // The finish size is a marker meaning the start size, not a length to be used as it stands.
  EXPECT_FLOAT_EQ(d.finishSize, EmitterDefinition::kSizeOfStart);
  EXPECT_FLOAT_EQ(d.rotationStart, 90);
  EXPECT_EQ(d.startColor, (Color4F{1, 0.5f, 0.25f, 1}));
  EXPECT_EQ(d.finishColor.a, 0);
  EXPECT_EQ(d.blend, BlendFunc::alphaBlend());
  EXPECT_EQ(d.texture, "dot.png");
}

// The burst's 100 particles living 0.25 s would need 400 a second, so its 20 shows that a stated
// rate wins. The steady file falls back on 30 particles over 1 s, which is 30. With no life that
// division has no answer, and the rate is 0.
TEST(EmitterDefinition, RateIsStatedOrKeepsTheMaximumAlive) {
  EXPECT_FLOAT_EQ(read(*loadDictionary(particleFile("burst.plist"))).particlesPerSecond(), 20);
  EXPECT_FLOAT_EQ(read(*loadDictionary(particleFile("steady.plist"))).particlesPerSecond(), 30);
  EXPECT_FLOAT_EQ(read(PlistValue::Dictionary{{"maxParticles", 10}}).particlesPerSecond(), 0);  // no life
}

// Plists write the factors as decimal OpenGL numbers, such as 770 for source alpha. The hex 0x301
// is 769, one minus source colour.
TEST(EmitterDefinition, BlendFactorsAreGlEnums) {
  struct Case {
    int src, dst;
    BlendFunc expected;
  } cases[] = {
      {770, 1, BlendFunc::additive()},
      {770, 771, BlendFunc::alphaBlend()},
      {1, 771, BlendFunc::premultiplied()},
      {0, 771, BlendFunc::eraser()},
      {774, 0x301, {BlendFactor::DstColor, BlendFactor::OneMinusSrcColor}},
  };
  for (const Case& c : cases) {
    const PlistValue plist(
        PlistValue::Dictionary{{"maxParticles", 1}, {"blendFuncSource", c.src}, {"blendFuncDestination", c.dst}});
    EXPECT_EQ(read(plist).blend, c.expected) << c.src << "/" << c.dst;
  }
  logcapture::clear();
  // The destination is left out here, so the result rests on the defaults for both factors.
  const PlistValue odd(PlistValue::Dictionary{{"maxParticles", 1}, {"blendFuncSource", 12345}});
  EXPECT_EQ(read(odd).blend, BlendFunc::additive());
  bool logged = false;
  for (const std::string& line : logcapture::peek()) logged |= line == "PARTICLES: unknown blendFuncSource 12345";
  EXPECT_TRUE(logged);
}

TEST(EmitterDefinition, RadiusModeKeys) {
  const PlistValue plist(PlistValue::Dictionary{
      {"maxParticles", 5}, {"emitterType", 1}, {"maxRadius", 100.0}, {"minRadius", 10.0}, {"rotatePerSecond", 90.0}});
  const EmitterDefinition d = read(plist);
  EXPECT_EQ(d.mode, EmitterDefinition::Mode::Radius);
  EXPECT_FLOAT_EQ(d.startRadius, 100);
  EXPECT_FLOAT_EQ(d.finishRadius, 10);
  EXPECT_FLOAT_EQ(d.rotatePerSecond, 90);
}

// Each row spoils one key and names the field it lands in by a member pointer, so one loop can
// check them all.
TEST(EmitterDefinition, ValuesOutOfBoundsAreClampedAndNonNumbersFallBackWithALogLine) {
  const double nan = std::nan(""), inf = HUGE_VAL;
  struct Case {
    const char* key;
    PlistValue value;
    float EmitterDefinition::* field;
    float expected;
  } cases[] = {
      {"emissionRate", 1e30, &EmitterDefinition::emissionRate, 10000},
      {"particleLifespan", 1e300, &EmitterDefinition::life, 600},
      {"particleLifespan", nan, &EmitterDefinition::life, 0},
      {"startParticleSize", 1e9, &EmitterDefinition::startSize, 4096},
      {"finishParticleSize", -5.0, &EmitterDefinition::finishSize, EmitterDefinition::kSizeOfStart},
      {"speed", -inf, &EmitterDefinition::speed, 0},
      {"angle", nan, &EmitterDefinition::angle, 0},
      {"duration", nan, &EmitterDefinition::duration, EmitterDefinition::kForever},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    logcapture::clear();
    // The maximum is there because a dictionary without one is refused; being in range, it adds no
    // log line of its own.
    const EmitterDefinition d = read(PlistValue::Dictionary{{"maxParticles", 1}, {c.key, c.value}});
    EXPECT_EQ(d.*c.field, c.expected);
    // This has to stop the test on failure, since the next line indexes the first log line.
    ASSERT_EQ(logcapture::peek().size(), 1u);
    EXPECT_NE(logcapture::peek()[0].find(c.key), std::string::npos) << logcapture::peek()[0];
  }

  logcapture::clear();
  const EmitterDefinition huge = read(PlistValue::Dictionary{
      {"maxParticles", int64_t(2000000000)}, {"gravityx", nan}, {"startColorRed", nan}, {"sourcePositiony", 1e300}});
  EXPECT_EQ(huge.maxParticles, 10000);
  EXPECT_EQ(huge.gravity, Vec2(0, 0));
  EXPECT_EQ(huge.startColor.r, EmitterDefinition().startColor.r);
  EXPECT_EQ(huge.sourcePosition.y, 1e6f);
  // One line for each of the four bad keys: bad values in one dictionary are reported separately,
  // not only the first.
  EXPECT_EQ(logcapture::peek().size(), 4u);
}

// The file itself must load, as its dictionary is dereferenced; the refusal comes from fromPlist,
// and its error must name the key.
TEST(EmitterDefinition, ADictionaryWithoutAMaximumIsNoDefinition) {
  std::string error;
  EXPECT_FALSE(EmitterDefinition::fromPlist(*loadDictionary(particleFile("strings.plist")), error));
  EXPECT_NE(error.find("maxParticles"), std::string::npos);
}

}  // namespace
}  // namespace qv
