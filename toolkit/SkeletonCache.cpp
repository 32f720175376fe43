#include "toolkit/SkeletonCache.h"

#include <array>

#include "app/StoredKeys.h"
#include "engine/base/Log.h"
#include "engine/services/KeyValueStore.h"

using namespace qv;

namespace {

// Slots prepared at the first skeleton of a launch; the rest are filled as atlases arrive.
constexpr int kPreparedSlots = 100;

using SlotTable = std::array<RefPtr<SkeletonData>, kSpineCacheSlots + 1>;

// Never destroyed: cached data outlives every scene, and must not be torn down after the textures.
SlotTable& slots() {
  static auto* table = new SlotTable();
  return *table;
}

KeyValueStore* store() { return KeyValueStore::getInstance(); }

void storeBool(const std::string& key, bool value) {
  store()->setBool(key, value);
  store()->flush();
}

void storeInt(const std::string& key, int value) {
  store()->setInt(key, value);
  store()->flush();
}

void storeString(const std::string& key, const std::string& value) {
  store()->setString(key, value);
  store()->flush();
}

bool isSlot(int n) { return n >= 1 && n <= kSpineCacheSlots; }

// The cached data of the atlas, or null when the store records none or its slot is empty (records
// left by a process that did not clear them, or a damaged store).
SkeletonData* cachedData(const std::string& atlas) {
  if (!store()->getBool(spineDataFlagKey(atlas))) return nullptr;
  const int n = store()->getInt(spineDataIndexNumberKey(atlas));
  if (isSlot(n) && slots()[size_t(n)]) return slots()[size_t(n)].get();
  logTagged("CACHE", "%s is recorded in cache slot %d, which holds no data; loading it from file", atlas.c_str(), n);
  return nullptr;
}

SkeletonData* loadData(const std::string& jsonFile, const std::string& atlasFile, float scale) {
  Atlas* atlas = Atlas::createFromFile(atlasFile);
  return atlas ? SkeletonData::createFromFile(jsonFile, atlas, scale) : nullptr;
}

void record(const std::string& atlas, SkeletonData* data) {
  const int n = store()->getInt(kSpineIndex);
  if (!isSlot(n)) {
    logTagged("CACHE", "%s is not cached: all %d skeleton cache slots are taken", atlas.c_str(), kSpineCacheSlots);
    return;
  }
  storeBool(spineDataFlagKey(atlas), true);
  slots()[size_t(n)] = data;
  storeInt(spineDataIndexNumberKey(atlas), n);
  log("FileName ==> %s", atlas.c_str());
  log("IndexNumber ==> %d", n);
  storeInt(kSpineIndex, n + 1);
  const int m = store()->getInt(kSpineResetData);
  storeString(spineResetEntryKey(m), atlas);
  storeInt(kSpineResetData, m + 1);
}

}  // namespace

void prepareSkeletonCache() {
  if (store()->getBool(kIsAppOpenFirsTimeSpine)) return;
  for (int n = 1; n <= kPreparedSlots; ++n) slots()[size_t(n)] = nullptr;
  storeInt(kSpineIndex, 1);
  storeBool(kIsAppOpenFirsTimeSpine, true);
  storeInt(kSpineResetData, kSpineResetDataFirst);
}

SkeletonAnimation* createCachedSkeleton(const std::string& jsonFile, const std::string& atlasFile, float scale) {
  prepareSkeletonCache();
  if (SkeletonData* data = cachedData(atlasFile)) {
    log("%s Created From Cache Animations ", atlasFile.c_str());
    log("FileName ==> %s", atlasFile.c_str());
    log("IndexNumber ==> %d", store()->getInt(spineDataIndexNumberKey(atlasFile)));
    return SkeletonAnimation::createWithData(data);
  }
  SkeletonData* data = loadData(jsonFile, atlasFile, scale);
  if (!data) return nullptr;
  log("%s Created From File ", atlasFile.c_str());
  record(atlasFile, data);
  return SkeletonAnimation::createWithData(data);
}
