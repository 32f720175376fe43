#include "app/SceneRegistry.h"

#include <map>

namespace {

struct Registry {
  std::map<std::string, SceneFactory, std::less<>> byName;
  std::map<int, std::string> levels;
};

// Built on first use: screens register from their own static initialisers, in no set order.
Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

bool registerScene(const std::string& name, SceneFactory make) {
  if (!make || !registry().byName.emplace(name, make).second) {
    qv::logTagged("SCREEN", "screen \"%s\" is registered twice or without a factory; the first one stays",
                  name.c_str());
    return false;
  }
  return true;
}

bool registerLevel(int number, const std::string& name, SceneFactory make) {
  if (number < 1 || registry().levels.count(number)) {
    qv::logTagged("SCREEN", "level %d (\"%s\") is not a free level number; not registered", number, name.c_str());
    return false;
  }
  if (!registerScene(name, make)) return false;
  registry().levels.emplace(number, name);
  return true;
}

qv::Scene* sceneNamed(std::string_view name) {
  const auto it = registry().byName.find(name);
  if (it == registry().byName.end()) {
    qv::logTagged("SCREEN", "no screen named \"%.*s\"", int(name.size()), name.data());
    return nullptr;
  }
  return it->second();
}

qv::Scene* levelScene(int level) {
  if (level < 1 || level > levelCount()) return nullptr;
  return sceneNamed(registry().levels.at(level));
}

int levelCount() {
  // Counted up to the first gap, so a level is never reached past a missing one.
  int count = 0;
  while (registry().levels.count(count + 1)) ++count;
  return count;
}

std::vector<std::string> sceneNames() {
  std::vector<std::string> names;
  for (const auto& [name, make] : registry().byName) names.push_back(name);
  return names;
}
