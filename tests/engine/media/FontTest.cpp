/*
 * Measures and draws text, and checks that the two agree. Sizes are compared with each other more
 * than with fixed numbers: more text is wider, half the font size is about half as wide, and two
 * lines are twice as high. The same measured size then bounds the rendered pixels and a label's
 * content on the canvas. A font that is not found must give the bundled font's results, and the
 * captured log shows how often that was reported.
 */
#include "engine/media/Font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/director/Screenshot.h"
#include "engine/render/PixelProbe.h"
#include "engine/scene/Label.h"
#include "support/EngineFixture.h"

namespace {

// Looks through what was captured since the last clear, so a test that counts lines clears the log
// first.
int linesMentioning(const std::string& needle) {
  const auto& lines = qv::logcapture::peek();
  return int(std::count_if(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(needle) != std::string::npos; }));
}

TEST(FontTest, TextSizeGrowsWithTheTextTheFontSizeAndTheLines) {
  const qv::Size one = qv::text::measure("Great Job", "DejaVuSans.ttf", 50);
  EXPECT_GT(one.width, 150);
  EXPECT_LT(one.width, 400);
  EXPECT_NEAR(one.height, 58, 6);
  const qv::Size longer = qv::text::measure("Great Job!!", "DejaVuSans.ttf", 50);
  EXPECT_GT(longer.width, one.width);
  const qv::Size smaller = qv::text::measure("Great Job", "DejaVuSans.ttf", 25);
  EXPECT_NEAR(smaller.width, one.width / 2, 6);
  // The width is that of the widest line, here "Great", while the height adds up by lines.
  const qv::Size twoLines = qv::text::measure("Great\nJob", "DejaVuSans.ttf", 50);
  EXPECT_EQ(twoLines.height, 2 * one.height);
  EXPECT_LT(twoLines.width, one.width);
  EXPECT_EQ(qv::text::measure("", "DejaVuSans.ttf", 50), qv::Size());
}

// Two calls with different sizes share one logged line, as it goes by the font's name. Had the
// same name been asked for before the clear, the count could be 0.
TEST(FontTest, MissingFontFallsBackToTheBundledOneWithOneLoggedLine) {
  qv::logcapture::clear();
  const std::string name = "BD Cartoon Shout Missing";
  EXPECT_EQ(qv::text::measure("Great Job", name, 50), qv::text::measure("Great Job", "DejaVuSans.ttf", 50));
  qv::text::measure("again", name, 20);
  EXPECT_EQ(linesMentioning("FONT: font not found: " + name), 1);
  EXPECT_NE(qv::text::fontFile(name).find("DejaVuSans.ttf"), std::string::npos);
}

TEST(FontTest, RenderedTextIsWhiteWithCoverageInsideItsSize) {
  const qv::image::Pixels px = qv::text::render("Hi\u00e9\u4e2d", "DejaVuSans.ttf", 40);
  const qv::Size size = qv::text::measure("Hi\u00e9\u4e2d", "DejaVuSans.ttf", 40);
  ASSERT_EQ(px.width, int(size.width));
  ASSERT_EQ(px.height, int(size.height));
  int covered = 0;
  // Four bytes a pixel: the red byte is 255 even where nothing is drawn, and the coverage is in
  // the fourth byte.
  for (size_t i = 0; i < px.rgba.size(); i += 4) {
    EXPECT_EQ(px.rgba[i], 255);
    covered += px.rgba[i + 3] > 128;
  }
  EXPECT_GT(covered, 100);
  EXPECT_LT(covered, px.width * px.height / 2);
}

using LabelDrawingTest = qvtest::EngineTest;

TEST_F(LabelDrawingTest, LabelDrawsItsTextInItsColourWithinItsBox) {
  qv::Label* label = qv::Label::create("WWW", "Arial Rounded Mt Bold", 50);
  label->setFontFillColor(qv::Color3B{255, 0, 0});
  label->setPosition(300, 200);
  scene->addChild(label);
  const qv::Rect box = label->getBoundingBox();
  EXPECT_EQ(label->getContentSize(), qv::text::measure("WWW", "Arial Rounded Mt Bold", 50));
  const qv::image::Pixels px = qv::renderCanvas();
  int red = 0, outside = 0;
  for (int y = 0; y < px.height; ++y)
    for (int x = 0; x < px.width; ++x) {
      // Rows are stored from the top while canvas y grows upwards, so y = 0 reads the last row.
      // The 1024 is the canvas width in pixels.
      const uint8_t* p = &px.rgba[(size_t(px.height - 1 - y) * 1024 + size_t(x)) * 4];
      if (p[0] == 0) continue;
      EXPECT_EQ(p[1], 0);
      ++red;
      // The pixel's centre is tested, not its corner.
      if (!box.containsPoint(qv::Vec2(x + 0.5f, y + 0.5f))) ++outside;
    }
  EXPECT_GT(red, 300);
  EXPECT_EQ(outside, 0);

  // A new text is drawn afresh.
  label->setString("");
  const qv::image::Pixels empty = qv::renderCanvas();
  // Counts bytes to tell the channels apart: every fourth is alpha and must be 255, the rest must
  // be black.
  EXPECT_TRUE(std::all_of(empty.rgba.begin(), empty.rgba.end(),
                          [i = 0](uint8_t v) mutable { return (i++ % 4 == 3) ? v == 255 : v == 0; }));
}

}  // namespace
