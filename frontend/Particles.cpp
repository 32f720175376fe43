/*
 * Loads a particle system and attaches it only on success, so callers must accept null.
 */
#include "frontend/Particles.h"

qv::ParticleSystem* addParticles(qv::Node* parent, const char* plistFile, qv::Vec2 position, int z) {
  qv::ParticleSystem* system = qv::ParticleSystem::create(plistFile);
  if (!system) return nullptr;
  system->setPosition(position);
  parent->addChild(system, z);
  return system;
}
