#pragma once
// Everything game code needs from the engine, in one include.

#include "engine/actions/Animate.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/input/Touch.h"
#include "engine/media/Texture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/director/Application.h"
