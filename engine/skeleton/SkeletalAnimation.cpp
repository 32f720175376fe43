/*
 * Evaluates keyed timelines at a given time and writes the results into a skeleton's local poses,
 * slot colours and attachments. apply looks up the keys around the time, eases between them with
 * KeyCurve, and uses the channel's rule to find the field to write. resetKeyed goes through the
 * same timelines and rules to restore setup values. Neither recomputes world transforms, so
 * Skeleton::updateWorldTransform has to run afterwards.
 */
#include "engine/skeleton/SkeletalAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace qv {
namespace {

// Cubic bezier with its end points fixed at 0 and 1, which is why the (1 - t) cubed term is
// absent.
float bezier(float t, float c1, float c2) {
  const float u = 1 - t;
  return 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t;
}

// How a channel reaches the pose: a bone field relative to the setup value, or a slot colour component.
struct ChannelRule {
  // Exactly one of the two member pointers is set in each rule, and callers test `bone` to tell
  // which.
  float BonePose::* bone;
  float Color4F::* color;
  bool multiplies;  // scale keys multiply the setup value, the others add to it
};

// Indexed by the numeric value of TimelineChannel, so the rows must stay in the order of that
// enum.
constexpr ChannelRule kRules[] = {
    {&BonePose::rotation, nullptr, false}, {&BonePose::x, nullptr, false},     {&BonePose::y, nullptr, false},
    {&BonePose::scaleX, nullptr, true},    {&BonePose::scaleY, nullptr, true}, {&BonePose::shearX, nullptr, false},
    {&BonePose::shearY, nullptr, false},   {nullptr, &Color4F::r, false},      {nullptr, &Color4F::g, false},
    {nullptr, &Color4F::b, false},         {nullptr, &Color4F::a, false},
};

const ChannelRule& rule(TimelineChannel c) { return kRules[size_t(c)]; }

}  // namespace

// The handles fix x(t) and y(t); x is monotonic for handles within the segment, so bisection finds t.
float KeyCurve::apply(float p) const {
  switch (type) {
    case Type::Linear:
      return p;
    case Type::Stepped:
      // A fraction of 0 keeps the earlier key's value until the time reaches the next key.
      return 0;
    case Type::Bezier:
      break;
  }
  float lo = 0, hi = 1;
  // Each pass halves the interval, so 24 passes pin t down to about 2^-24, close to the precision
  // of a float near 1.
  for (int i = 0; i < 24; ++i) {
    const float mid = (lo + hi) / 2;
    (bezier(mid, cx1, cx2) < p ? lo : hi) = mid;
  }
  return bezier((lo + hi) / 2, cy1, cy2);
}

float FloatTimeline::valueAt(float time) const {
  const auto next =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const FloatKey& k) { return t < k.time; });
  if (next == keys.end()) return keys.back().value;
  // Stepping back is valid only because the caller guarantees that `time` is not before the first
  // key.
  const FloatKey& key = *(next - 1);
  const float span = next->time - key.time;
  const float p = key.curve.apply(span > 0 ? (time - key.time) / span : 1);
  float change = next->value - key.value;
  // Brings the change into -180..180: from 170 to -170 the raw change of -340 becomes 20, so the
  // bone turns on through 180.
  if (shortestRotation) change = std::remainder(change, 360.f);
  return key.value + change * p;
}

SkeletalAnimation::SkeletalAnimation(std::string name, std::vector<FloatTimeline> values,
                                     std::vector<AttachmentTimeline> attachments)
    : name_(std::move(name)), values_(std::move(values)), attachments_(std::move(attachments)) {
  for (const FloatTimeline& t : values_)
    if (!t.keys.empty()) duration_ = std::max(duration_, t.keys.back().time);
  for (const AttachmentTimeline& t : attachments_)
    if (!t.keys.empty()) duration_ = std::max(duration_, t.keys.back().time);
}

void SkeletalAnimation::apply(Skeleton& skeleton, float time, bool loop) const {
  // With a duration of 2, time 5 poses as 1 and time 2 as 0, so a loop never shows its exact end
  // time. A zero duration is excluded because fmod by 0 gives NaN.
  if (loop && duration_ > 0) time = std::fmod(time, duration_);
  for (const FloatTimeline& t : values_) {
    if (t.keys.empty() || time < t.keys.front().time) continue;
    const float value = t.valueAt(time);
    const ChannelRule& r = rule(t.channel);
    if (r.bone) {
      Bone& bone = skeleton.bones()[size_t(t.target)];
      const float setup = bone.data->setup.*r.bone;
      bone.pose.*r.bone = r.multiplies ? setup * value : setup + value;
    } else {
      skeleton.slots()[size_t(t.target)].color.*r.color = value;
    }
  }
  for (const AttachmentTimeline& t : attachments_) {
    const auto next = std::upper_bound(t.keys.begin(), t.keys.end(), time,
                                       [](float at, const AttachmentKey& k) { return at < k.time; });
    if (next == t.keys.begin()) continue;
    // A key without a name becomes an empty string, which setAttachment takes as clearing the
    // slot.
    skeleton.setAttachment(size_t(t.slot), (next - 1)->name.value_or(std::string()));
  }
}

void SkeletalAnimation::resetKeyed(Skeleton& skeleton) const {
  for (const FloatTimeline& t : values_) {
    const ChannelRule& r = rule(t.channel);
    if (r.bone) {
      Bone& bone = skeleton.bones()[size_t(t.target)];
      bone.pose.*r.bone = bone.data->setup.*r.bone;
    } else {
      Slot& slot = skeleton.slots()[size_t(t.target)];
      slot.color.*r.color = slot.data->color.*r.color;
    }
  }
  for (const AttachmentTimeline& t : attachments_)
    skeleton.setAttachment(size_t(t.slot), skeleton.slots()[size_t(t.slot)].data->attachment);
}

}  // namespace qv
