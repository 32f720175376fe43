// Textures from PNG files, their placeholders, and PNG files written back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// A file is replaced only by a finished picture: an unfinished one leaves the old file and no other.
TEST(PngTest, UnfinishedOrUnwritablePicturesLeaveNoFileBehind) {
  qvtest::TempDir dir;
  const qv::image::Pixels old{2, 2, std::vector<uint8_t>(2 * 2 * 4, 200)};
  ASSERT_TRUE(qv::image::savePng(dir / "p.png", old));
  {
    qv::image::PngWriter writer(dir / "p.png", 4, 3);
    const std::vector<uint8_t> row(4 * 4, 9);
    writer.writeRows(row.data(), 1);
    EXPECT_FALSE(writer.finish());  // two rows short
  }
  EXPECT_EQ(qv::image::loadPng(dir / "p.png")->rgba, old.rgba);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "only p.png";
  EXPECT_FALSE(qv::image::savePng(dir / "missing/p.png", old));
  EXPECT_FALSE(qv::image::savePng(dir / "empty.png", {0, 0, {}}));
  EXPECT_FALSE(std::filesystem::exists(dir / "empty.png"));
}

// Texture loading against a temporary asset root with its own manifest.
class TextureCacheTest : public qvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    saved = qv::files::assetRoots();
    qv::files::setAssetRoots({dir.path()});
    dir.write("manifest.json", R"({"images": {"listed.png": [30, 20], "broken.png": [12, 34],
        "negative.png": [-1, 10], "huge.png": [1e10, 1], "vast.png": [100000, 100000], "edge.png": [16384, 1]}})");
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
      // A manifest's size is held to what a real file may have.
      {"negative.png", 64, 64, true, "size -1x10 of negative.png is refused"},
      {"huge.png", 64, 64, true, "size 1e+10x1 of huge.png is refused"},
      {"vast.png", 64, 64, true, "size 100000x100000 of vast.png is refused"},
      {"edge.png", 16384, 1, true, "TEXTURE: image not found: edge.png"},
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

// A picture whose header reads but whose pixel data is damaged: its chunk checksum no longer matches.
std::string writeDamaged(const qvtest::TempDir& dir, const std::string& name) {
  qv::image::Pixels px{40, 30, std::vector<uint8_t>(40 * 30 * 4)};
  std::mt19937 rng(9);
  for (auto& b : px.rgba) b = uint8_t(rng());
  EXPECT_TRUE(qv::image::savePng(dir / name, px));
  std::ifstream in(dir / name, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  const size_t data = bytes.find("IDAT") + 4;
  bytes[data + 100] = char(bytes[data + 100] ^ 0x55);
  return dir.write(name, bytes);
}

// Decoding runs on worker threads, but what it comes to shows only at points the frames fix: when the
// pixels are first read, or in the hand-over frame, in the order the textures were added.
TEST_F(TextureCacheTest, DecodesShowWhenReadOrHandedOverNeverWhenAWorkerFinishes) {
  qv::image::Pixels px{3, 2, std::vector<uint8_t>(3 * 2 * 4, 200)};
  ASSERT_TRUE(qv::image::savePng(dir / "good.png", px));
  writeDamaged(dir, "first.png");
  writeDamaged(dir, "second.png");
  qv::logcapture::clear();
  qv::TextureCache& cache = qv::TextureCache::instance();
  const qv::RefPtr<qv::Texture> good = cache.addImage("good.png"), first = cache.addImage("first.png"),
                                second = cache.addImage("second.png");
  EXPECT_EQ(first->width(), 40) << "the size comes from the header at once";
  EXPECT_EQ(first->height(), 30);

  director()->advanceFrames(qv::TextureCache::kHandOverFrames - 1);
  EXPECT_TRUE(first->isPending() && second->isPending());
  EXPECT_EQ(good->pixels(), px.rgba) << "read, so handed over now";
  EXPECT_FALSE(good->isPending());
  EXPECT_EQ(linesMentioning("cannot decode"), 0);

  director()->stepFrame();
  EXPECT_FALSE(first->isPending() || second->isPending());
  const auto& lines = qv::logcapture::peek();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("IMAGE: cannot decode " + (dir / "first.png")), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("second.png"), std::string::npos) << lines[1];
  EXPECT_TRUE(first->isPlaceholder());
  EXPECT_EQ(first->pixels().size(), 40u * 30 * 4) << "a checkerboard of the header's size";
}

