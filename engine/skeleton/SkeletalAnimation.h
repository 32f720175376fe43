#pragma once
// Skeleton animations: timelines of keyed values. Every numeric timeline drives one channel (a bone's
// rotation, x, y, scale x/y, shear x/y, or a slot colour's red, green, blue or alpha), so keys that
// carry two values are read as two timelines. Bone values are relative to the setup pose (rotation,
// translation and shear add to it, scale multiplies it); slot colours are absolute.
//
// Before a timeline's first key it leaves its channel alone; after the last key it holds that key's
// value. Between keys the value follows the curve of the earlier key: linear, stepped, or a cubic
// bezier with handles given as fractions of the segment's time and value.

#include <optional>
#include <string>
#include <vector>

namespace qv {

class Skeleton;

struct KeyCurve {
  enum class Type : uint8_t { Linear, Stepped, Bezier };
  Type type = Type::Linear;
  float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
  // The eased fraction for a fraction `p` of the segment's time.
  float apply(float p) const;
};

enum class TimelineChannel : uint8_t {
  Rotate,
  TranslateX,
  TranslateY,
  ScaleX,
  ScaleY,
  ShearX,
  ShearY,
  Red,
  Green,
  Blue,
  Alpha
};

struct FloatKey {
  float time = 0;
  float value = 0;
  KeyCurve curve;
};

struct FloatTimeline {
  TimelineChannel channel = TimelineChannel::Rotate;
  int target = 0;                 // bone index, or slot index for colour channels
  bool shortestRotation = false;  // rotations between keys take the short way round
  std::vector<FloatKey> keys;
  float valueAt(float time) const;  // keys must not be empty and `time` not before the first key
};

struct AttachmentKey {
  float time = 0;
  std::optional<std::string> name;  // none clears the slot
};

struct AttachmentTimeline {
  int slot = 0;
  std::vector<AttachmentKey> keys;
};

class SkeletalAnimation {
 public:
  SkeletalAnimation(std::string name, std::vector<FloatTimeline> values, std::vector<AttachmentTimeline> attachments);

  const std::string& name() const { return name_; }
  // The time of the last key of any timeline.
  float duration() const { return duration_; }

  // Poses the skeleton at `time`; a looping animation wraps the time into its duration.
  void apply(Skeleton& skeleton, float time, bool loop) const;
  // Puts every channel and slot attachment this animation keys back to the setup pose.
  void resetKeyed(Skeleton& skeleton) const;

 private:
  std::string name_;
  std::vector<FloatTimeline> values_;
  std::vector<AttachmentTimeline> attachments_;
  float duration_ = 0;
};

}  // namespace qv
