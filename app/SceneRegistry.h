#pragma once
// The screens by name. Each screen adds itself from its own source, so a screen reaches another by its
// name and no folder of screens includes another to get there. Levels are screens with a number as well
// (which_level counts them); the level count is the number of levels registered.
//
//   const bool kRegistered = registerScene("Main_Screen", &Main_Screen::scene);
//   const bool kRegistered = registerLevel(1, "Spa_View", &Spa_View::scene);

#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"

using SceneFactory = qv::Scene* (*)();

// A name or number registered twice is a programming error: it is logged and the first one stays.
bool registerScene(const std::string& name, SceneFactory make);
bool registerLevel(int number, const std::string& name, SceneFactory make);

// A new scene of the named screen; null, logged, when no screen has that name. Null too when the screen
// cannot be built.
qv::Scene* sceneNamed(std::string_view name);
// A new scene of level `level` (1 to levelCount()); null for any other number or when it cannot be built.
qv::Scene* levelScene(int level);
// Levels are numbered 1 to this without a gap.
int levelCount();
// Every registered screen name, in name order.
std::vector<std::string> sceneNames();
