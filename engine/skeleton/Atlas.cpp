/*
 * Reads a text atlas into pages and named regions and works out where each region's corners lie on
 * its page texture. createFromFile reads the file and passes its text to createFromText, which
 * runs parse and returns an autoreleased atlas, or null when the text holds no page. parse walks
 * the lines once, remembering the page and region it is in, then loads the page images and calls
 * computeUvs last. That order matters, because the coordinates are divided by page sizes that may
 * come from the loaded images.
 */
#include "engine/skeleton/Atlas.h"

#include <array>
#include <charconv>
#include <filesystem>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace qv {
namespace {

// Also strips the carriage return that stays behind when text with Windows line ends is split at
// newlines. Input of blanks alone gives an empty view, which parse treats as a blank line.
std::string_view trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// The comma-separated integers after "key:"; missing ones stay 0.
template <size_t N>
std::array<int, N> ints(std::string_view values) {
  std::array<int, N> out{};
  for (size_t i = 0; i < N && !values.empty(); ++i) {
    const auto comma = values.find(',');
    const std::string_view item = trim(values.substr(0, comma));
    // from_chars leaves its output untouched when it finds no number, so an unreadable item stays
    // 0 but keeps its place: "a, 7" gives 0 and 7.
    std::from_chars(item.data(), item.data() + item.size(), out[i]);
    // Without the npos test, npos + 1 would wrap to 0 and the last item would be read again for
    // the remaining places.
    values = comma == std::string_view::npos ? std::string_view() : values.substr(comma + 1);
  }
  return out;
}

// Brings the angle into 0 to 359 and rounds it down to a quarter turn: -90 becomes 270 and 100
// becomes 90. A word other than "true" holds no number and gives 0.
int rotationDegrees(std::string_view value) {
  if (value == "true") return 90;
  int degrees = 0;
  std::from_chars(value.data(), value.data() + value.size(), degrees);
  return ((degrees % 360) + 360) % 360 / 90 * 90;
}

// Sets the fields that one key stands for and ignores unknown keys. hasOriginal is raised when an
// original size was read, which stops finishRegion from filling it in.
void applyRegionProperty(AtlasRegion& r, std::string_view key, std::string_view value, bool& hasOriginal) {
  if (key == "rotate") {
    r.degrees = rotationDegrees(value);
  } else if (key == "xy") {
    auto v = ints<2>(value);
    r.x = v[0], r.y = v[1];
  } else if (key == "size") {
    auto v = ints<2>(value);
    r.width = v[0], r.height = v[1];
  } else if (key == "bounds") {
    auto v = ints<4>(value);
    r.x = v[0], r.y = v[1], r.width = v[2], r.height = v[3];
  } else if (key == "orig") {
    auto v = ints<2>(value);
    r.originalWidth = v[0], r.originalHeight = v[1];
    hasOriginal = true;
  } else if (key == "offset") {
    auto v = ints<2>(value);
    r.offsetX = v[0], r.offsetY = v[1];
  } else if (key == "offsets") {
    auto v = ints<4>(value);
    r.offsetX = v[0], r.offsetY = v[1], r.originalWidth = v[2], r.originalHeight = v[3];
    hasOriginal = true;
  } else if (key == "index") {
    r.index = ints<1>(value)[0];
  }
}

}  // namespace

Atlas* Atlas::createFromFile(const std::string& file) {
  const auto path = files::resolveAsset(file);
  const auto text = path ? files::readText(*path) : std::nullopt;
  if (!text) {
    logTagged("SKELETON", "%s: Error reading atlas file.", file.c_str());
    return nullptr;
  }
  std::string dir = std::filesystem::path(file).parent_path().string();
  if (!dir.empty()) dir += '/';
  return createFromText(*text, dir, file);
}

