#pragma once
// PNG files in and out (libpng). Pixels are straight RGBA8, top row first.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv::image {

struct Pixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

std::optional<Pixels> loadPng(const std::string& path);
// Writes with alpha; false (and a logged error) when the file cannot be written.
bool savePng(const std::string& path, const Pixels& pixels);

}  // namespace qv::image