// The cache lets go of everything at a screen change while the old screen still shows its pictures; the
// new screen gets those very textures back instead of decoding the files again. A failed file is tried,
// and logged, anew.
TEST_F(TextureCacheTest, AfterADropAFileStillShownIsTakenBackNotDecodedAgain) {
  qv::image::Pixels px{3, 2, std::vector<uint8_t>(3 * 2 * 4, 90)};
  ASSERT_TRUE(qv::image::savePng(dir / "shown.png", px));
  ASSERT_TRUE(qv::image::savePng(dir / "gone.png", px));
  writeDamaged(dir, "damaged.png");
  qv::Sprite* shown = qv::Sprite::create("shown.png");
  qv::Sprite* damaged = qv::Sprite::create("damaged.png");
  scene->addChild(shown);
  scene->addChild(damaged);
  EXPECT_TRUE(qv::TextureCache::instance().addImage("gone.png")->pixels() == px.rgba);
  EXPECT_TRUE(damaged->getTexture()->isPlaceholder());
  director()->stepFrame();  // the release pool lets go of what nothing holds
  qv::logcapture::clear();

  qv::TextureCache::instance().removeAllTextures();
  EXPECT_EQ(qv::TextureCache::instance().addImage("shown.png"), shown->getTexture());
  EXPECT_TRUE(qv::TextureCache::instance().addImage("gone.png")->isPending()) << "made anew";
  qv::Texture* again = qv::TextureCache::instance().addImage("damaged.png");
  EXPECT_NE(again, damaged->getTexture());
  EXPECT_TRUE(again->isPlaceholder());
  EXPECT_EQ(linesMentioning("damaged.png"), 1);
}

// Changes reported by rectangle bring the derived forms up to date there only; they must end up as a
// fresh texture of the same pixels would have them, at the edges and for opacity too.
using TextureTest = qvtest::EngineTest;  // frees the autoreleased textures

TEST_F(TextureTest, ChangesByRectangleKeepDerivedFormsExact) {
  struct Change {
    const char* name;
    int x0, y0, x1, y1;
    uint8_t alpha;
  };
  const Change changes[] = {
      {"inside, translucent", 3, 2, 6, 5, 100},
      {"over the right and bottom edges", 7, 6, 10, 8, 255},
      {"inside, opaque again", 3, 2, 6, 5, 255},
      {"the top left corner, clear", 0, 0, 2, 1, 0},
  };
  qv::RefPtr<qv::Texture> t = qv::Texture::create(10, 8, std::vector<uint8_t>(10 * 8 * 4, 255));
  EXPECT_TRUE(t->isOpaque());
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    for (int y = c.y0; y < c.y1; ++y)
      for (int x = c.x0; x < c.x1; ++x) {
        uint8_t* p = &t->mutablePixels()[size_t(y * 10 + x) * 4];
        p[0] = uint8_t(20 * x), p[1] = uint8_t(30 * y), p[2] = 7, p[3] = c.alpha;
      }
    t->touch(c.x0, c.y0, c.x1, c.y1);
    qv::RefPtr<qv::Texture> fresh = qv::Texture::create(10, 8, t->pixels());
    EXPECT_EQ(t->premultiplied(), fresh->premultiplied());
    EXPECT_EQ(t->isOpaque(), fresh->isOpaque());
    // Coverage may be wider than the fresh one, never narrower.
    const qv::Texture::Coverage &got = t->coverage(), &want = fresh->coverage();
    EXPECT_LE(got.minX, want.minX);
    EXPECT_GE(got.maxX, want.maxX);
    EXPECT_LE(got.minY, want.minY);
    EXPECT_GE(got.maxY, want.maxY);
    EXPECT_LE(got.minSum, want.minSum);
    EXPECT_GE(got.maxSum, want.maxSum);
    EXPECT_LE(got.minDiff, want.minDiff);
    EXPECT_GE(got.maxDiff, want.maxDiff);
  }
  EXPECT_FALSE(t->isOpaque());
}

// An opaque picture keeps its texels only in its premultiplied copy once that is made: every form read after
// must be what the straight texels give.
TEST_F(TextureTest, AnOpaquePictureGivesTheSameFormsAfterItsStraightCopyIsLetGo) {
  std::vector<uint8_t> texels(9 * 6 * 4);
  std::mt19937 rng(3);
  for (size_t i = 0; i < texels.size(); ++i) texels[i] = i % 4 == 3 ? 255 : uint8_t(rng());
  qv::RefPtr<qv::Texture> kept = qv::Texture::create(9, 6, texels), let = qv::Texture::create(9, 6, texels);
  const std::vector<uint32_t> quads = kept->alphaQuads();
  const std::vector<uint8_t> premultiplied = kept->premultiplied();
  ASSERT_TRUE(let->isOpaque());
  EXPECT_EQ(let->alphaQuads(), quads);
  EXPECT_EQ(let->pixels(), texels);
  EXPECT_EQ(let->premultiplied(), premultiplied);
  // Pixels drawn into after that are the texture's own again.
  let->mutablePixels()[0] = 1;
  let->touch(0, 0, 1, 1);
  EXPECT_EQ(
      let->premultiplied()[(size_t(qv::Texture::kBorder) * (9 + 2 * qv::Texture::kBorder) + qv::Texture::kBorder) * 4],
      1);
  EXPECT_EQ(let->pixels()[0], 1);
  EXPECT_EQ(std::vector<uint8_t>(let->pixels().begin() + 4, let->pixels().end()),
            std::vector<uint8_t>(texels.begin() + 4, texels.end()));
}

}  // namespace
