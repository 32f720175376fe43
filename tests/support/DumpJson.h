#pragma once
// Looking things up in the runner's dumps.

#include <nlohmann/json.hpp>

#include <string>

namespace qvtest {

// The first node, depth first, whose `key` field equals `value`; null when there is none.
inline nlohmann::json findNode(const nlohmann::json& node, const std::string& key, const std::string& value) {
  if (node.is_null()) return nullptr;
  if (node.value(key, "") == value) return node;
  for (const auto& child : node.value("children", nlohmann::json::array()))
    if (auto found = findNode(child, key, value); !found.is_null()) return found;
  return nullptr;
}

// The class of the running screen: the first layer of the dumped scene ("" when there is none).
inline std::string screenClass(const nlohmann::json& dump) {
  if (dump.is_null()) return "";
  const auto& children = dump["scene"]["children"];
  return children.empty() ? "" : children[0].value("class", "");
}

}  // namespace qvtest
