/*
 * Answers questions about the pack from one parsed copy of manifest.json, loaded on first use and
 * shared by the lookups. Lookups report missing entries as an empty optional. The PNG reader is
 * separate: it takes a size from the image file itself, so the two sources can be compared.
 */
#include "PackManifest.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace packtest {

const nlohmann::json& manifest() {
  // With exceptions off, a missing or malformed file yields a discarded value, for which
  // is_object() is false.
  static const nlohmann::json doc = [] {
    std::ifstream in(packDir() / "manifest.json");
    return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  }();
  return doc;
}

std::optional<PixelSize> imageSize(const std::string& name) {
  auto images = manifest().find("images");
  if (images == manifest().end()) return std::nullopt;
  auto it = images->find(name);
  // Both elements must also be numbers, since get<int> throws on other types.
  if (it == images->end() || !it->is_array() || it->size() != 2) return std::nullopt;
  return PixelSize{(*it)[0].get<int>(), (*it)[1].get<int>()};
}

const std::set<std::string>& everyListedName() {
  static const std::set<std::string> names = [] {
    std::set<std::string> all;
    const auto& m = manifest();
    for (const char* section : {"images", "sounds", "particles", "fonts", "strings"}) {
      // Held in a local because items() just refers to the json it walks; a temporary would be
      // gone before the loop ran.
      const nlohmann::json entries = m.value(section, nlohmann::json::object());
      for (const auto& [name, _] : entries.items()) all.insert(name);
    }
    const nlohmann::json skeletons = m.value("skeletons", nlohmann::json::object());
    for (const auto& [name, skeleton] : skeletons.items()) {
      all.insert(name);
      all.insert(skeleton.value("atlas", ""));
      const nlohmann::json pages = skeleton.value("pages", nlohmann::json::array());
      for (const auto& page : pages) all.insert(page.get<std::string>());
    }
    const nlohmann::json written = m.value("written", nlohmann::json::array());
    for (const auto& name : written) all.insert(name.get<std::string>());
    return all;
  }();
  return names;
}

std::optional<PixelSize> readPngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Signature 8, chunk length 4, chunk type 4, width 4 and height 4 make 24 bytes; a shorter file
  // gives nothing.
  std::array<unsigned char, 24> head{};
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
  static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(kSignature.begin(), kSignature.end(), head.begin())) return std::nullopt;
  if (std::string(head.begin() + 12, head.begin() + 16) != "IHDR") return std::nullopt;
  // Most significant byte first: 00 00 04 00 gives 4 << 8 = 1024.
  auto be32 = [&](int at) {
    return int(head[at]) << 24 | int(head[at + 1]) << 16 | int(head[at + 2]) << 8 | int(head[at + 3]);
  };
  return PixelSize{be32(16), be32(20)};
}

}  // namespace packtest
