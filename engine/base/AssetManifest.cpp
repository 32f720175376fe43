/*
 * Answers size and duration queries from tables that are filled on the first query and kept in one
 * static object. Both queries go through data(), which does the loading, and reload empties the
 * tables so that the next query loads again.
 */
#include "engine/base/AssetManifest.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace qv::manifest {
namespace {

struct Data {
  bool loaded = false;
  std::unordered_map<std::string, Size> images;
  std::unordered_map<std::string, float> sounds;
};

Data& data() {
  static Data d;
  if (d.loaded) return d;
  // Set before the file is read, so a missing or broken manifest is logged once and not tried
  // again on every query.
  d.loaded = true;
  auto path = files::resolveAsset("manifest.json");
  if (!path) {
    logTagged("ASSETS", "no manifest.json under the asset roots");
    return d;
  }
  auto text = files::readText(*path);
  auto json = nlohmann::json::parse(text.value_or(""), nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    logTagged("ASSETS", "manifest %s is not valid JSON", path->c_str());
    return d;
  }
  // Held in a local because value() returns a copy, and the loop iterates over it by reference.
  const nlohmann::json images = json.value("images", nlohmann::json::object());
  // Entries of the wrong shape are skipped singly: [64, 32] is stored, [64] is not.
  for (const auto& [name, wh] : images.items())
    if (wh.is_array() && wh.size() == 2 && wh[0].is_number() && wh[1].is_number())
      d.images[name] = Size(wh[0].get<float>(), wh[1].get<float>());
  const nlohmann::json sounds = json.value("sounds", nlohmann::json::object());
  for (const auto& [name, seconds] : sounds.items())
    if (seconds.is_number()) d.sounds[name] = seconds.get<float>();
  return d;
}

}  // namespace

std::optional<Size> imageSize(const std::string& name) {
  auto& images = data().images;
  if (auto it = images.find(name); it != images.end()) return it->second;
  return std::nullopt;
}

std::optional<float> soundDuration(const std::string& name) {
  auto& sounds = data().sounds;
  if (auto it = sounds.find(name); it != sounds.end()) return it->second;
  return std::nullopt;
}

void reload() { data() = Data{}; }

}  // namespace qv::manifest
