// The demo's contact sheet: a tile kept from the run shows what the screenshot's file would.
#include <gtest/gtest.h>

#include <random>

#include "engine/base/Log.h"
#include "engine/media/Image.h"
#include "hosts/headless/ContactSheet.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace quavelle;

namespace {

using ContactSheetTest = qvtest::EngineTest;

// Opaque, as every screenshot is, with detail at every scale: gradients under noise.
qv::image::Pixels screenshot() {
  // Four bytes a pixel, row after row from the first, the layout that tilePixels reads back.
  qv::image::Pixels px{1024, 768, std::vector<uint8_t>(1024 * 768 * 4)};
  // A fixed seed gives the same picture on every run.
  std::mt19937 rng(7);
  for (int y = 0; y < px.height; ++y)
    for (int x = 0; x < px.width; ++x) {
      uint8_t* p = &px.rgba[(size_t(y) * 1024 + size_t(x)) * 4];
      // The cast wraps: at x = 1023 the gradient is 255, and noise of 31 makes 286, stored as 30.
      p[0] = uint8_t(x / 4 + rng() % 32);
      p[1] = uint8_t(y / 3 + rng() % 32);
      p[2] = uint8_t(rng());
      p[3] = 255;
    }
  return px;
}

// Gathers a tile's rows into one run of bytes, so that tiles at different places on the sheet can
// be compared. The tile must lie wholly inside the sheet, as nothing here checks it.
std::vector<uint8_t> tilePixels(const qv::image::Pixels& sheet, int index) {
  const qv::Rect r = ContactSheetLayout::tileRect(index);
  std::vector<uint8_t> out;
  for (int y = int(r.minY()); y < int(r.maxY()); ++y) {
    const auto row = sheet.rgba.begin() + (ptrdiff_t(y) * sheet.width + ptrdiff_t(r.minX())) * 4;
    out.insert(out.end(), row, row + ptrdiff_t(r.size.width) * 4);
  }
  return out;
}

TEST_F(ContactSheetTest, ATileKeptFromTheRunShowsWhatTheFileWould) {
  // Lines logged before this test would otherwise reach the check at its end.
  qv::logcapture::clear();
  qvtest::TempDir dir;
  const qv::image::Pixels shot = screenshot();
  ASSERT_TRUE(qv::image::savePng(dir / "shot.png", shot));
  const qv::Texture* canvas = qv::Texture::create(shot.width, shot.height, shot.rgba);
  // The second tile names a file this test never writes, so its picture can only come from the
  // kept canvas.
  const std::vector<SheetTile> tiles = {{dir / "shot.png", "from the file", {}},
                                        {dir / "gone.png", "kept", sheetTileOf(*canvas)}};
  ASSERT_TRUE(writeContactSheet(tiles, dir / "sheet.png"));

  auto sheet = qv::image::loadPng(dir / "sheet.png");
  ASSERT_TRUE(sheet.has_value());
  // The two captions differ, so this holds only while tileRect leaves them out.
  EXPECT_TRUE(tilePixels(*sheet, 0) == tilePixels(*sheet, 1));
  // The captions name the font they draw with.
  for (const std::string& line : qv::logcapture::peek()) EXPECT_EQ(line.find("FONT:"), std::string::npos) << line;
}

}  // namespace
