#pragma once
// Queries and small changes of skeleton nodes, and the two builders of a skeleton placed in a scene
// playing "Idle" in a loop.

#include <string>

#include "engine/Engine.h"
#include "engine/skeleton/SkeletonAnimation.h"

// True when track 0 plays the named animation.
bool CompareRunningAnimation(qv::SkeletonAnimation* skeleton, const std::string& name);
// Make the named slot transparent or opaque.
void HideSlot(qv::SkeletonAnimation* skeleton, const std::string& slotName);
void ShowSlot(qv::SkeletonAnimation* skeleton, const std::string& slotName);
// The same for every slot whose name contains `part`, logging each slot it looks at.
void HideSlotSubStr(qv::SkeletonAnimation* skeleton, const std::string& part);
void ShowSlotSubStr(qv::SkeletonAnimation* skeleton, const std::string& part);
// Seconds of the named animation, 0 when the skeleton has none.
float GetAnimationDuration(qv::SkeletonAnimation* skeleton, const std::string& name);
// One of the animations with "tap" in its name (any case), picked at random; "NOTFOUND" when there is
// none. The index of the pick among them is kept as the skeleton's tag.
std::string GetRandomTapAnimation(qv::SkeletonAnimation* skeleton);

// Debug listings in the log.
void PrintAllAnimation(qv::SkeletonAnimation* skeleton);
void PrintAllSlots(qv::SkeletonAnimation* skeleton);
void PrintAllBones(qv::SkeletonAnimation* skeleton);
void PrintAllBonesPosition(qv::SkeletonAnimation* skeleton);

// A skeleton from the files (through the skeleton-data cache) or on parsed data, at node scale `scale`
// with its slots in the setup pose, playing "Idle" in a loop on track 0, added to `parent` at z-order
// `z`. Null, with nothing added, when the files cannot be read.
qv::SkeletonAnimation* createSkeletonAnimation(qv::Node* parent, const std::string& jsonFile,
                                               const std::string& atlasFile, float scale, qv::Vec2 point, int z);
qv::SkeletonAnimation* createSkeletonAnimationWithData(qv::Node* parent, qv::SkeletonData* data, float scale,
                                                       qv::Vec2 point, int z);
