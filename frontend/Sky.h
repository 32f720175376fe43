#pragma once
// The sky behind the title screen and level select: drifting particles and three clouds that cross
// the screen from the right, each on its own slower cycle.

#include <array>

#include "engine/Engine.h"
#include "engine/particles/ParticleSystem.h"

struct Sky {
  qv::ParticleSystem* particles = nullptr;  // none when the particle definition cannot be loaded
  std::array<qv::Sprite*, 3> clouds{};
  std::array<qv::Vec2, 3> cloudStarts{};
};

// Adds the sky particles and the clouds to `layer`, clouds already drifting.
Sky addSky(qv::Layer* layer);
