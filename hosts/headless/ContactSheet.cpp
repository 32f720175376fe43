#include "hosts/headless/ContactSheet.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/media/Image.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/Label.h"

namespace quavelle {
namespace {

using L = ContactSheetLayout;

constexpr float kCaptionFontSize = 16;
constexpr qv::Color3B kCaptionColour{235, 235, 235};

qv::RefPtr<qv::Texture> loadTile(const SheetTile& tile) {
  const qv::image::Pixels& picture = tile.picture;
  if (!picture.rgba.empty()) return qv::Texture::create(picture.width, picture.height, picture.rgba, tile.image);
  if (auto png = qv::image::loadPng(tile.image))
    return qv::Texture::create(png->width, png->height, std::move(png->rgba), tile.image);
  qv::logTagged("DEMO", "cannot read screenshot %s; its tile shows a placeholder", tile.image.c_str());
  return qv::Texture::createCheckerboard(L::kTileWidth, L::kTileHeight, tile.image);
}

// `image` scaled to a tile whose bottom left corner is at (left, bottom), in the renderer's space.
void drawFitted(qv::SoftwareRenderer& renderer, const qv::Texture& image, float left, float bottom) {
  const qv::Affine fit{float(L::kTileWidth) / float(image.width()),   0,    0,
                       float(L::kTileHeight) / float(image.height()), left, bottom};
  renderer.drawTexture(image, fit, {255, 255, 255, 255}, qv::BlendFunc::alphaBlend(), qv::ColorMask::all(), false,
                       false);
}

// The renderer's space has y up; the layout counts rows from the top.
void drawTile(qv::SoftwareRenderer& renderer, const SheetTile& tile, const qv::Rect& slot, float sheetHeight) {
  const float bottom = sheetHeight - slot.maxY();
  drawFitted(renderer, *loadTile(tile), slot.minX(), bottom);

  const qv::RefPtr<qv::Label> caption = qv::Label::create(tile.caption, "", kCaptionFontSize);
  caption->setColor(kCaptionColour);
  caption->setScale(std::min(1.f, float(L::kTileWidth) / std::max(1.f, caption->getContentSize().width)));
  caption->setPosition(slot.midX(), bottom - float(L::kCaptionHeight) / 2);
  caption->visit(renderer, qv::Affine::identity(), 255);
}

}  // namespace

// Drawn as the sheet draws a screenshot's file, onto the sheet's background, the tile is the same pixels
// the sheet would show: a screenshot is opaque, so it copies unchanged at the tile's own size.
qv::image::Pixels sheetTileOf(const qv::Texture& screenshot) {
  qv::SoftwareRenderer tile(L::kTileWidth, L::kTileHeight);
  tile.clear(kSheetBackground);
  drawFitted(tile, screenshot, 0, 0);
  return {L::kTileWidth, L::kTileHeight, std::move(tile.target()->mutablePixels())};
}

qv::Size ContactSheetLayout::sheetSize(int tiles) {
  const int rows = std::max(1, (tiles + kColumns - 1) / kColumns);
  return {float(kColumns * (kTileWidth + kGap) + kGap), float(rows * (kTileHeight + kCaptionHeight + kGap) + kGap)};
}

qv::Rect ContactSheetLayout::tileRect(int index) {
  const int column = index % kColumns, row = index / kColumns;
  return {float(kGap + column * (kTileWidth + kGap)), float(kGap + row * (kTileHeight + kCaptionHeight + kGap)),
          float(kTileWidth), float(kTileHeight)};
}

// The sheet goes out one row of tiles at a time: a strip of pixels is drawn, its rows are written, and
// only one screenshot is ever decoded, so the sheet's size does not weigh on memory.
bool writeContactSheet(const std::vector<SheetTile>& tiles, const std::string& path) {
  const qv::Size size = L::sheetSize(int(tiles.size()));
  const int width = int(size.width), height = int(size.height);
  const int pitch = L::kTileHeight + L::kCaptionHeight + L::kGap;
  qv::image::PngWriter writer(path, width, height);
  qv::SoftwareRenderer strip(width, pitch);
  for (int top = 0, row = 0; top < height && writer.ok(); top += pitch, ++row) {
    const int rows = std::min(pitch, height - top);
    strip.clear(kSheetBackground);
    for (int i = row * L::kColumns; i < std::min(int(tiles.size()), (row + 1) * L::kColumns); ++i) {
      // Strip coordinates: the sheet shifted up by the strip's top.
      qv::Rect slot = L::tileRect(i);
      slot.origin.y -= float(top);
      drawTile(strip, tiles[size_t(i)], slot, float(pitch));
      qv::ReleasePool::instance().drain();
    }
    writer.writeRows(strip.target()->pixels().data(), rows);
  }
  if (writer.finish()) return true;
  qv::logTagged("IMAGE", "%s", writer.error().c_str());
  return false;
}

}  // namespace quavelle
