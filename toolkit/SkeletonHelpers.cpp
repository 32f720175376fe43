/*
 * Inspects and changes parts of a skeleton node, and places new skeletons in a scene. The slot
 * functions write alpha into the skeleton's own slots, the queries read its animations and track
 * 0, and both builders end in the shared place step, differing in where the node comes from.
 * Queries and slot changes use the skeleton pointer unchecked, so it must not be null; place
 * accepts null and passes it on.
 */
#include "toolkit/SkeletonHelpers.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/base/Random.h"
#include "toolkit/SkeletonCache.h"

using namespace qv;

namespace {

// Only alpha changes, so the slot keeps its colour; an unknown name is logged and changes nothing.
void setSlotAlpha(SkeletonAnimation* skeleton, const std::string& slotName, float alpha) {
  if (Slot* slot = skeleton->findSlot(slotName))
    slot->color.a = alpha;
  else
    logTagged("SKELETON", "no slot \"%s\"", slotName.c_str());
}

// Sets the alpha of every slot whose name contains `part`; `verb` is what the log calls each change.
void setSlotAlphaBySubstring(SkeletonAnimation* skeleton, const std::string& part, float alpha, const char* verb) {
  // Held by reference so that the new alpha reaches the skeleton's slots rather than a copy.
  std::vector<Slot>& slots = skeleton->getSlots();
  for (size_t i = 0; i < slots.size(); ++i) {
    log("Slot %s", slots[i].name().c_str());
    log("Str %s", part.c_str());
    // The match is case-sensitive, and an empty part matches every slot.
    if (slots[i].name().find(part) == std::string::npos) continue;
    slots[i].color.a = alpha;
    log("%s %d", verb, int(i));
  }
}

std::string lowerCase(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF, which a plain char may hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

SkeletonAnimation* place(Node* parent, SkeletonAnimation* skeleton, float scale, Vec2 point, int z) {
  if (!skeleton) return nullptr;
  skeleton->setScale(scale);
  skeleton->setSlotsToSetupPose();
  skeleton->setTimeScale(1.0f);
  skeleton->setPosition(point);
  skeleton->setAnimation(0, "Idle", true);
  parent->addChild(skeleton, z);
  return skeleton;
}

}  // namespace

bool CompareRunningAnimation(SkeletonAnimation* skeleton, const std::string& name) {
  const TrackEntry* entry = skeleton->getCurrent(0);
  return entry && entry->name() == name;
}

void HideSlot(SkeletonAnimation* skeleton, const std::string& slotName) { setSlotAlpha(skeleton, slotName, 0); }
void ShowSlot(SkeletonAnimation* skeleton, const std::string& slotName) { setSlotAlpha(skeleton, slotName, 1); }

void HideSlotSubStr(SkeletonAnimation* skeleton, const std::string& part) {
  setSlotAlphaBySubstring(skeleton, part, 0, "Hidden");
}

void ShowSlotSubStr(SkeletonAnimation* skeleton, const std::string& part) {
  setSlotAlphaBySubstring(skeleton, part, 1, "show");
}

float GetAnimationDuration(SkeletonAnimation* skeleton, const std::string& name) {
  const SkeletalAnimation* animation = skeleton->findAnimation(name);
  return animation ? animation->duration() : 0;
}

std::string GetRandomTapAnimation(SkeletonAnimation* skeleton) {
  std::vector<std::string> taps;
  for (const SkeletalAnimation& animation : skeleton->getAnimations())
    if (lowerCase(animation.name()).find("tap") != std::string::npos) taps.push_back(animation.name());
  // Returning here also keeps the modulo below from dividing by zero, and leaves the tag as it
  // was.
  if (taps.empty()) return "NOTFOUND";
  // With two matches, a random 7 gives 7 % 2 = 1, so the tag becomes 1 and the second match is
  // returned.
  const size_t index = qv::arc4random() % taps.size();
  skeleton->setTag(int(index));
  return taps[index];
}

void PrintAllAnimation(SkeletonAnimation* skeleton) {
  for (const SkeletalAnimation& animation : skeleton->getAnimations())
    log("%s,%f", animation.name().c_str(), double(animation.duration()));
}

void PrintAllSlots(SkeletonAnimation* skeleton) {
  for (const Slot& slot : skeleton->getSlots()) log("%s", slot.name().c_str());
}

void PrintAllBones(SkeletonAnimation* skeleton) {
  for (const Bone& bone : skeleton->getBones()) log("%s", bone.name().c_str());
}

void PrintAllBonesPosition(SkeletonAnimation* skeleton) {
  for (const Bone& bone : skeleton->getBones()) log("X:%f,Y:%f", double(bone.worldX), double(bone.worldY));
}

SkeletonAnimation* createSkeletonAnimation(Node* parent, const std::string& jsonFile, const std::string& atlasFile,
                                           float scale, Vec2 point, int z) {
  // On a cache hit the files are not read, so this call's scale then affects only the node.
  return place(parent, createCachedSkeleton(jsonFile, atlasFile, scale), scale, point, z);
}

SkeletonAnimation* createSkeletonAnimationWithData(Node* parent, SkeletonData* data, float scale, Vec2 point, int z) {
  prepareSkeletonCache();
  return place(parent, SkeletonAnimation::createWithData(data), scale, point, z);
}
