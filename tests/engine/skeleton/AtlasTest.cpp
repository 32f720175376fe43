/*
 * Reads texture atlases in both text layouts, from a file and from a string, and checks pages,
 * regions and the texture coordinates computed for them. Regions refer to their page by index and
 * are looked up by name, with null for an unknown one. Unreadable input must give no atlas and a
 * log line naming the source.
 */
#include "engine/skeleton/Atlas.h"

#include <gtest/gtest.h>

#include "tests/engine/skeleton/TestSkeleton.h"

namespace qv {
namespace {

using AtlasFile = test::PoolTest;

// Corners run bottom left, bottom right, top right, top left, while v grows down the page. A
// region 10 tall at the top of a page 32 tall thus starts with v = 10/32.
void expectUvs(const AtlasRegion& r, const Vec2 (&expected)[4]) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(r.uvs[i].x, expected[i].x) << r.name << " corner " << i;
    EXPECT_FLOAT_EQ(r.uvs[i].y, expected[i].y) << r.name << " corner " << i;
  }
}

TEST_F(AtlasFile, ReadsPagesAndRegionsOfTheOlderLayout) {
  RefPtr<Atlas> atlas = Atlas::createFromFile(test::skeletonFile("testman.atlas"));
  ASSERT_TRUE(atlas);
  ASSERT_EQ(atlas->pages().size(), 1u);
  EXPECT_EQ(atlas->pages()[0].name, "testman.png");
  EXPECT_EQ(atlas->pages()[0].width, 64);
  ASSERT_TRUE(atlas->pages()[0].texture);
  EXPECT_FALSE(atlas->pages()[0].texture->isPlaceholder());
  EXPECT_EQ(atlas->regions().size(), 4u);

  const AtlasRegion* body = atlas->findRegion("body");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->width, 20);
  // The image was 24 by 12 before its empty border was cut: 2 pixels on either side, 1 above and
  // below.
  EXPECT_EQ(body->originalWidth, 24);
  EXPECT_EQ(body->originalHeight, 12);
  EXPECT_EQ(body->offsetX, 2);
  EXPECT_EQ(body->offsetY, 1);
  expectUvs(*body, {{0, 10 / 32.f}, {20 / 64.f, 10 / 32.f}, {20 / 64.f, 0}, {0, 0}});

  // Packed a quarter turn counter-clockwise: 4 wide and 8 tall on the page; the image's bottom left
  // lies at the area's bottom right.
  const AtlasRegion* hand = atlas->findRegion("hand");
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->degrees, 90);
  expectUvs(*hand, {{24 / 64.f, 8 / 32.f}, {24 / 64.f, 0}, {20 / 64.f, 0}, {20 / 64.f, 8 / 32.f}});
  EXPECT_EQ(atlas->findRegion("nose"), nullptr);
}

TEST_F(AtlasFile, ReadsTheNewerLayoutWithSeveralPages) {
  // The blank line ends the first page, so the next line names a new one and "dot" gets page index
  // 1. Bounds give x, y, width and height; offsets give the two offsets and then the original
  // size.
  const char* text =
      "a.png\n"
      "size: 100, 50\n"
      "filter: Linear, Linear\n"
      "eye\n"
      "  bounds: 10, 20, 30, 10\n"
      "  offsets: 1, 2, 32, 14\n"
      "  rotate: 90\n"
      "\n"
      "b.png\n"
      "size: 10, 10\n"
      "dot\n"
      "  bounds: 0, 0, 10, 10\n";
  RefPtr<Atlas> atlas = Atlas::createFromText(text, "", "inline");
  ASSERT_TRUE(atlas);
  ASSERT_EQ(atlas->pages().size(), 2u);
  const AtlasRegion* eye = atlas->findRegion("eye");
  ASSERT_NE(eye, nullptr);
  EXPECT_EQ(eye->page, 0);
  EXPECT_EQ(eye->x, 10);
  EXPECT_EQ(eye->height, 10);
  EXPECT_EQ(eye->offsetY, 2);
  EXPECT_EQ(eye->originalWidth, 32);
  EXPECT_EQ(eye->degrees, 90);
  const AtlasRegion* dot = atlas->findRegion("dot");
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->page, 1);
  EXPECT_EQ(dot->originalWidth, 10);  // no offsets: the packed size
  // The region fills its 10 by 10 page, so the coordinates reach 0 and 1 exactly.
  expectUvs(*dot, {{0, 1}, {1, 1}, {1, 0}, {0, 0}});
}

TEST_F(AtlasFile, UnreadableFilesGiveNoAtlasAndSaySo) {
  logcapture::clear();
  EXPECT_FALSE(Atlas::createFromFile(test::skeletonFile("missing.atlas")));
  EXPECT_TRUE(test::logContains("missing.atlas: Error reading atlas file."));
  logcapture::clear();
  EXPECT_FALSE(Atlas::createFromText("\n\n", "", "empty.atlas"));
  EXPECT_TRUE(test::logContains("empty.atlas: Error reading atlas file."));
}

}  // namespace
}  // namespace qv
