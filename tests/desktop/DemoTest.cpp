// `quavelle demo`: a screenshot at every step of its script and a contact sheet with one tile each.
#include <gtest/gtest.h>

#include <variant>

#include "engine/base/FileUtils.h"
#include "engine/media/Image.h"
#include "hosts/headless/ContactSheet.h"
#include "hosts/headless/Script.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

using namespace quavelle;

namespace {

// Takes the expected file names from the demo's own script, so a step added there is checked
// without a change here. An unreadable or malformed script gives an empty list, which the test's
// first ASSERT catches.
std::vector<std::string> demoScreenshots() {
  auto text = qv::files::readText(QV_SOURCE_DIR "/hosts/headless/scripts/demo.qvs");
  if (!text) return {};
  auto script = parseScript(*text);
  if (!std::holds_alternative<std::vector<Command>>(script)) return {};
  std::vector<std::string> files;
  for (const Command& c : std::get<std::vector<Command>>(script))
    if (c.kind == CommandKind::Screenshot) files.push_back(c.text);
  return files;
}

bool isBackground(const qv::image::Pixels& sheet, int x, int y) {
  // The pixel's index times 4 bytes for RGBA; alpha isn't compared.
  const uint8_t* p = &sheet.rgba[(size_t(y) * size_t(sheet.width) + size_t(x)) * 4];
  return p[0] == kSheetBackground.r && p[1] == kSheetBackground.g && p[2] == kSheetBackground.b;
}

// True when the tile's area holds something other than the sheet's background.
bool tileFilled(const qv::image::Pixels& sheet, const qv::Rect& tile) {
  // Looks at every fourth pixel each way and stops at the first that isn't background; finer
  // detail can be missed.
  for (int y = int(tile.minY()); y < int(tile.maxY()); y += 4)
    for (int x = int(tile.minX()); x < int(tile.maxX()); x += 4)
      if (!isBackground(sheet, x, y)) return true;
  return false;
}

TEST(DemoTest, WritesEveryScreenshotAndAContactSheetWithATilePerStep) {
  const std::vector<std::string> shots = demoScreenshots();
  // The minimum also keeps the loops below from passing with nothing to check.
  ASSERT_GE(shots.size(), 4u) << "the demo script is missing or malformed";
  qvtest::TempDir out;
  const auto result = qvtest::runQuavelleCommand("demo --out " + out.path());
  ASSERT_EQ(result.status, 0) << result.output;
  EXPECT_NE(result.output.find(out / "contact-sheet.png"), std::string::npos) << result.output;

  for (const std::string& shot : shots) {
    SCOPED_TRACE(shot);
    auto png = qv::image::loadPng(out / shot);
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(png->width, 1024);
    EXPECT_EQ(png->height, 768);
    EXPECT_NE(result.output.find(out / shot), std::string::npos);
  }

  auto sheet = qv::image::loadPng(out / "contact-sheet.png");
  ASSERT_TRUE(sheet.has_value()) << "the contact sheet is not a readable PNG";
  // A sheet of the wrong size has to stop the test here, because the tile checks below index its
  // pixels without a bounds check.
  const qv::Size size = ContactSheetLayout::sheetSize(int(shots.size()));
  ASSERT_EQ(sheet->width, int(size.width));
  ASSERT_EQ(sheet->height, int(size.height));
  for (size_t i = 0; i < shots.size(); ++i)
    EXPECT_TRUE(tileFilled(*sheet, ContactSheetLayout::tileRect(int(i)))) << "tile " << i << " is empty";
  const int next = int(shots.size());
  // The slot after the last tile is inside the sheet only when the last row isn't full; otherwise
  // it would lie below the bottom edge.
  if (next % ContactSheetLayout::kColumns != 0) {
    EXPECT_FALSE(tileFilled(*sheet, ContactSheetLayout::tileRect(next))) << "a tile too many";
  }
}

}  // namespace
