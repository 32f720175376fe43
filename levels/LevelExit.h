#pragma once
// Leaving a level with the Back key.

#include "engine/Engine.h"

// Switches the level's Back key and touches off, silences its sound effects and fades to level select
// over 1.5 s.
void backToLevelSelect(qv::Layer* level);
