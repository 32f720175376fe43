/*
 * The first query of any kind reads manifest.json into one static Data, and later queries answer
 * from memory. A missing or unparsable file leaves the tables empty, so lookups then answer as
 * they do for an unknown name. Malformed entries are skipped one at a time without costing their
 * neighbours.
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
  std::vector<FallbackFont> fallbackFonts;
};

// A bound on the fonts one manifest may list, so a corrupt one cannot make every label search thousands.
constexpr size_t kMaxFallbackFonts = 64;

void readFallbackFonts(const nlohmann::json& fonts, std::vector<FallbackFont>& out) {
  if (!fonts.is_array()) return;
  for (const auto& font : fonts) {
    // Only accepted fonts count. A list of exactly 64 ends without a message; one more entry
    // triggers it.
    if (out.size() == kMaxFallbackFonts) {
      logTagged("ASSETS", "manifest lists more than %zu fallback fonts; the rest are ignored", kMaxFallbackFonts);
      return;
    }
    // The order matters: [] on a const json needs an existing key, so contains has to come first.
    if (!font.is_object() || !font.contains("file") || !font["file"].is_string()) continue;
    FallbackFont entry{font["file"].get<std::string>(), {}};
    for (const auto& script : font.value("scripts", nlohmann::json::array()))
      if (script.is_string()) entry.scripts.push_back(script.get<std::string>());
    out.push_back(std::move(entry));
  }
}

Data& data() {
  static Data d;
  if (d.loaded) return d;
  // Set before reading, so a failure is remembered as well and is not retried and logged on every
  // query.
  d.loaded = true;
  auto path = files::resolveAsset("manifest.json");
  if (!path) {
    logTagged("ASSETS", "no manifest.json under the asset roots");
    return d;
  }
  auto text = files::readText(*path);
  // The false turns exceptions off; bad text comes back as a discarded value, which the next test
  // catches.
  auto json = nlohmann::json::parse(text.value_or(""), nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    logTagged("ASSETS", "manifest %s is not valid JSON", path->c_str());
    return d;
  }
  // Kept in a named variable because value() returns a temporary, which items() would outlive in
  // the loop.
  const nlohmann::json images = json.value("images", nlohmann::json::object());
  for (const auto& [name, wh] : images.items())
    if (wh.is_array() && wh.size() == 2 && wh[0].is_number() && wh[1].is_number())
      d.images[name] = Size(wh[0].get<float>(), wh[1].get<float>());
  const nlohmann::json sounds = json.value("sounds", nlohmann::json::object());
  for (const auto& [name, seconds] : sounds.items())
    if (seconds.is_number()) d.sounds[name] = seconds.get<float>();
  readFallbackFonts(json.value("fallbackFonts", nlohmann::json::array()), d.fallbackFonts);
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

const std::vector<FallbackFont>& fallbackFonts() { return data().fallbackFonts; }

// The fresh Data has loaded set to false, which puts the reading off until the next query.
// Elements obtained earlier from fallbackFonts() are destroyed here.
void reload() { data() = Data{}; }

}  // namespace qv::manifest
