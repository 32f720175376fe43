#pragma once
// A contact sheet: every screenshot of a run as a small tile with its caption underneath, on one PNG,
// in reading order.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/media/Texture.h"

namespace quavelle {

struct SheetTile {
  std::string image;  // a PNG file
  std::string caption;
  std::vector<uint8_t> picture;  // the tile as the screenshot was taken (sheetTileOf); empty: made from `image`
};

struct ContactSheetLayout {
  static constexpr int kColumns = 4;
  static constexpr int kTileWidth = 256, kTileHeight = 192;  // a quarter of the canvas
  static constexpr int kCaptionHeight = 28;
  static constexpr int kGap = 8;

  static qv::Size sheetSize(int tiles);
  // Where tile `index` sits, in sheet pixels from the top left.
  static qv::Rect tileRect(int index);
};

// The colour between the tiles.
inline constexpr qv::Color4B kSheetBackground{40, 40, 48, 255};

// A screenshot as its tile shows it, deflated (a tenth of its pixels' size), so the sheet need not read
// the file again.
std::vector<uint8_t> sheetTileOf(const qv::Texture& screenshot);

// Writes the sheet; a screenshot that cannot be read shows as a placeholder, so the sheet always has one
// tile per entry. False (logged) when the sheet cannot be written.
bool writeContactSheet(const std::vector<SheetTile>& tiles, const std::string& path);

}  // namespace quavelle
