#pragma once
// The services' part of the runner's dump. Each function returns one field; those that report what
// happened "since the last dump" take (and so clear) their records.

#include <nlohmann/json.hpp>

namespace qv::services {

// {"key": value, ...}: every stored key with its value as written (bool, number or string).
nlohmann::json dumpStore();
// {"music": {file, playing, loop, volume}, "effectsVolume", "effects": [{id, file, loop, state}],
//  "played": [files started since the last dump]}.
nlohmann::json dumpAudio();
// [{class, method, signature, args}] for the Java calls since the last dump.
nlohmann::json dumpJava();
// [{method, url, tag}] for the HTTP requests since the last dump.
nlohmann::json dumpHttp();

// Sets "store", "audio", "java" and "http" on `dump`.
void fillDump(nlohmann::json& dump);

}  // namespace qv::services
