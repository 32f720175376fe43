#pragma once
// Screen changes of the front end and the levels, and the texture drop that goes with some of them.

#include "engine/Engine.h"

// Replaces the running scene with `scene` through a round fade; a scene that failed to build is
// logged and the running scene stays.
void replaceWithRoundFade(float duration, qv::Scene* scene);
// Replaces the running scene with `scene` at once, with the same failure rule.
void replaceWithoutTransition(qv::Scene* scene);
// Lets go of every cached texture, so the next screen loads only what it shows.
void dropCachedTextures();
