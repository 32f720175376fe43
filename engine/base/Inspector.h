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

// A pointer global reads as its address (0 for null).
using Value = std::variant<int64_t, double, bool, std::string, Size, std::vector<int64_t>>;
using Getter = std::function<Value()>;

// A second registration under the same name replaces the first.
void registerGlobal(const std::string& name, Getter getter);
// In the order they were registered.
const std::vector<std::pair<std::string, Getter>>& globals();

}  // namespace qv::inspect
