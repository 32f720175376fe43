#include "hosts/headless/ContactSheet.h"

#include <zlib.h>

#include <algorithm>
#include <optional>

#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/media/Image.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/Label.h"

namespace quavelle {
namespace {

using L = ContactSheetLayout;

constexpr const char* kCaptionFont = "DejaVuSans.ttf";
constexpr float kCaptionFontSize = 16;
constexpr qv::Color3B kCaptionColour{235, 235, 235};

constexpr size_t kTileBytes = size_t(L::kTileWidth) * L::kTileHeight * 4;

// Kept tiles are flat art in the main, which the fastest deflate packs about tenfold.
std::vector<uint8_t> packTile(const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> packed(compressBound(uLong(bytes.size())));
  uLongf size = uLongf(packed.size());
  if (compress2(packed.data(), &size, bytes.data(), uLong(bytes.size()), Z_BEST_SPEED) != Z_OK) return {};
  packed.resize(size);
  packed.shrink_to_fit();
  return packed;
}

std::optional<std::vector<uint8_t>> unpackTile(const std::vector<uint8_t>& packed) {
  std::vector<uint8_t> rgba(kTileBytes);
  uLongf size = uLongf(rgba.size());
  if (uncompress(rgba.data(), &size, packed.data(), uLong(packed.size())) != Z_OK || size != rgba.size())
    return std::nullopt;
  return rgba;
}

qv::RefPtr<qv::Texture> loadTile(const SheetTile& tile) {
  if (!tile.picture.empty())
    if (auto rgba = unpackTile(tile.picture))
      return qv::Texture::create(L::kTileWidth, L::kTileHeight, std::move(*rgba), tile.image);
  if (auto png = qv::image::loadPng(tile.image))
    return qv::Texture::create(png->width, png->height, std::move(png->rgba), tile.image);
  qv::logWarning("DEMO", "cannot read screenshot %s; its tile shows a placeholder", tile.image.c_str());
  return qv::Texture::createCheckerboard(L::kTileWidth, L::kTileHeight, tile.image);
}

// `image` scaled to a tile whose bottom left corner is at (left, bottom), in the renderer's space.
void drawFitted(qv::SoftwareRenderer& renderer, const qv::Texture& image, float left, float bottom,
                qv::BlendFunc blend = qv::BlendFunc::alphaBlend()) {
  const qv::Affine fit{float(L::kTileWidth) / float(image.width()),   0,    0,
                       float(L::kTileHeight) / float(image.height()), left, bottom};
  renderer.drawTexture(image, fit, {255, 255, 255, 255}, blend, qv::ColorMask::all(), false, false);
}

// The renderer's space has y up; the layout counts rows from the top.
void drawTile(qv::SoftwareRenderer& renderer, const SheetTile& tile, const qv::Rect& slot, float sheetHeight) {
  const float bottom = sheetHeight - slot.maxY();
  drawFitted(renderer, *loadTile(tile), slot.minX(), bottom);

  const qv::RefPtr<qv::Label> caption = qv::Label::create(tile.caption, kCaptionFont, kCaptionFontSize);
  caption->setColor(kCaptionColour);
  caption->setScale(std::min(1.f, float(L::kTileWidth) / std::max(1.f, caption->getContentSize().width)));
  caption->setPosition(slot.midX(), bottom - float(L::kCaptionHeight) / 2);
  caption->visit(renderer, qv::Affine::identity(), 255);
}

}  // namespace

// A screenshot is opaque: drawn over the background, as the sheet draws a file, it is copied, which is
// what this draw does without the premultiplied copy of the whole canvas that drawing over would make.
// Opaque itself, the tile then shows on the sheet unchanged.
std::vector<uint8_t> sheetTileOf(const qv::Texture& screenshot) {
  qv::SoftwareRenderer tile(L::kTileWidth, L::kTileHeight);
  drawFitted(tile, screenshot, 0, 0, qv::BlendFunc::disabled());
  return packTile(tile.target()->pixels());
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
