// Textures from PNG files, their placeholders, and PNG files written back.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/base/AssetManifest.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/media/Image.h"
#include "engine/media/Texture.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

int linesMentioning(const std::string& needle) {
  const auto& lines = qv::logcapture::peek();
  return int(std::count_if(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(needle) != std::string::npos; }));
}

TEST(PngTest, WrittenPixelsReadBackEqualTopRowFirst) {
  qvtest::TempDir dir;
  qv::image::Pixels px{7, 5, std::vector<uint8_t>(7 * 5 * 4)};
  std::mt19937 rng(5);
  for (auto& b : px.rgba) b = uint8_t(rng());
  px.rgba[0] = 11;  // the top left pixel's red
  ASSERT_TRUE(qv::image::savePng(dir / "p.png", px));
  auto back = qv::image::loadPng(dir / "p.png");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 7);
  EXPECT_EQ(back->height, 5);
  EXPECT_EQ(back->rgba, px.rgba);
}

// Texture loading against a temporary asset root with its own manifest.
class TextureCacheTest : public qvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    saved = qv::files::assetRoots();
    qv::files::setAssetRoots({dir.path()});
    dir.write("manifest.json", R"({"images": {"listed.png": [30, 20], "broken.png": [12, 34]}})");
    qv::manifest::reload();
    qv::TextureCache::instance().removeAllTextures();
  }
  void TearDown() override {
    qv::TextureCache::instance().removeAllTextures();
    qv::files::setAssetRoots(saved);
    qv::manifest::reload();
    EngineTest::TearDown();
  }
  qvtest::TempDir dir;
  std::vector<std::string> saved;
};

TEST_F(TextureCacheTest, ImagesLoadOnceAndBadOnesBecomeCheckerboardsOfTheirListedSize) {
  qv::image::Pixels px{3, 2, std::vector<uint8_t>(3 * 2 * 4, 200)};
  ASSERT_TRUE(qv::image::savePng(dir / "real.png", px));
  dir.write("broken.png", "not a png at all");
  qv::logcapture::clear();

  struct Case {
    const char* file;
    int width, height;
    bool placeholder;
    const char* logged;
  };
  const Case cases[] = {
      {"real.png", 3, 2, false, nullptr},
      {"listed.png", 30, 20, true, "TEXTURE: image not found: listed.png"},
      {"unlisted.png", 64, 64, true, "TEXTURE: image not found: unlisted.png"},
      {"broken.png", 12, 34, true, "broken.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    qv::Texture* t = qv::TextureCache::instance().addImage(c.file);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), c.width);
    EXPECT_EQ(t->height(), c.height);
    EXPECT_EQ(t->isPlaceholder(), c.placeholder);
    EXPECT_EQ(qv::TextureCache::instance().addImage(c.file), t) << "loaded once";
    if (c.logged) {
      EXPECT_EQ(linesMentioning(c.logged), 1);
    }
  }
  const qv::Texture* checker = qv::TextureCache::instance().find("unlisted.png");
  EXPECT_NE(checker->pixels()[0], checker->pixels()[16 * 4]) << "a visible checkerboard";
}

TEST_F(TextureCacheTest, RemovingUnusedTexturesKeepsThoseNodesHold) {
  qv::Sprite* held = qv::Sprite::create("a.png");
  scene->addChild(held);
  qv::TextureCache::instance().addImage("b.png");
  director()->stepFrame();  // the release pool lets go of the new textures
  qv::TextureCache::instance().removeUnusedTextures();
  EXPECT_NE(qv::TextureCache::instance().find("a.png"), nullptr);
  EXPECT_EQ(qv::TextureCache::instance().find("b.png"), nullptr);
}

}  // namespace
