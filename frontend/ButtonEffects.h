#pragma once
// The idle wobble of the front end's corner buttons.

#include "engine/Engine.h"

// Practically forever: wait `wait` seconds, swing out by `dx` while turning to `degrees`, swing back
// upright. Both legs take half a second.
qv::Action* wobble(float wait, float dx, float degrees);
