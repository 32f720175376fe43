/*
 * Keeps the getters in one function-local table, built on first use, so registration does not
 * depend on static initialisation order.
 */
#include "engine/base/Inspector.h"

namespace qv::inspect {
namespace {

std::vector<std::pair<std::string, Getter>>& table() {
  static std::vector<std::pair<std::string, Getter>> t;
  return t;
}

}  // namespace

void registerGlobal(const std::string& name, Getter getter) {
  for (auto& [n, g] : table())
    if (n == name) {
      // Replacing in place keeps the name's original position.
      g = std::move(getter);
      return;
    }
  table().emplace_back(name, std::move(getter));
}

const std::vector<std::pair<std::string, Getter>>& globals() { return table(); }

}  // namespace qv::inspect
