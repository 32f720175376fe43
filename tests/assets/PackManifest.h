#pragma once
// The generated pack's manifest.json, read once, and what the asset tests ask of it.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace packtest {

inline std::filesystem::path packDir() { return QV_DEFAULT_ASSET_DIR; }

const nlohmann::json& manifest();

struct PixelSize {
  int w = 0;
  int h = 0;
};
std::optional<PixelSize> imageSize(const std::string& name);

// Every file name the manifest lists in any section: images, sounds, particles, skeletons and their
// atlases and pages, fonts, string tables and the files the game writes.
const std::set<std::string>& everyListedName();

// The width and height from a PNG's IHDR chunk, or nothing when the file is not a readable PNG.
std::optional<PixelSize> readPngSize(const std::filesystem::path& file);

}  // namespace packtest
