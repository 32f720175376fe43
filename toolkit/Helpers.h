#pragma once
// The free helpers screens share, in one include: sound cues, node effects, node builders, stored
// counters and the loading overlay.

#include "toolkit/Counters.h"
#include "toolkit/LoadingScreen.h"
#include "toolkit/NodeBuilders.h"
#include "toolkit/NodeEffects.h"
#include "toolkit/Sounds.h"
