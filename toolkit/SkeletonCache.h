#pragma once
// The process-wide skeleton-data cache. A skeleton loaded from a JSON file and an atlas keeps its
// parsed data (and the atlas it is bound to) in a slot for the rest of the process, and the key-value
// store records which atlas sits in which slot, so the next skeleton of that atlas is built on the
// cached data instead of reading the files again. The launch clears the records of the previous
// process before any skeleton is loaded.
//
// Slots 1 to kSpineCacheSlots hold data; slot 0 is never used. Once every slot is taken, a further
// atlas is still loaded, just not cached.

#include <string>

#include "engine/skeleton/SkeletonAnimation.h"

// A skeleton node on the cached data of `atlasFile`, read from the files (at `scale`) the first time.
// Null when either file cannot be read.
qv::SkeletonAnimation* createCachedSkeleton(const std::string& jsonFile, const std::string& atlasFile, float scale);

// Empties the slots and starts the records afresh, once per launch; every skeleton the toolkit builds
// calls it first.
void prepareSkeletonCache();
