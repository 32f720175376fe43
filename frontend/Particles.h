#pragma once
// Particle systems the front end puts on its screens.

#include "engine/particles/ParticleSystem.h"

// A system from `plistFile` at `position`, added to `parent` at z-order `z`; none (the file is named in
// the log) when the definition cannot be loaded.
qv::ParticleSystem* addParticles(qv::Node* parent, const char* plistFile, qv::Vec2 position, int z = 0);
