#pragma once
// An invisible layer over a level that shows celebration bursts: a small one where a tool or item has
// done its work, a large one over the whole screen when the level is complete. A request fires once
// after its delay; a layer holds at most one pending burst, so a second request before it fires keeps
// the first firing time and only changes the mode and point. Every burst's particle system stays a
// child of the layer until the layer goes with its scene.

#include "engine/Engine.h"

class ParticleSetup : public qv::Layer {
 public:
  static ParticleSetup* create();
  static qv::Scene* scene();

  // Shows a burst after `delay` seconds (on the next frame at the earliest), with its sound.
  void ResetParticle(bool isPhaseComplete, qv::Vec2 at, float delay);
  void ResetTimer();
  // The same without the burst sounds; a level-complete burst silences every playing effect instead.
  void ResetParticle1(bool isPhaseComplete, qv::Vec2 at, float delay);
  void ResetTimer1();

  bool isPhaseComplete = false;
  qv::Vec2 particlePos;

 private:
  struct Burst;
  void request(bool phaseComplete, qv::Vec2 at, float delay, const char* key, void (ParticleSetup::*fire)());
  void show(const Burst& burst);
};
