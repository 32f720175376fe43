#include "toolkit/ParticleSetup.h"

#include "app/Globals.h"
#include "app/InspectedNodeGlobal.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/services/AudioEngine.h"

using namespace qv;

namespace {

constexpr const char* kToolDefinition = "toolComplete.plist";
constexpr const char* kPhaseDefinition = "PhaseCompleteParticle.plist";
constexpr const char* kToolSound = "particle 1.mp3";
constexpr const char* kPhaseSound = "SFX_fullScreen_Sparcle.mp3";
constexpr int kDressUpLevel = 3;

}  // namespace

// What one burst shows: the sound (null for none), the definition, where, at which z-order, and
// whether the system restarts from its first particle once added.
struct ParticleSetup::Burst {
  const char* sound;
  const char* definition;
  Vec2 position;
  int z;
  bool restart;
};

ParticleSetup* ParticleSetup::create() { return createAutoreleased<ParticleSetup>(); }

namespace {
const bool kInspected = inspectNodeGlobal("phasse_1_parti", phasse_1_parti);
}  // namespace

Scene* ParticleSetup::scene() { return sceneWith<ParticleSetup>(); }

void ParticleSetup::request(bool phaseComplete, Vec2 at, float delay, const char* key, void (ParticleSetup::*fire)()) {
  isPhaseComplete = phaseComplete;
  particlePos = at;
  scheduleOnce([this, fire](float) { (this->*fire)(); }, key, delay);
}

void ParticleSetup::ResetParticle(bool phaseComplete, Vec2 at, float delay) {
  request(phaseComplete, at, delay, "ResetTimer", &ParticleSetup::ResetTimer);
}

void ParticleSetup::ResetParticle1(bool phaseComplete, Vec2 at, float delay) {
  request(phaseComplete, at, delay, "ResetTimer1", &ParticleSetup::ResetTimer1);
}

void ParticleSetup::ResetTimer() {
  if (isPhaseComplete) {
    show({kPhaseSound, kPhaseDefinition, Vec2(POSX * 512, POSY * 384), 10000000, false});
  } else {
    // The dress-up level answers a chosen item with its own sparkle sound.
    show({which_level == kDressUpLevel ? nullptr : kToolSound, kToolDefinition, particlePos, 10000000, true});
  }
}

void ParticleSetup::ResetTimer1() {
  if (isPhaseComplete) {
    AudioEngine::getInstance()->stopAllEffects();
    show({nullptr, kPhaseDefinition, Vec2(POSX * 512, POSY * 384), 100000, false});
  } else {
    show({nullptr, kToolDefinition, particlePos, 10000, true});
  }
}

// A definition that cannot be loaded leaves the burst without particles; its sound still plays.
void ParticleSetup::show(const Burst& burst) {
  if (burst.sound) AudioEngine::getInstance()->playEffect(burst.sound, false);
  ParticleSystem* system = ParticleSystem::create(burst.definition);
  if (!system) {
    logTagged("BURST", "no particles for \"%s\"", burst.definition);
    return;
  }
  system->setScale(POSX, POSY);
  system->setPosition(burst.position);
  addChild(system, burst.z);
  if (burst.restart) system->resetSystem();
}
