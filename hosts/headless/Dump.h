#pragma once
// The runner's dump: the running scene's node tree, the game's globals, the services' state and the
// log lines since the last dump, as one JSON object.

#include <nlohmann/json.hpp>

namespace qv {
class Node;
}

namespace quavelle {

nlohmann::json dumpNode(const qv::Node& node);
// Takes the "since the last dump" records (Java calls, HTTP requests, sounds played, log lines).
nlohmann::json dumpState();

}  // namespace quavelle