Atlas* Atlas::createFromText(std::string_view text, const std::string& imageDir, const std::string& source) {
  auto* atlas = new Atlas();
  // A failed atlas has not been handed to autorelease yet, so it is deleted directly.
  if (!atlas->parse(text, imageDir)) {
    delete atlas;
    logTagged("SKELETON", "%s: Error reading atlas file.", source.c_str());
    return nullptr;
  }
  atlas->autorelease();
  return atlas;
}

// Line based: after a blank line (or at the start) comes a page name, then "key: value" lines of the
// page; any other line without a colon names a region, followed by the region's own "key: value" lines.
bool Atlas::parse(std::string_view text, const std::string& imageDir) {
  bool expectPage = true;
  bool hasOriginal = false;
  AtlasRegion* region = nullptr;
  // Closes the open region, if there is one. Without an original size the packed size is used, so
  // a 64 by 32 region counts as 64 by 32 before stripping.
  auto finishRegion = [&] {
    if (region && !hasOriginal) region->originalWidth = region->width, region->originalHeight = region->height;
    region = nullptr;
    hasOriginal = false;
  };
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty()) {
      finishRegion();
      expectPage = true;
      continue;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) {
      finishRegion();
      if (expectPage) {
        pages_.emplace_back().name = line;
        expectPage = false;
      } else if (!pages_.empty()) {
        // Adding a region can move the vector's elements; finishRegion has already dropped the
        // pointer to the previous one.
        region = &regions_.emplace_back();
        region->name = line;
        region->page = int(pages_.size()) - 1;
      }
      continue;
    }
    const std::string_view key = trim(line.substr(0, colon)), value = trim(line.substr(colon + 1));
    // Keys go to the open region. Before a page's first region only "size" is used, and other page
    // settings are skipped.
    if (region) {
      applyRegionProperty(*region, key, value, hasOriginal);
    } else if (!pages_.empty() && key == "size") {
      auto v = ints<2>(value);
      pages_.back().width = v[0], pages_.back().height = v[1];
    }
  }
  finishRegion();
  if (pages_.empty()) return false;
  for (AtlasPage& page : pages_) {
    page.texture = TextureCache::instance().addImage(imageDir + page.name);
    if (page.width <= 0 || page.height <= 0) page.width = page.texture->width(), page.height = page.texture->height();
  }
  computeUvs();
  return true;
}

void Atlas::computeUvs() {
  for (AtlasRegion& r : regions_) {
    const AtlasPage& page = pages_[size_t(r.page)];
    // width and height describe the upright image, so a quarter turn swaps them on the page: a 64
    // by 32 region turned by 90 degrees covers 32 by 64 pixels.
    const bool sideways = r.degrees == 90 || r.degrees == 270;
    const float w = float(sideways ? r.height : r.width), h = float(sideways ? r.width : r.height);
    // Pixels become fractions of the page: x = 128 on a page 512 wide gives u = 0.25.
    const float u = float(r.x) / float(page.width), v = float(r.y) / float(page.height);
    const float u2 = (float(r.x) + w) / float(page.width), v2 = (float(r.y) + h) / float(page.height);
    // The page's corners in the order of the image's; each quarter turn counter-clockwise moves the
    // image's corners one step along that order.
    const Vec2 pageCorners[4] = {{u, v2}, {u2, v2}, {u2, v}, {u, v}};
    const int turns = r.degrees / 90;
    // At 90 degrees the image's bottom left corner (i = 0) takes pageCorners[1], the bottom right
    // of the area on the page; at 0 degrees every corner keeps its own place.
    for (int i = 0; i < 4; ++i) r.uvs[i] = pageCorners[(i + turns) % 4];
  }
}

// Searches in file order, so the first of several regions with the same name is returned, whatever
// their index. The pointer leads into the atlas's own list and lasts no longer than the atlas.
const AtlasRegion* Atlas::findRegion(const std::string& name) const {
  for (const AtlasRegion& r : regions_)
    if (r.name == name) return &r;
  return nullptr;
}

}  // namespace qv
