#pragma once
// Named values the game exposes to inspection tools (the runner's dump), without those tools knowing
// the game: each global registers a getter once, at start-up.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/Types.h"

namespace qv::inspect {

// std::monostate is null. A pointer global reads as what it points at (a node's name), never as an
// address, so that a seeded run's dumps reproduce.
using Value = std::variant<std::monostate, int64_t, double, bool, std::string, Size, std::vector<int64_t>>;
using Getter = std::function<Value()>;

// A second registration under the same name replaces the first.
void registerGlobal(const std::string& name, Getter getter);
// In the order they were registered.
const std::vector<std::pair<std::string, Getter>>& globals();

}  // namespace qv::inspect
