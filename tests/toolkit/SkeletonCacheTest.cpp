// The skeleton-data cache: file then cache, its stored records and log lines, full tables, bad files.
#include <gtest/gtest.h>

#include <filesystem>

#include "ToolkitFixture.h"
#include "app/StoredKeys.h"
#include "toolkit/SkeletonHelpers.h"

using namespace qv;

namespace {

// Builds skeletons through createSkeletonAnimation and checks both halves of its cache: the data
// kept in numbered slots in memory, and the records in the key-value store that say which atlas
// has which slot. The path taken is read from the log, where a build reports "From File" or "From
// Cache" with the slot number. The fixture opens a new store for each test, so no atlas has a
// record at the start, while the slots in memory last as long as the process.
constexpr const char* kJson = "Police_Girl.json";
constexpr const char* kAtlas = "Police_Girl.atlas";

class SkeletonCacheTest : public qvtest::ToolkitTest {
 protected:
  SkeletonAnimation* build(const std::string& atlas = kAtlas) {
    return createSkeletonAnimation(layer, kJson, atlas, 1.0f, Vec2(156, -10), 5);
  }
  // The cache's own lines, in order.
  static std::vector<std::string> cacheLog() {
    // take() empties the log, so each call returns just the lines since the last one. The filter
    // drops messages from other parts of the engine.
    std::vector<std::string> lines;
    for (const std::string& line : logcapture::take())
      if (line.find("Created From") != std::string::npos || line.find("==>") != std::string::npos ||
          line.find("cache") != std::string::npos)
        lines.push_back(line);
    return lines;
  }
  // A copy of the pack's atlas (and its page image) under another name.
  std::string atlasCopy(const std::string& name) {
    const std::filesystem::path pack = std::filesystem::path(*files::resolveAsset(kAtlas)).parent_path();
    // Both copies in a test share this image, so the second call must accept that it is already
    // there.
    std::filesystem::copy_file(pack / "Police_Girl.png", copies_.path() + "/Police_Girl.png",
                               std::filesystem::copy_options::skip_existing);
    const std::string path = copies_ / name;
    std::filesystem::copy_file(pack / kAtlas, path);
    // The full path is returned, and it then serves as the atlas name in the log lines and store
    // keys.
    return path;
  }
  qvtest::TempDir copies_;
};

TEST_F(SkeletonCacheTest, FirstBuildReadsTheFilesAndTheSecondUsesTheCachedSlot) {
  SkeletonAnimation* first = build();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(cacheLog(), (std::vector<std::string>{"Police_Girl.atlas Created From File ",
                                                  "FileName ==> Police_Girl.atlas", "IndexNumber ==> 1"}));
  EXPECT_TRUE(store()->getBool("SpineDataFlag_Police_Girl.atlas"));
  // The first atlas gets slot 1 and its name goes under key "1000". The two counters then hold the
  // next free values, 2 and 1001.
  EXPECT_EQ(store()->getInt("SpineDataIndexNumber_Police_Girl.atlas"), 1);
  EXPECT_EQ(store()->getString("1000"), "Police_Girl.atlas");
  EXPECT_EQ(store()->getInt("SpineIndex"), 2);
  EXPECT_EQ(store()->getInt("SpineResetData"), 1001);
  EXPECT_TRUE(store()->getBool("IsAppOpenFirsTime_Spine"));

  // Holding a reference keeps this address from being reused, so the pointer comparison below
  // proves that the data is the same object.
  RefPtr<SkeletonData> data(first->getSkeletonData());
  layer->removeAllChildren();
  advance(kFrame);  // the first skeleton is gone; its data lives on in the cache

  SkeletonAnimation* second = build();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(cacheLog(), (std::vector<std::string>{"Police_Girl.atlas Created From Cache Animations ",
                                                  "FileName ==> Police_Girl.atlas", "IndexNumber ==> 1"}));
  EXPECT_EQ(second->getSkeletonData(), data.get());
  // A cache hit takes no new slot and writes no new name, so the counter and key "1001" are as
  // before.
  EXPECT_EQ(store()->getInt("SpineIndex"), 2);
  EXPECT_EQ(store()->getString("1001"), "");
}

TEST_F(SkeletonCacheTest, OnceEverySlotIsTakenAFurtherAtlasLoadsWithoutBeingCached) {
  // As if 198 atlases had been cached already in this run.
  store()->setBool(kIsAppOpenFirsTimeSpine, true);
  // Puts the slot counter at the last usable slot, 199. The name counter goes with it: after 198
  // names from key 1000 on, the next key is 1198.
  store()->setInt(kSpineIndex, kSpineCacheSlots);
  store()->setInt(kSpineResetData, 1198);
  const std::string last = atlasCopy("Last.atlas"), beyond = atlasCopy("Beyond.atlas");

  ASSERT_NE(build(last), nullptr);
  EXPECT_EQ(store()->getInt(spineDataIndexNumberKey(last)), 199);
  EXPECT_EQ(store()->getString("1198"), last);
  logcapture::take();

  // The second attempt must read the files again, because the first one recorded nothing for this
  // atlas.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SkeletonAnimation* skeleton = build(beyond);
    ASSERT_NE(skeleton, nullptr);
    // The skeleton is complete and usable even though it was not cached.
    EXPECT_FALSE(skeleton->getAnimations().empty());
    const auto lines = cacheLog();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], beyond + " Created From File ");
    EXPECT_NE(lines[1].find("not cached"), std::string::npos);
  }
  EXPECT_FALSE(store()->getBool(spineDataFlagKey(beyond)));
  // Both counters stay where the last cached atlas left them.
  EXPECT_EQ(store()->getInt(kSpineIndex), 200);
  EXPECT_EQ(store()->getInt(kSpineResetData), 1199);
}

TEST_F(SkeletonCacheTest, UnreadableFilesGiveNoSkeletonAndRecordNothing) {
  const struct {
    const char* json;
    const char* atlas;
    const char* message;
  } cases[] = {{kJson, "Missing.atlas", "Error reading atlas file."},
               {"Missing.json", kAtlas, "Error reading skeleton data file."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.atlas);
    EXPECT_EQ(createSkeletonAnimation(layer, c.json, c.atlas, 1, Vec2(), 0), nullptr);
    bool reported = false;
    for (const std::string& line : logcapture::take()) reported |= line.find(c.message) != std::string::npos;
    EXPECT_TRUE(reported);
    EXPECT_FALSE(store()->getBool(spineDataFlagKey(c.atlas)));
    // Slot 1 is still free: a failed load does not use up a slot.
    EXPECT_EQ(store()->getInt(kSpineIndex), 1);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
  }
}

TEST_F(SkeletonCacheTest, ARecordWithoutCachedDataFallsBackToTheFiles) {
  // Records a previous process left behind, pointing at a slot this process never filled.
  store()->setBool(spineDataFlagKey(kAtlas), true);
  // Records outlive the process but slots do not, so a flag in the store is no proof that the data
  // is in memory.
  store()->setInt(spineDataIndexNumberKey(kAtlas), 57);
  ASSERT_NE(build(), nullptr);
  const auto lines = cacheLog();
  ASSERT_FALSE(lines.empty());
  // The atlas is loaded again and given the next free slot, 1, which also replaces the stale 57 in
  // the store.
  EXPECT_EQ(lines.back(), "IndexNumber ==> 1");
  EXPECT_EQ(store()->getInt(spineDataIndexNumberKey(kAtlas)), 1);
}

}  // namespace
