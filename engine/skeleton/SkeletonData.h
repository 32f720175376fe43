#pragma once
// Parsed skeleton data, shared by every skeleton built on it: bones with their setup pose, slots in
// draw order, the default skin's region attachments (bound to the regions of an atlas, which the data
// keeps alive) and the animations. Read from the common JSON skeleton format; lengths and positions are
// multiplied by the scale requested when reading. The data never changes once read, so references into
// it stay valid as long as it lives; it is reference-counted so a cache can keep it after every
// skeleton on it is gone.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletalAnimation.h"

namespace qv {

// The local transform of a bone relative to its parent; degrees counter-clockwise, y up.
struct BonePose {
  float x = 0, y = 0;
  float rotation = 0;
  float scaleX = 1, scaleY = 1;
  float shearX = 0, shearY = 0;
};

struct BoneData {
  std::string name;
  int parent = -1;  // parents come before their children
  float length = 0;
  BonePose setup;
};

struct SlotData {
  std::string name;
  int bone = 0;
  Color4F color;
  std::string attachment;  // empty: none in the setup pose
  BlendFunc blend = BlendFunc::alphaBlend();
};

struct RegionAttachment {
  std::string name;
  std::string path;  // the atlas region's name
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
  Color4F color;
  const AtlasRegion* region = nullptr;  // null when the atlas lacks it: nothing is drawn
  // The drawn corners in bone space (bottom left, bottom right, top right, top left of the image),
  // allowing for whitespace the atlas stripped.
  Vec2 corners[4];
};

class SkeletonData : public Ref {
 public:
  // Nothing, and the reason logged with the file, when the file cannot be read ("Error reading skeleton
  // data file.") or parsed (the JSON reader's message).
  static SkeletonData* createFromFile(const std::string& jsonFile, Atlas* atlas, float scale = 1);
  static SkeletonData* createFromJson(std::string_view json, Atlas* atlas, float scale, const std::string& source);

  const std::vector<BoneData>& bones() const { return bones_; }
  const std::vector<SlotData>& slots() const { return slots_; }
  const std::vector<SkeletalAnimation>& animations() const { return animations_; }
  int findBone(const std::string& name) const;  // -1 when absent
  int findSlot(const std::string& name) const;
  const SkeletalAnimation* findAnimation(const std::string& name) const;
  // The default skin's attachment of that name for the slot, or null.
  const RegionAttachment* findAttachment(int slot, const std::string& name) const;
  Atlas* atlas() const { return atlas_.get(); }

 private:
  friend class SkeletonJsonReader;
  std::vector<BoneData> bones_;
  std::vector<SlotData> slots_;
  std::vector<std::map<std::string, RegionAttachment>> skin_;  // per slot
  std::vector<SkeletalAnimation> animations_;
  RefPtr<Atlas> atlas_;
};

}  // namespace qv
