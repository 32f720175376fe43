#pragma once
// The four levels by number, as which_level counts them.

#include "engine/Engine.h"

// A new scene of level 1 (Spa), 2 (Make-up), 3 (Dress-up) or 4 (Hidden objects); null for any other
// number or when the level cannot be built.
qv::Scene* levelScene(int level);
